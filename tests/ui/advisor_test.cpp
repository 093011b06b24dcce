// The advisor's window and the marks on the map as the player meets them:
// "Советник" opens beside the game and follows it, the pointer on a line
// marks its squares, the first steps open by themselves at the first start
// only, and the squares where a waiting field may stand are marked while
// the aid is on; with it off, or nothing waiting, the map and the hint line
// are the original pixels.
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdlib>

#include "rules/advisor.h"
#include "rules/buildings.h"
#include "rules/catalogue.h"
#include "rules/commands/placement.h"
#include "rules/stats.h"
#include "ui/advisorwindow.h"
#include "ui/commandline.h"
#include "ui/mapcanvas.h"
#include "ui/widgets.h"
#include "ui/window_fixture.h"

namespace tv::ui::test {
namespace {

using C = ControlId;

QImage MapPixels(MainWindow& w) {
    QApplication::processEvents();
    return w.map()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The squares whose pixels differ between two pictures of the map.
SquareMarks Changed(const QImage& a, const QImage& b) {
    SquareMarks changed{};
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) {
            const QRect r = SquareRect(x, y);
            for (int py = r.top(); py <= r.bottom() && !changed[x][y]; ++py)
                for (int px = r.left(); px <= r.right() && !changed[x][y]; ++px)
                    changed[x][y] = a.pixel(px, py) != b.pixel(px, py);
        }
    return changed;
}

class Advisor : public WindowTest {
protected:
    void SetUp() override {
        for (QTimer* t : window->findChildren<QTimer*>()) t->stop();  // the suns stand still
    }
    AdvisorWindow* Open() {
        window->extraAction(Extra::Advisor)->trigger();
        AdvisorWindow* w = AdvisorWindowOf(*window);
        if (w) {
            EXPECT_TRUE(WaitFor([w] { return w->isVisible(); }));
        }
        return w;
    }
    void EndYear() { static_cast<QPushButton*>(W(C::BHod))->click(); }
    // The rows show the advisor's lines, in its order.
    void ExpectShowsTheAdvice(AdvisorWindow* w) {
        const Advice a = Advise(g());
        const std::vector<AdviceRow*> rows = w->rows();
        ASSERT_EQ(rows.size(), a.Lines.size());
        for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->Line(), a.Lines[i]) << i;
        EXPECT_EQ(w->summary()->text(), ToQString(a.Summary));
        EXPECT_EQ(w->firstSteps()->isVisible(), a.ShowFirstSteps);
    }
    void Enter(QWidget* row) {
        QEnterEvent enter(QPointF(2, 2), row->mapToGlobal(QPointF(2, 2)), row->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(row, &enter);
    }
    void Leave(QWidget* row) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(row, &leave);
    }
};

TEST_F(Advisor, OpensBesideTheGameNeverOverTheMapAndFollowsEveryEvent) {
    Menu(C::MNew);
    AdvisorWindow* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isWindow());
    EXPECT_FALSE(w->isModal());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Советник"));
    EXPECT_TRUE(window->isEnabled());
    const QRect map(window->map()->mapToGlobal(QPoint(0, 0)), window->map()->size());
    EXPECT_FALSE(w->frameGeometry().intersects(map));
    ExpectShowsTheAdvice(w);
    ASSERT_TRUE(w->firstSteps()->isVisible());
    EXPECT_EQ(w->stepLabels().size(), Advise(g()).FirstSteps.size());

    // An action and a year turn later it says what the advisor says then.
    int x = 0;
    while (g().S.Map[x][0].Type != ctEmpty) ++x;
    Click(C::imPol);
    Click(C::imPole, SquareRect(x, 0).center());
    ASSERT_EQ(g().S.Map[x][0].Type, ctField);
    ExpectShowsTheAdvice(w);
    EXPECT_EQ(w->stepLabels()[1]->objectName(), QStringLiteral("StepDone")) << "the field is ploughed";
    // Taken back and done again ("Правка"), it follows too.
    window->extraAction(Extra::Undo)->trigger();
    ASSERT_EQ(g().S.Map[x][0].Type, ctEmpty);
    ExpectShowsTheAdvice(w);
    EXPECT_NE(w->stepLabels()[1]->objectName(), QStringLiteral("StepDone"));
    window->extraAction(Extra::Redo)->trigger();
    ASSERT_EQ(g().S.Map[x][0].Type, ctField);
    ExpectShowsTheAdvice(w);
    EndYear();
    EndYear();
    ExpectShowsTheAdvice(w);
    EXPECT_FALSE(w->firstSteps()->isVisible()) << "past the first years";

    // Closed, and opened again from the menu.
    w->close();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(Open(), w);
    ExpectShowsTheAdvice(w);
}

