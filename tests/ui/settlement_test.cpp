// A settlement played for several years through the window alone, the way a
// player does it: buildings chosen on the panel and put on the map, workers
// hired in the building dialog, years ended with "=ХОД=". The window shows
// what the game holds all along, at the normal size and at 200 %, in Russian
// and in English. With TERVANIA_SCREENSHOT (TERVANIA_SCREENSHOT_200, and
// TERVANIA_SCREENSHOT_EN and TERVANIA_SCREENSHOT_EN_200 for the English
// window) set to a file name, the window is saved there as a picture at the
// end (the README's screenshots are made so); the advisor's and the
// placement marks' pictures likewise.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QLineSeries>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <span>

#include "rules/catalogue.h"
#include "screen/controlnames.h"
#include "ui/advisorwindow.h"
#include "ui/chroniclechart.h"
#include "ui/chroniclewindow.h"
#include "ui/mapcanvas.h"
#include "ui/reignwindow.h"
#include "ui/window_fixture.h"

namespace tv::ui::test {
namespace {

using C = ControlId;

class Settlement : public WindowTest {
protected:
    // Saves `w` as a picture in the file the variable `variable` names, if set.
    static void Save(QWidget* w, const char* variable) {
        const char* file = std::getenv(variable);
        if (!file) return;
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);  // the axes of the view before
        ASSERT_TRUE(w->grab().save(QString::fromLocal8Bit(file)));
    }

    void PressButton(ControlId button) { static_cast<QPushButton*>(W(button))->click(); }

    // Puts a building of `type` on the first square, nearest the middle of
    // the map, that its rule allows; false when there is none or the stocks
    // do not reach.
    bool Build(int32_t type) {
        int bestX = -1, bestY = -1, bestDistance = 1 << 30;
        for (int x = 0; x < MapSize; ++x)
            for (int y = 0; y < MapSize; ++y) {
                if (g().S.Map[x][y].Type != ctEmpty || !TestPlacementRule(g().S, type, x, y).Allowed) continue;
                const int d = (x - 7) * (x - 7) + (y - 7) * (y - 7);
                if (d < bestDistance) bestX = x, bestY = y, bestDistance = d;
            }
        if (bestX < 0) return false;
        Click(CellTypes[type].Button);
        if (!g().I.BuildPending) return false;
        Click(C::imPole, SquareRect(bestX, bestY).center());
        const bool built = g().S.Map[bestX][bestY].Type == type;
        raised += built ? 1 : 0;
        return built;
    }

    // Opens the dialog of every building of `type` and hires until nobody
    // of the trade is left idle or the building is full.
    void Staff(int32_t type) { StaffWhile(type, [] { return true; }); }
    // The same, while `wanted` holds.
    void StaffWhile(int32_t type, const std::function<bool()>& wanted) {
        for (int i = 0; i < g().S.BuildingCount; ++i) {
            const TBuilding b = g().S.Buildings[i];
            if (b.Type != type) continue;
            Click(C::imPole, SquareRect(b.CellX, b.CellY).center());
            if (W(C::GB1)->isHidden()) continue;
            for (int k = 0; k < b.MaxWorkers && wanted(); ++k) {
                const int32_t before = g().S.Buildings[i].Workers;
                PressButton(C::BPlus);
                if (g().S.Buildings[i].Workers == before) break;
            }
            PressButton(C::BOk);
        }
    }

    int Count(int32_t type) const { return window->game().S.C.BuildingCount(type); }
    int raised = 0;  // buildings put up

    void GrowAndShow(const char* screenshot, const char* screenshot200);