TEST_F(Advisor, ThePointerOnALineMarksItsSquaresOnTheMap) {
    Menu(C::MNew);
    // A sawmill at the end of its service, and a field with a year more.
    TGameState& s = g().S;
    s.Map[5][5].Type = ctForest;
    s.Map[6][5].Type = s.Map[9][9].Type = ctEmpty;
    s.C.SelCellX = 6, s.C.SelCellY = 5;
    AddBuilding(g(), StartRecord(ctSawmill));
    s.Buildings[s.BuildingCount - 1].Age = 11;
    s.C.SelCellX = 9, s.C.SelCellY = 9;
    AddBuilding(g(), StartRecord(ctField));
    s.Buildings[s.BuildingCount - 1].Age = 94;
    RecountBuildings(s);
    Move(C::LGod);  // an event, and the window shows the game as it stands
    const QImage plain = MapPixels(*window);

    AdvisorWindow* w = Open();
    ASSERT_NE(w, nullptr);
    AdviceRow* falls = w->rows().front();
    ASSERT_EQ(falls->Line().About, Topic::Falls);
    ASSERT_EQ(falls->Line().Squares, (std::vector<MapSquare>{{6, 5}}));

    Enter(falls);
    EXPECT_EQ(window->map()->highlight(), falls->Line().Squares);
    SquareMarks only{};
    only[6][5] = true;
    const QImage marked = MapPixels(*window);
    EXPECT_EQ(Changed(plain, marked), only);
    const QRect square = SquareRect(6, 5);
    EXPECT_EQ(marked.pixel(square.topLeft()), ToQColor(ColourOf(Severity::Danger)).rgb()) << "a frame in red";
    EXPECT_EQ(marked.pixel(square.center()), plain.pixel(square.center())) << "over the picture, not on it";

    // Off the line, the map is the original again; the next line marks its own.
    Leave(falls);
    EXPECT_TRUE(window->map()->highlight().empty());
    EXPECT_EQ(MapPixels(*window), plain);
    AdviceRow* later = w->rows().at(1);
    ASSERT_EQ(later->Line().Squares, (std::vector<MapSquare>{{9, 9}}));
    Enter(later);
    EXPECT_EQ(window->map()->highlight(), later->Line().Squares);
    Leave(later);
    w->close();
    EXPECT_TRUE(window->map()->highlight().empty()) << "a closed window marks nothing";
}

// A window beside the game like the others: at the game's zoom step, put
// away with Esc or Ctrl+W. A line the keys come to marks its squares as the
// pointer does.
TEST_F(Advisor, FollowsTheZoomClosesWithItsKeysAndTheKeysMarkALine) {
    Menu(C::MNew);
    AdvisorWindow* w = Open();
    ASSERT_NE(w, nullptr);
    const qreal natural = w->font().pointSizeF();
    window->SetZoom(150);
    EXPECT_EQ(w->summary()->font().pointSizeF(), 1.5 * natural);
    window->SetZoom(NormalZoom);

    w->activateWindow();
    ASSERT_TRUE(WaitFor([w] { return QApplication::activeWindow() == w; }));
    AdviceRow* row = nullptr;
    for (AdviceRow* r : w->rows())
        if (!r->Line().Squares.empty() && !row) row = r;
    ASSERT_NE(row, nullptr);
    row->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(WaitFor([row] { return row->hasFocus(); }));
    EXPECT_EQ(window->map()->highlight(), row->Line().Squares);

    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_W}) {
        ASSERT_EQ(Open(), w);
        w->activateWindow();
        ASSERT_TRUE(WaitFor([w] { return QApplication::activeWindow() == w; }));
        QTest::keyClick(w, key.key(), key.keyboardModifiers());
        EXPECT_TRUE(w->isHidden()) << QKeySequence(key).toString().toStdString();
        EXPECT_TRUE(window->map()->highlight().empty());
    }
}