    // The first buildings of a settlement, then its years: each year what it
    // lives on is put up again when worn out, the next building of `grow` as
    // the stocks allow, every idle worker is hired, and "=ХОД=".
    void Found() {
        Menu(C::MNew);
        for (int32_t type : {ctField, ctHouse, ctSawmill, ctGranary, ctLodge, ctFishery})
            ASSERT_TRUE(Build(type)) << CellTypeNames[type];
    }
    void Play(int years, std::span<const int32_t> grow) {
        const int32_t keep[] = {ctSawmill, ctFishery, ctLodge};
        const int32_t worked[] = {ctField, ctSawmill, ctLodge, ctFishery, ctQuarry};
        size_t next = 0;
        for (int year = 0; year < years; ++year) {
            for (int32_t type : keep)
                if (Count(type) == 0) Build(type);
            if (next < grow.size() && Build(grow[next])) ++next;
            for (int32_t type : worked) Staff(type);
            PressButton(C::BHod);
            ASSERT_GT(g().S.C.Population, 0) << "year " << year;
        }
    }
    // Many years of a settlement that grows: a player who hires only as
    // many as the stocks need leaves mothers at home; a house and a fishery
    // a year, as the stocks and the squares allow, keep the newborns under a
    // roof.
    void Grow(int years) {
        const int32_t grow[] = {ctQuarry, ctHouse,  ctGranary, ctField,   ctHouse, ctHouse, ctField,   ctGranary,
                                ctHouse,  ctSchool, ctField,   ctHouse,   ctHouse, ctField, ctGranary, ctHouse,
                                ctHouse,  ctField,  ctHouse,   ctGranary, ctHouse, ctField, ctHouse,   ctHouse};
        size_t next = 0;
        const TCounters& c = g().S.C;
        for (int year = 0; year < years; ++year) {
            for (int32_t type : {ctSawmill, ctFishery, ctLodge, ctField, ctGranary})
                if (Count(type) == 0) Build(type);
            for (int32_t type : {ctHouse, ctFishery}) Build(type);
            if (next < std::size(grow) && Build(grow[next])) ++next;
            for (int32_t type : {ctField, ctFishery}) StaffWhile(type, [&] { return c.FoodIncome < 2500; });
            StaffWhile(ctSawmill, [&] { return c.WoodIncome < 60; });
            StaffWhile(ctQuarry, [&] { return c.StoneIncome < 40; });
            StaffWhile(ctLodge, [&] { return c.HidesIncome < 30; });
            PressButton(C::BHod);
            ASSERT_EQ(c.Year, year + 1) << "the settlement died out";
        }
    }
};

// The settlement grows for fourteen years and the window shows it, at the
// normal size and at 200 %; the pictures go to the files the two variables
// name, when set.
void Settlement::GrowAndShow(const char* screenshot, const char* screenshot200) {
    ASSERT_NO_FATAL_FAILURE(Found());
    const int32_t grow[] = {ctQuarry, ctHouse, ctHouse, ctGranary, ctField, ctHouse, ctSchool};
    ASSERT_NO_FATAL_FAILURE(Play(14, grow));
    EXPECT_EQ(g().S.C.Year, 14);
    for (int32_t type : {ctField, ctHouse, ctGranary, ctSawmill, ctQuarry}) EXPECT_GE(Count(type), 1) << CellTypeNames[type];
    EXPECT_GE(Count(ctHouse), 3);
    EXPECT_GT(g().S.C.Working, 15);

    // One more house, and the pointer resting on the first field.
    ASSERT_TRUE(Build(ctHouse));
    const TBuilding& field = g().S.Buildings[0];
    ASSERT_EQ(field.Type, ctField);
    Move(C::imPole, SquareRect(field.CellX, field.CellY).center());
    ASSERT_FALSE(g().Scr[C::LText2].Text.empty()) << "a worked field tells its income";

    // The window shows the settlement as the game holds it.
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) ASSERT_EQ(window->map()->square(x, y), g().S.Map[x][y].Type);
    for (C c : {C::LGod, C::LFood, C::LChel, C::LRab, C::LSchet, C::LHoom, C::LPole, C::LText, C::LText2})
        EXPECT_EQ(static_cast<QLabel*>(W(c))->text(), QString::fromStdString(g().Scr[c].Text)) << ControlName(c);

    Save(window.get(), screenshot);

    // At twice the size the window shows the same, the pointer on the same
    // field (with TERVANIA_SCREENSHOT_200 set, the picture is saved there).
    const std::string hint = g().Scr[C::LText].Text;
    window->SetZoom(200);
    Move(C::imPole, SquareRect(field.CellX, field.CellY, ControlScale(C::imPole, 200)).center());
    EXPECT_EQ(g().Scr[C::LText].Text, hint);
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) ASSERT_EQ(window->map()->square(x, y), g().S.Map[x][y].Type);
    Save(window.get(), screenshot200);
}

TEST_F(Settlement, GrowsOverTheYearsAndTheWindowShowsIt) { GrowAndShow("TERVANIA_SCREENSHOT", "TERVANIA_SCREENSHOT_200"); }

// The same settlement played in English, in a window of the same geometry.
TEST_F(Settlement, InEnglishTheSameWindowSpeaksEnglish) {
    window->SetLanguage(Language::English);
    GrowAndShow("TERVANIA_SCREENSHOT_EN", "TERVANIA_SCREENSHOT_EN_200");
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tervania v2.2"));
    EXPECT_TRUE(static_cast<QLabel*>(W(C::LGod))->text().startsWith(QStringLiteral("YEAR: ")));
}

// A settlement left to itself after its first year: nothing rebuilt, no
// more houses. The advisor sees the sawmill fall at the next turn, the
// newborns go homeless and the homeless steal, and the pointer on its first
// line marks the sawmill on the map. With TERVANIA_ADVISOR_SCREENSHOT set to
// a file name, the game and the advisor beside it are saved there as one
// picture (the README's is made so).
TEST_F(Settlement, ItsAdvisorSeesTheTroubleComing) {
    ASSERT_NO_FATAL_FAILURE(Found());
    for (int year = 0; year < 11; ++year) {
        for (int32_t type : {ctField, ctSawmill, ctLodge, ctFishery}) Staff(type);
        PressButton(C::BHod);
        ASSERT_GT(g().S.C.Population, 0) << "year " << year;
    }
    window->extraAction(Extra::Advisor)->trigger();
    AdvisorWindow* advisor = AdvisorWindowOf(*window);
    ASSERT_NE(advisor, nullptr);
    QApplication::processEvents();
    const std::vector<AdviceRow*> rows = advisor->rows();
    ASSERT_FALSE(rows.empty());
    AdviceRow* first = rows.front();
    EXPECT_EQ(first->Line().About, Topic::Falls);
    EXPECT_EQ(first->Line().Level, Severity::Danger);
    std::vector<Topic> topics;
    for (const AdviceRow* row : rows) topics.push_back(row->Line().About);
    for (Topic t : {Topic::HomelessBorn, Topic::Theft})
        EXPECT_NE(std::find(topics.begin(), topics.end(), t), topics.end()) << int(t);

    QEnterEvent enter(QPointF(4, 4), first->mapToGlobal(QPointF(4, 4)), first->mapToGlobal(QPointF(4, 4)));
    QApplication::sendEvent(first, &enter);
    EXPECT_EQ(window->map()->highlight(), first->Line().Squares);
    if (const char* file = std::getenv("TERVANIA_ADVISOR_SCREENSHOT")) {
        advisor->resize(440, 620);  // as it opens on a screen with room beside the game
        QApplication::processEvents();
        const QPixmap game = window->grab(), aside = advisor->grab();
        QPixmap both(game.width() + 12 + aside.width(), std::max(game.height(), aside.height()));
        both.fill(QColor(0x3c, 0x3c, 0x3c));
        QPainter p(&both);
        p.drawPixmap(0, 0, game);
        p.drawPixmap(game.width() + 12, 0, aside);
        p.end();
        ASSERT_TRUE(both.save(QString::fromLocal8Bit(file)));
    }
}

// A grown settlement, and a field chosen: the map marks every empty square
// (a field may go anywhere empty), and the pointer on a house says why the
// field may not go there. With TERVANIA_MARKS_SCREENSHOT set to a file name,
// the window is saved there (the README's picture is made so).
TEST_F(Settlement, AFieldWaitsAndTheMapShowsWhereItMayGo) {
    ASSERT_NO_FATAL_FAILURE(Found());
    const int32_t grow[] = {ctQuarry, ctHouse, ctHouse, ctGranary, ctField, ctHouse, ctSchool};
    ASSERT_NO_FATAL_FAILURE(Play(8, grow));
    TCounters& c = g().S.C;
    for (int r = 0; r < ResourceCount; ++r) c.Stock(r) = std::max(c.Stock(r), CellTypes[ctField].Cost[r]);
    Click(C::imPol);
    ASSERT_TRUE(g().I.BuildPending);
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y)
            ASSERT_EQ(window->map()->placementMarks()[x][y], g().S.Map[x][y].Type == ctEmpty) << x << ":" << y;
    const TBuilding& house = g().S.Buildings[1];
    ASSERT_EQ(house.Type, ctHouse);
    Move(C::imPole, SquareRect(house.CellX, house.CellY).center());
    EXPECT_EQ(static_cast<QLabel*>(W(C::LText))->text(),
              QStringLiteral(" (%1:%2)  Здесь нельзя строить!").arg(house.CellX + 1).arg(house.CellY + 1));
    if (const char* file = std::getenv("TERVANIA_MARKS_SCREENSHOT")) {
        QApplication::processEvents();
        ASSERT_TRUE(window->grab().save(QString::fromLocal8Bit(file)));
    }
}

// A settlement of many years, and its chronicle as the player reads it. With
// TERVANIA_CHRONICLE_SCREENSHOT (TERVANIA_CHRONICLE_INCOMES_SCREENSHOT) set
// to a file name, the chronicle window is saved there as a picture showing
// the buildings (the incomes); the README's are made so.
TEST_F(Settlement, ItsChronicleTellsHowItGrew) {
    ASSERT_NO_FATAL_FAILURE(Found());
    ASSERT_NO_FATAL_FAILURE(Grow(65));
    ASSERT_EQ(g().Chron.Size(), 66u);
    EXPECT_GT(g().S.C.Population, 40) << "it grew";

    window->extraAction(Extra::Chronicle)->trigger();
    ChronicleWindow* chronicle = ChronicleWindowOf(*window);
    ASSERT_NE(chronicle, nullptr);
    EXPECT_EQ(chronicle->chart(0)->Line(Figure::Population)->points().size(), 66);
    // The buildings, with the figures of a year late in the game under the
    // pointer; the incomes on their logarithmic scale.
    chronicle->resize(900, 600);
    chronicle->tabs()->setCurrentIndex(4);
    ChronicleChart* buildings = chronicle->chart(4);
    QApplication::processEvents();
    const QPointF at = buildings->chart()->mapToPosition(QPointF(58, 2), buildings->Plotted(Figure::Houses));
    Move(buildings->viewport(), buildings->mapFromScene(buildings->chart()->mapToScene(at)));
    ASSERT_TRUE(buildings->TipText().contains(QStringLiteral("Год 58")));
    Save(chronicle, "TERVANIA_CHRONICLE_SCREENSHOT");
    chronicle->tabs()->setCurrentIndex(2);
    chronicle->choices(2)->button(1)->click();
    Save(chronicle, "TERVANIA_CHRONICLE_INCOMES_SCREENSHOT");
}

}  // namespace
}  // namespace tv::ui::test