// The squares where the waiting field may stand are marked, nothing else on
// the map changes, and a refused square says why before any click. Switched
// off from "Вид" (and so at the next start), the map and the hint line are
// the original pixels and texts.
TEST_F(Advisor, PlacementMarksWhileABuildingWaitsAndTheirSwitch) {
    QTemporaryDir dir;
    const QString settings = dir.filePath(QStringLiteral("t.conf"));
    window = std::make_unique<MainWindow>(1u, std::make_unique<ScriptedDialogs>(), Preferences::InFile(settings));
    window->show();
    SetUp();
    Menu(C::MNew);
    QAction* toggle = window->extraAction(Extra::PlacementMarks);
    ASSERT_TRUE(toggle->isEnabled());
    EXPECT_TRUE(toggle->isChecked()) << "on by default";

    int gx = 0, gy = 0;  // a mountain: no field may stand there
    while (g().S.Map[gx][gy].Type != ctMountains)
        if (++gx == MapSize) gx = 0, ++gy;
    const QPoint mountain = SquareRect(gx, gy).center();
    Move(C::imPole, mountain);
    const QString hint = static_cast<QLabel*>(W(C::LText))->text();
    const QImage plain = MapPixels(*window);

    Click(C::imPol);
    ASSERT_TRUE(g().I.BuildPending);
    SquareMarks allowed{};
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) allowed[x][y] = g().S.Map[x][y].Type == ctEmpty;
    const QImage marked = MapPixels(*window);
    EXPECT_EQ(Changed(plain, marked), allowed);
    Move(C::imPole, mountain);
    EXPECT_EQ(static_cast<QLabel*>(W(C::LText))->text(),
              QStringLiteral(" (%1:%2)  Здесь нельзя строить!").arg(gx + 1).arg(gy + 1));
    // The choice taken back, nothing waits and nothing is marked; done again, the marks are back.
    window->extraAction(Extra::Undo)->trigger();
    ASSERT_FALSE(g().I.BuildPending);
    EXPECT_EQ(MapPixels(*window), plain);
    window->extraAction(Extra::Redo)->trigger();
    ASSERT_TRUE(g().I.BuildPending);
    EXPECT_EQ(MapPixels(*window), marked);

    toggle->trigger();
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_EQ(MapPixels(*window), plain);
    Move(C::imPole, mountain);
    EXPECT_EQ(static_cast<QLabel*>(W(C::LText))->text(), hint);

    // Remembered: the next start begins with the marks off.
    window = std::make_unique<MainWindow>(2u, std::make_unique<ScriptedDialogs>(), Preferences::InFile(settings));
    EXPECT_FALSE(window->extraAction(Extra::PlacementMarks)->isChecked());
    EXPECT_FALSE(g().Aid.PlacementMarks);
}

TEST(FirstSteps, OpenBesideTheGameAtTheFirstStartOnly) {
    QTemporaryDir dir;
    const auto start = [&] {
        return StartWindow(ParseCommandLine({}), 1, std::make_unique<ScriptedDialogs>(),
                           Preferences::InFile(dir.filePath(QStringLiteral("t.conf"))));
    };
    auto first = start();
    AdvisorWindow* w = AdvisorWindowOf(*first);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->firstSteps()->isVisible());
    EXPECT_EQ(w->stepLabels().front()->objectName(), QStringLiteral("StepToDo")) << "no game yet";
    first->menuAction(C::MNew)->trigger();
    EXPECT_EQ(w->stepLabels().front()->objectName(), QStringLiteral("StepDone"));
    first.reset();

    auto second = start();
    EXPECT_EQ(AdvisorWindowOf(*second), nullptr) << "shown once, at the first start";
}

TEST(FirstSteps, BesideTheGameWhereTheScreenHasRoom) {
    const QRect frame(300, 100, 800, 600), map(540, 150, 466, 466);
    const QSize want(440, 620), none(0, 0), desktop(10, 30);
    const int least = 220;
    struct Case {
        const char* what;
        QRect screen;
        QSize decoration;
        QRect advisor;  // the frame's corner, the window's own size
        QPoint game;
    };
    const Case cases[] = {
        {"room at the right", QRect(0, 0, 1600, 900), none, QRect(1108, 100, 440, 620), frame.topLeft()},
        {"room at the right, the desktop's frame around", QRect(0, 0, 1600, 900), desktop, QRect(1108, 100, 440, 620),
         frame.topLeft()},
        {"room at the left only", QRect(-200, 0, 1400, 900), none, QRect(-148, 100, 440, 620), frame.topLeft()},
        {"a laptop: the game moves aside", QRect(0, 0, 1366, 768), none, QRect(926, 100, 440, 620), QPoint(118, 100)},
        {"the game to the edge, the advisor narrower", QRect(0, 0, 1200, 700), none, QRect(808, 80, 392, 620),
         QPoint(0, 100)},
        {"too small to stand side by side: over the panel beside the map", QRect(100, 0, 1000, 500), none,
         QRect(100, 0, 432, 500), frame.topLeft()},
        {"the same with the desktop's frame", QRect(100, 0, 1000, 500), desktop, QRect(100, 0, 422, 470),
         frame.topLeft()},
    };
    for (const Case& k : cases) {
        const Arrangement a = ArrangeBeside(frame, map, k.screen, want, least, k.decoration);
        EXPECT_EQ(a.Advisor, k.advisor) << k.what;
        EXPECT_EQ(a.Game, k.game) << k.what;
        const QPoint moved = a.Game - frame.topLeft();
        const QRect whole(a.Advisor.topLeft(), a.Advisor.size() + k.decoration);
        EXPECT_FALSE(whole.intersects(map.translated(moved))) << k.what;
        EXPECT_TRUE(k.screen.contains(whole)) << k.what;
        const bool sideBySide = k.screen.width() >= frame.width() + 8 + least + k.decoration.width();
        EXPECT_EQ(whole.intersects(frame.translated(moved)), !sideBySide) << k.what;
    }
}

}  // namespace
}  // namespace tv::ui::test