namespace tv::ui::test {
namespace {

// A settlement ruled for many years and then handed on by its ruler: its
// summary with the charts of every year, the ruler named, and the top ten
// it enters beside his earlier reigns. With TERVANIA_REIGN_SCREENSHOT and
// TERVANIA_TOPTEN_SCREENSHOT set to file names, the two windows are saved
// there as pictures (the README's are made so).
TEST_F(Settlement, ItsReignEndsSummedUpAndTakesItsPlaceInTheTopTen) {
    ASSERT_NO_FATAL_FAILURE(Found());
    ASSERT_NO_FATAL_FAILURE(Grow(65));
    const auto earlier = [](const char* id, int32_t score, int32_t best, int32_t years, int32_t most, int32_t raised,
                            ReignEnd end, int64_t date, const char* ruler) {
        return ReignEntry{*SettlementId::FromText(id), score, best, years, most, raised, end, date, ruler};
    };
    g().TopTenKept = {
        earlier("3b9d2f6a0c4e41d8a57f1e2b6c9d0a34", 1210, 1388, 120, 164, 97, ReignEnd::Ended, 1765357200, "Ольга"),
        earlier("8e1f0a2b3c4d5e6f708192a3b4c5d6e7", 455, 512, 58, 92, 51, ReignEnd::DiedOut, 1765702800, "Святослав"),
        earlier("0f1e2d3c4b5a69788796a5b4c3d2e1f0", 180, 230, 34, 61, 29, ReignEnd::DiedOut, 1766048400, "Староста"),
        earlier("a1b2c3d4e5f60718293a4b5c6d7e8f90", 64, 105, 12, 31, 14, ReignEnd::Ended, 1766221200, "Игорь"),
    };
    g().RulerName = "Староста";
    g().Clock = [] { return int64_t{1766577600000}; };  // 24 December 2025, at noon
    bool summed = false;
    dialogs->whileReignShown = [&](ReignDialog& d) {
        summed = true;
        ASSERT_NE(d.nameField(), nullptr);
        ASSERT_NE(d.chronicle(), nullptr);
        EXPECT_EQ(d.chronicle()->chart(0)->Line(Figure::Population)->points().size(), 66);
        d.nameField()->setText(QStringLiteral("Ярослав Мудрый"));
        if (const char* file = std::getenv("TERVANIA_REIGN_SCREENSHOT")) {
            QApplication::processEvents();
            ASSERT_TRUE(d.grab().save(QString::fromLocal8Bit(file)));
        }
    };
    window->extraAction(Extra::EndReign)->trigger();
    ASSERT_TRUE(summed);
    ASSERT_EQ(dialogs->reigns.size(), 1u);
    const ReignEntry& reign = dialogs->reigns[0].Entry;
    EXPECT_EQ(reign.Years, 65);
    EXPECT_GT(reign.LargestPopulation, 40);
    EXPECT_EQ(reign.BuildingsRaised, raised);

    bool listed = false;
    dialogs->whileTopTenShown = [&](QDialog& d) {
        listed = true;
        auto& top = static_cast<TopTenDialog&>(d);
        ASSERT_EQ(top.table()->rowCount(), 5);
        const int place = dialogs->reigns[0].Place;
        EXPECT_EQ(top.table()->item(place - 1, 1)->text(), QStringLiteral("Ярослав Мудрый"));
        top.table()->selectRow(place - 1);
        if (const char* file = std::getenv("TERVANIA_TOPTEN_SCREENSHOT")) {
            QApplication::processEvents();
            ASSERT_TRUE(d.grab().save(QString::fromLocal8Bit(file)));
        }
    };
    window->extraAction(Extra::TopTen)->trigger();
    ASSERT_TRUE(listed);
    EXPECT_EQ(dialogs->reigns[0].Place, 3);
}

}  // namespace
}  // namespace tv::ui::test
