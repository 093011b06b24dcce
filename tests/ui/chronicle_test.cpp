// The chronicle window as the player uses it: opened from "Вид" beside the
// game, following every year, lines switched from the legend, the figures of
// a year under the pointer, the axes, and the export of the table.
#include <QAction>
#include <QAreaSeries>
#include <QButtonGroup>
#include <QCategoryAxis>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QXYSeries>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QValueAxis>
#include <map>
#include <numeric>

#include "persist/chroniclefile.h"
#include "ui/chroniclechart.h"
#include "ui/chroniclewindow.h"
#include "ui/widgets.h"
#include "ui/window_fixture.h"

namespace tv::ui::test {
namespace {

using C = ControlId;

enum Tab { People, Life, Goods, Score, Buildings };

QString Number(int32_t n) { return QLocale(QLocale::Russian, QLocale::Russia).toString(n); }

class Chronicle : public WindowTest {
protected:
    ChronicleWindow* Open() {
        window->extraAction(Extra::Chronicle)->trigger();
        ChronicleWindow* w = ChronicleWindowOf(*window);
        if (w) {
            EXPECT_TRUE(WaitFor([w] { return w->isVisible(); }));
        }
        return w;
    }
    void Years(int n) {
        for (int i = 0; i < n; ++i) static_cast<QPushButton*>(W(C::BHod))->click();
    }
    ChronicleChart* Chart(ChronicleWindow* w, Tab tab) {
        w->tabs()->setCurrentIndex(tab);
        return w->chart(tab);
    }
    // The y values of the line of `f`, as drawn.
    static std::vector<double> Drawn(ChronicleChart* chart, Figure f) {
        std::vector<double> ys;
        for (const QPointF& p : chart->Line(f)->points()) ys.push_back(p.y());
        return ys;
    }
    std::vector<double> Recorded(Figure f, double floor = -1e300) {
        std::vector<double> ys;
        for (const YearFigures& y : g().Chron.Years()) ys.push_back(std::max<double>(Get(y, f), floor));
        return ys;
    }
    // The value axis the line of `f` is drawn on.
    static QValueAxis* Axis(ChronicleChart* chart, Figure f) {
        return qobject_cast<QValueAxis*>(chart->chart()->axes(Qt::Vertical, chart->Line(f)).value(0));
    }
    // The point of the view over `year` on the line of `f`.
    static QPoint Over(ChronicleChart* chart, Figure f, int32_t year, double value) {
        const QPointF at = chart->chart()->mapToPosition(QPointF(year, value), chart->Line(f));
        return chart->mapFromScene(chart->chart()->mapToScene(at));
    }
    void Hover(ChronicleChart* chart, QPoint at) { Move(chart->viewport(), at); }
};

TEST_F(Chronicle, OpensBesideTheGameAndFollowsEveryYear) {
    Menu(C::MNew);
    QAction* command = window->extraAction(Extra::Chronicle);
    ASSERT_TRUE(command->isEnabled());
    EXPECT_EQ(command->text(), QStringLiteral("Летопись"));

    ChronicleWindow* w = Open();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isWindow());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Летопись"));
    EXPECT_FALSE(w->isModal());
    EXPECT_LT(w->minimumSize().width(), w->maximumSize().width()) << "resizable";
    EXPECT_TRUE(window->isEnabled());

    QStringList tabs;
    for (int i = 0; i < w->tabs()->count(); ++i) tabs << w->tabs()->tabText(i);
    EXPECT_EQ(tabs.join(QLatin1Char('|')), QStringLiteral("Жители|Рождения и смерти|Запасы|Счет|Постройки"));

    // The game goes on beside it, and each year is drawn as it ends.
    Years(5);
    ChronicleChart* people = Chart(w, People);
    QStringList names;
    for (QAbstractSeries* s : people->chart()->series()) names << s->name();
    EXPECT_EQ(names.join(QLatin1Char('|')), QStringLiteral("Численность|Работающих|Свободных|Детей|БОМЖей"));
    EXPECT_EQ(Drawn(people, Figure::Population), Recorded(Figure::Population));
    EXPECT_EQ(people->Line(Figure::Population)->points().back().x(), 5);
    EXPECT_TRUE(w->note()->isHidden());

    // A tab drawn while out of view shows the years when it comes into view.
    // The buildings lie one on another: each type's layer is as thick as its
    // count, level through its year (a step from half a year before it to
    // half a year after it). The huts are off at first.
    ChronicleChart* buildings = Chart(w, Buildings);
    EXPECT_EQ(buildings->Drawn().size(), 14u);
    EXPECT_FALSE(buildings->Shown(Figure::Huts));
    EXPECT_FALSE(buildings->Plotted(Figure::Huts)->isVisible());
    for (Figure f : buildings->Drawn()) {
        if (f == Figure::Huts) continue;
        auto* area = qobject_cast<QAreaSeries*>(buildings->Plotted(f));
        ASSERT_NE(area, nullptr) << SpecOf(f).Name.Id;
        std::vector<double> thickness;
        for (int i = 0; i < area->upperSeries()->count(); i += 2) {
            const QPointF from = area->upperSeries()->at(i), to = area->upperSeries()->at(i + 1);
            ASSERT_EQ(from.y(), to.y()) << "level through the year";
            ASSERT_EQ(std::pair(from.x() + 0.5, to.x() - 0.5), std::pair(double(i / 2), double(i / 2)));
            thickness.push_back(from.y() - area->lowerSeries()->at(i).y());
        }
        EXPECT_EQ(thickness, Recorded(f)) << SpecOf(f).Name.Id;
    }
    EXPECT_EQ(buildings->Line(Figure::TownCentres)->points().back().y(),
              g().S.C.FisheryCount + g().S.C.TownCentreCount +
                  std::accumulate(g().S.C.BuildingCounts.begin(), g().S.C.BuildingCounts.end(), 0))
        << "the top layer shown ends at the total of the buildings shown";
    ChronicleChart* life = Chart(w, Life);
    EXPECT_EQ(Drawn(life, Figure::LifeExpectancy), Recorded(Figure::LifeExpectancy));
    ASSERT_NE(Axis(life, Figure::LifeExpectancy), Axis(life, Figure::Born)) << "life expectancy has an axis of its own";
    EXPECT_EQ(Axis(life, Figure::LifeExpectancy)->titleText(), QStringLiteral("лет"));
    EXPECT_EQ(Axis(life, Figure::LifeExpectancy)->alignment(), Qt::AlignRight);

    // A new game begins a new chronicle in the open window.
    Menu(C::MNew);
    EXPECT_EQ(Chart(w, People)->Line(Figure::Population)->points().size(), 1);

    // Closed, it waits; opened again, it shows the years since.
    w->close();
    Years(2);
    ASSERT_EQ(Open(), w);
    EXPECT_EQ(Drawn(Chart(w, People), Figure::Population), Recorded(Figure::Population));
}

// A window beside the game: its texts, the charts' included, at the game's
// zoom step; Esc and Ctrl+W put it away.
TEST_F(Chronicle, FollowsTheZoomAndClosesWithItsKeys) {
    Menu(C::MNew);
    ChronicleWindow* w = Open();
    ChronicleChart* people = Chart(w, People);
    const qreal natural = w->font().pointSizeF();
    const auto labels = [&] { return people->chart()->axes(Qt::Vertical).value(0)->labelsFont().pointSizeF(); };
    EXPECT_EQ(labels(), natural);
    window->SetZoom(150);
    EXPECT_EQ(w->tabs()->font().pointSizeF(), 1.5 * natural);
    EXPECT_EQ(labels(), 1.5 * natural);
    EXPECT_EQ(people->chart()->legend()->font().pointSizeF(), 1.5 * natural);
    window->SetZoom(NormalZoom);
    EXPECT_EQ(labels(), natural);

    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_W}) {
        ASSERT_EQ(Open(), w);
        w->activateWindow();
        ASSERT_TRUE(WaitFor([w] { return QApplication::activeWindow() == w; }));
        QTest::keyClick(people, key.key(), key.keyboardModifiers());
        EXPECT_TRUE(w->isHidden()) << QKeySequence(key).toString().toStdString();
    }
}

// Every value axis says what it counts; where a chart has two, the legend
// says which axis each line uses and both axes end on the grid's lines: as
// many steps each, from a tick of their own, the right axis drawing no grid
// of its own.
TEST_F(Chronicle, EachAxisSaysWhatItCountsAndTwoShareTheGrid) {
    Menu(C::MNew);
    Years(12);
    ChronicleWindow* w = Open();
    const struct {
        Tab T;
        Figure F;
        const char* Title;
    } cases[] = {
        {People, Figure::Population, "человек"}, {Life, Figure::Born, "человек за год"},
        {Life, Figure::LifeExpectancy, "лет"},   {Score, Figure::Score, "очков"},
        {Buildings, Figure::Houses, "построек"},
    };
    for (const auto& c : cases) {
        ChronicleChart* chart = Chart(w, c.T);
        QAbstractAxis* axis = chart->chart()->axes(Qt::Vertical, chart->Plotted(c.F)).value(0);
        ASSERT_NE(axis, nullptr) << SpecOf(c.F).Name.Id;
        EXPECT_EQ(axis->titleText(), QString::fromUtf8(c.Title)) << SpecOf(c.F).Name.Id;
    }

    ChronicleChart* life = Chart(w, Life);
    QStringList names;
    for (QAbstractSeries* s : life->chart()->series()) names << s->name();
    EXPECT_EQ(names.join(QLatin1Char('|')),
              QStringLiteral("Родилось (шкала слева)|Умерло (шкала слева)|Ср. продолжительность жизни (шкала справа)"));
    QValueAxis* left = Axis(life, Figure::Born);
    QValueAxis* right = Axis(life, Figure::LifeExpectancy);
    ASSERT_NE(left, right);
    const auto steps = [](QValueAxis* a) { return (a->max() - a->min()) / a->tickInterval(); };
    EXPECT_GE(steps(left), 2);
    EXPECT_DOUBLE_EQ(steps(left), steps(right));
    EXPECT_DOUBLE_EQ(steps(left), std::round(steps(left))) << "the top line is a tick";
    for (QValueAxis* a : {left, right}) EXPECT_EQ(a->tickAnchor(), a->min());
    EXPECT_GE(right->max(), g().S.C.LifeExpectancy);
    EXPECT_FALSE(right->isGridLineVisible());
}

TEST_F(Chronicle, TheLegendSwitchesALineAndTheAxisFitsWhatIsShown) {
    Menu(C::MNew);
    Years(3);
    ChronicleChart* people = Chart(Open(), People);
    const auto marker = [&](Figure f) { return people->chart()->legend()->markers(people->Line(f)).value(0); };
    const double top = Axis(people, Figure::Working)->max();
    ASSERT_GE(top, g().S.C.Population);
    ASSERT_LT(g().S.C.Working + g().S.C.Children + g().S.C.Homeless, g().S.C.Population / 2);

    // The two largest lines off: the rest are drawn to their own height.
    for (Figure f : {Figure::Population, Figure::Idle}) emit marker(f)->clicked();
    EXPECT_FALSE(people->Line(Figure::Population)->isVisible());
    EXPECT_FALSE(people->Line(Figure::Idle)->isVisible());
    EXPECT_TRUE(marker(Figure::Population)->isVisible()) << "a line switched off stays in the legend, to switch it on";
    EXPECT_LT(Axis(people, Figure::Working)->max(), top);

    Hover(people, Over(people, Figure::Working, 2, 0));
    EXPECT_TRUE(people->TipText().contains(QStringLiteral("Работающих")));
    EXPECT_FALSE(people->TipText().contains(QStringLiteral("Численность"))) << "only the lines shown";

    for (Figure f : {Figure::Population, Figure::Idle}) emit marker(f)->clicked();
    EXPECT_TRUE(people->Line(Figure::Population)->isVisible());
    EXPECT_EQ(Axis(people, Figure::Working)->max(), top);
}

TEST_F(Chronicle, ThePointerShowsTheYearAndItsExactFigures) {
    Menu(C::MNew);
    Years(6);
    ChronicleChart* people = Chart(Open(), People);
    const int32_t year = 4;
    const YearFigures& figures = g().Chron[year];
    const QPoint at = Over(people, Figure::Population, year, Get(figures, Figure::Population));
    EXPECT_EQ(people->YearAt(at), year);

    Hover(people, at);
    ASSERT_TRUE(people->Tip()->isVisible());
    const QString tip = people->TipText();
    EXPECT_TRUE(tip.contains(QStringLiteral("Год 4"))) << tip.toStdString();
    for (Figure f : people->Drawn())
        EXPECT_TRUE(tip.contains(ToQString(SpecOf(f).Name.Id) + QStringLiteral("</td><td align=\"right\">&nbsp;&nbsp;") +
                                 Number(Get(figures, f)) + QStringLiteral("</td>")))
            << SpecOf(f).Name.Id << "\n" << tip.toStdString();

    // Off the plot, nothing is shown.
    Hover(people, QPoint(1, 1));
    EXPECT_EQ(people->YearAt(QPoint(1, 1)), std::nullopt);
    EXPECT_FALSE(people->Tip()->isVisible());
}

// The box of figures lies within the plot wherever the pointer is: never
// over the labels of the years, the values or the legend. The buildings'
// box is the tallest.
TEST_F(Chronicle, TheBoxOfFiguresStaysWithinThePlot) {
    Menu(C::MNew);
    Years(8);
    ChronicleWindow* w = Open();
    for (const Tab tab : {People, Buildings}) {
        ChronicleChart* chart = Chart(w, tab);
        if (tab == Buildings) emit chart->chart()->legend()->markers(chart->Plotted(Figure::Huts)).value(0)->clicked();
        const QRectF plot = chart->chart()->plotArea();
        const auto view = [&](QPointF p) { return chart->mapFromScene(chart->chart()->mapToScene(p)); };
        for (const QPointF corner : {plot.topLeft() + QPointF(2, 2), plot.topRight() + QPointF(-2, 2),
                                     plot.bottomLeft() + QPointF(2, -2), plot.bottomRight() + QPointF(-2, -2)}) {
            Hover(chart, view(corner));
            ASSERT_TRUE(chart->Tip()->isVisible());
            const QRectF box = chart->Tip()->mapRectToParent(chart->Tip()->rect());
            EXPECT_TRUE(plot.contains(box)) << int(tab) << " at " << corner.x() << "," << corner.y();
        }
    }
}

// Stocks and incomes on a symmetric logarithmic scale at first: a hundred
// beside a million both readable, nothing drawn as nothing (on its own line
// below "1"), and an income below zero as far below the line "0" as the
// same income above it; on a linear scale on request.
TEST_F(Chronicle, StocksAndIncomesOnALogarithmicScaleWhereNothingIsNothing) {
    Menu(C::MNew);
    Years(2);
    ChronicleWindow* w = Open();
    ChronicleChart* goods = Chart(w, Goods);
    EXPECT_TRUE(goods->chart()->localizeNumbers());
    EXPECT_EQ(goods->chart()->locale().language(), QLocale::Russian) << "thousands grouped as a Russian reader groups them";
    const auto leftAxis = [&] { return goods->chart()->axes(Qt::Vertical).value(0); };
    const auto labelled = [](QAbstractAxis* axis) {
        auto* log = qobject_cast<QCategoryAxis*>(axis);
        std::map<QString, double> at;
        for (const QString& label : log ? log->categoriesLabels() : QStringList()) at[label] = log->endValue(label);
        return at;
    };
    std::map<QString, double> labels = labelled(leftAxis());
    ASSERT_FALSE(labels.empty()) << "stocks of a million beside a hundred";
    EXPECT_EQ(labels[QStringLiteral("0")], 0);
    EXPECT_EQ(labels[QStringLiteral("1")], SymmetricLog(1));
    EXPECT_EQ(labels[Number(100000)], SymmetricLog(100000)) << "grouped, never in scientific notation";
    EXPECT_GT(static_cast<QValueAxis*>(leftAxis())->max(), SymmetricLog(g().S.C.Food));

    g().S.C.Iron = 0;
    g().Chron.Record(g().S.C);
    Move(C::LText2);  // any event: the window follows
    EXPECT_EQ(Drawn(goods, Figure::Iron).back(), 0);
    EXPECT_EQ(Drawn(goods, Figure::Food).back(), SymmetricLog(g().S.C.Food));
    EXPECT_EQ(static_cast<QValueAxis*>(leftAxis())->min(), 0);

    w->choices(Goods)->button(1)->click();  // "Доход за год"
    EXPECT_EQ(w->choices(Goods)->button(1)->text(), QStringLiteral("Доход за год"));
    EXPECT_TRUE(w->logarithmic(Goods)->isEnabled());
    ASSERT_TRUE(w->logarithmic(Goods)->isChecked());
    ASSERT_NE(goods->Line(Figure::FoodIncome), nullptr);
    EXPECT_EQ(goods->Line(Figure::Food), nullptr);
    g().S.C.IronIncome = -99;
    g().S.C.StoneIncome = 99;
    g().Chron.Record(g().S.C);
    Move(C::LText2);
    EXPECT_EQ(Drawn(goods, Figure::IronIncome).back(), -Drawn(goods, Figure::StoneIncome).back());
    EXPECT_EQ(Drawn(goods, Figure::StoneIncome).back(), 2);
    labels = labelled(leftAxis());
    EXPECT_EQ(labels[QStringLiteral("-100")], -SymmetricLog(100));
    double lowest = 0;
    for (const Figure f : chronicle_view::Incomes)
        for (const double v : Recorded(f)) lowest = std::min(lowest, v);
    EXPECT_LE(static_cast<QValueAxis*>(leftAxis())->min(), SymmetricLog(lowest));
    EXPECT_EQ(std::min_element(labels.begin(), labels.end(), [](auto a, auto b) { return a.second < b.second; })->second,
              static_cast<QValueAxis*>(leftAxis())->min())
        << "labelled at the bottom";

    w->logarithmic(Goods)->setChecked(false);
    auto* linear = qobject_cast<QValueAxis*>(leftAxis());
    ASSERT_NE(linear, nullptr);
    EXPECT_TRUE(labelled(linear).empty());
    EXPECT_EQ(Drawn(goods, Figure::FoodIncome), Recorded(Figure::FoodIncome));
    const std::vector<double> incomes = Recorded(Figure::IronIncome);
    EXPECT_LE(linear->min(), *std::min_element(incomes.begin(), incomes.end()));
    EXPECT_LT(linear->min(), 0);
    w->choices(Goods)->button(0)->click();
    EXPECT_EQ(qobject_cast<QValueAxis*>(leftAxis())->min(), 0);

    // The years axis labels round years, without grouping.
    auto* years = qobject_cast<QCategoryAxis*>(goods->chart()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(years, nullptr);
    EXPECT_TRUE(years->categoriesLabels().contains(QStringLiteral("2")));
}

// Years read back from a table that lacked some figures: each chart leaves a
// gap where a figure it draws is missing, never draws it as nothing, and the
// box says it is not known. The buildings' stack has a gap where a layer is
// unknown, and is whole again once that layer is switched off.
TEST_F(Chronicle, AFigureAYearLacksIsAGapNeverANought) {
    Menu(C::MNew);
    Years(6);
    std::deque<YearFigures> years = g().Chron.Years();
    for (const size_t y : {2, 3})
        for (const Figure f : {Figure::Population, Figure::Fields}) years[y].Absent.set(size_t(f));
    g().Chron.Assign(years);
    ChronicleWindow* w = Open();
    const auto spans = [](ChronicleChart* chart, Figure f) {
        std::vector<std::pair<double, double>> from_to;
        for (QAbstractSeries* piece : chart->Pieces(f)) {
            auto* area = qobject_cast<QAreaSeries*>(piece);
            const QXYSeries* line = area ? area->upperSeries() : qobject_cast<QXYSeries*>(piece);
            if (line->count()) from_to.push_back({line->points().front().x(), line->points().back().x()});
        }
        return from_to;
    };
    const auto row = [](const QString& name, const QString& value) {
        return name + QStringLiteral("</td><td align=\"right\">&nbsp;&nbsp;") + value + QStringLiteral("</td>");
    };
    const QString unknown = QStringLiteral("—");

    ChronicleChart* people = Chart(w, People);
    EXPECT_EQ(spans(people, Figure::Population), (std::vector<std::pair<double, double>>{{0, 1}, {4, 6}}));
    EXPECT_EQ(spans(people, Figure::Working), (std::vector<std::pair<double, double>>{{0, 6}}));
    Hover(people, Over(people, Figure::Working, 2, 0));
    EXPECT_TRUE(people->TipText().contains(row(QStringLiteral("Численность"), unknown))) << people->TipText().toStdString();

    ChronicleChart* buildings = Chart(w, Buildings);
    EXPECT_EQ(spans(buildings, Figure::Houses), (std::vector<std::pair<double, double>>{{-0.5, 1.5}, {3.5, 6.5}}));
    Hover(buildings, buildings->mapFromScene(buildings->chart()->mapToScene(
                         buildings->chart()->mapToPosition(QPointF(2, 0.5), buildings->Plotted(Figure::Houses)))));
    EXPECT_TRUE(buildings->TipText().contains(row(QStringLiteral("<b>Всего</b>"), unknown))) << buildings->TipText().toStdString();
    const auto fields = buildings->chart()->legend()->markers(buildings->Plotted(Figure::Fields)).value(0);
    emit fields->clicked();
    EXPECT_EQ(spans(buildings, Figure::Houses), (std::vector<std::pair<double, double>>{{-0.5, 6.5}}));
    EXPECT_TRUE(spans(buildings, Figure::Fields).empty());
    emit fields->clicked();
    for (const Figure f : {Figure::Fields, Figure::Houses}) {
        const std::vector<QAbstractSeries*> pieces = buildings->Pieces(f);
        ASSERT_EQ(pieces.size(), 2u);
        EXPECT_TRUE(pieces[0]->isVisible() && pieces[1]->isVisible());
    }
    EXPECT_EQ(spans(buildings, Figure::Fields), (std::vector<std::pair<double, double>>{{-0.5, 1.5}, {3.5, 6.5}}));
}

TEST_F(Chronicle, TellsWhenItIsEmptyOrBeginsLate) {
    ChronicleWindow* w = Open();
    EXPECT_EQ(w->note()->text(), QStringLiteral("Летопись пуста: начните новую игру или откройте сохраненную."));
    EXPECT_FALSE(w->exportButton()->isEnabled());

    // A game opened without its chronicle: the memo stays as the game's
    // rules keep it, the window says where the chronicle begins.
    QTemporaryDir dir;
    Menu(C::MNew);
    Years(3);
    const std::string path = (dir.path() + QStringLiteral("/игра.tvn")).toStdString();
    dialogs->files = {path};
    Menu(C::MSave);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(ChronicleFileFor(path))));
    const std::vector<std::string> memo = g().Scr.Memo;
    Menu(C::MNew);
    dialogs->files = {path};
    Menu(C::MOpen);
    EXPECT_EQ(g().S.C.Year, 3);
    EXPECT_EQ(g().Scr.Memo, memo);
    EXPECT_EQ(w->note()->text(),
              QStringLiteral("Летопись ведется с года 3: записи о более ранних годах не найдены."));
    EXPECT_TRUE(w->note()->isVisible());
    EXPECT_TRUE(w->exportButton()->isEnabled());
}

TEST_F(Chronicle, ExportsTheTableUnderTheGamesName) {
    QTemporaryDir dir;
    Menu(C::MNew);
    Years(4);
    dialogs->files = {(dir.path() + QStringLiteral("/поселок.tvn")).toStdString()};
    Menu(C::MSave);
    ChronicleWindow* w = Open();

    QStringList offered, told;
    QString typed = dir.path() + QStringLiteral("/таблица.csv");
    w->SetExportDialogs(
        [&](QFileDialog& dialog) {
            offered << dialog.directory().absolutePath() + QLatin1Char('/') + dialog.selectedFiles().value(0).section(QLatin1Char('/'), -1);
            dialog.selectFile(typed);
            QMetaObject::invokeMethod(&dialog, "accept");
            return dialog.result();
        },
        [&](QWidget*, const QString& text) { told << text; });

    w->exportButton()->click();
    EXPECT_EQ(offered.value(0), dir.path() + QStringLiteral("/поселок-летопись.csv"));
    QFile file(typed);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    const std::vector<uint8_t> expected = ChronicleTable(g().Chron.Years());
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.end()), expected);
    EXPECT_TRUE(told.isEmpty());
    EXPECT_TRUE(w->status()->text().contains(QStringLiteral("таблица.csv")));

    // A failed export is told, and the line of the one before goes.
    typed = dir.path() + QStringLiteral("/нет такой папки/таблица.csv");
    w->exportButton()->click();
    EXPECT_EQ(told, QStringList{QStringLiteral("Файл не удается создать! :(")});
    EXPECT_TRUE(w->status()->text().isEmpty());
}

// The line under the charts tells of the last export of this game: it stays
// while the game goes on, and goes with the game (a new one, another opened).
TEST_F(Chronicle, TheExportsLineGoesWithTheGame) {
    QTemporaryDir dir;
    const std::string saved = (dir.path() + QStringLiteral("/поселок.tvn")).toStdString();
    Menu(C::MNew);
    dialogs->files = {saved};
    Menu(C::MSave);
    ChronicleWindow* w = Open();
    int exported = 0;  // each export a file of its own: the dialog would ask before replacing one
    w->SetExportDialogs(
        [&](QFileDialog& dialog) {
            dialog.selectFile(dir.path() + QStringLiteral("/таблица-%1.csv").arg(++exported));
            QMetaObject::invokeMethod(&dialog, "accept");
            return dialog.result();
        },
        {});
    const std::function<void()> changes[] = {[&] { Menu(C::MNew); },
                                              [&] {
                                                  dialogs->files = {saved};
                                                  Menu(C::MOpen);
                                              },
                                              [&] {  // while the window is closed
                                                  w->close();
                                                  Menu(C::MNew);
                                                  Open();
                                              }};
    for (const auto& change : changes) {
        w->exportButton()->click();
        ASSERT_FALSE(w->status()->text().isEmpty());
        Years(1);
        EXPECT_FALSE(w->status()->text().isEmpty()) << "the same game a year on";
        change();
        EXPECT_TRUE(w->status()->text().isEmpty());
    }
}

// A long chronicle is drawn with about two points a pixel column, each
// column's lowest and highest year: a spike of one year still shows.
TEST(ChronicleLines, ALongChronicleIsThinnedToTheColumnsKeepingEverySpike) {
    std::deque<YearFigures> years(10000);
    for (size_t i = 0; i < years.size(); ++i) {
        years[i][size_t(Figure::Year)] = int32_t(i) + 7;
        years[i][size_t(Figure::Food)] = 1000 + int32_t(i % 17);
    }
    years[4321][size_t(Figure::Food)] = 1000000;
    years[6000][size_t(Figure::Food)] = -5;

    ASSERT_EQ(LinePieces(years, Figure::Food, 500).size(), 1u);
    const QList<QPointF> points = LinePieces(years, Figure::Food, 500)[0];
    EXPECT_LE(points.size(), 2 * 500 + 2);
    EXPECT_EQ(points.front(), QPointF(7, 1000));
    EXPECT_EQ(points.back(), QPointF(10006, 1000 + 9999 % 17));
    EXPECT_TRUE(points.contains(QPointF(4328, 1000000)));
    EXPECT_TRUE(points.contains(QPointF(6007, -5)));
    for (qsizetype i = 1; i < points.size(); ++i) ASSERT_LT(points[i - 1].x(), points[i].x()) << "in the order of the years";

    // Few years: every one, placed on a logarithmic axis where it lies.
    years.resize(600);
    EXPECT_EQ(LinePieces(years, Figure::Food, 500)[0].size(), 600);
    EXPECT_EQ(LinePieces(years, Figure::Food, 300)[0].size(), 600);
    EXPECT_EQ(LinePieces(years, Figure::Food, 500, &SymmetricLog)[0][4], QPointF(11, SymmetricLog(1000 + 4)));
}

// A year read from a table that lacks a figure is a gap in its line, never
// a zero; a gap narrower than a pixel column would not show, and is passed.
TEST(ChronicleLines, AFigureAYearLacksIsAGap) {
    const struct {
        const char* What;
        size_t Count;
        int Columns;
        std::vector<size_t> Lacking;
        std::vector<ui::Run> Runs;
    } cases[] = {
        {"whole", 10, 100, {}, {{0, 10}}},
        {"none", 3, 100, {0, 1, 2}, {}},
        {"a gap", 10, 100, {3, 4}, {{0, 3}, {5, 10}}},
        {"lacking at either end", 10, 100, {0, 1, 8, 9}, {{2, 8}}},
        {"a gap of less than a column", 1000, 100, {500, 501, 502, 503, 504, 505, 506, 507, 508}, {{0, 1000}}},
        {"a gap of a column", 1000, 100, {500, 501, 502, 503, 504, 505, 506, 507, 508, 509}, {{0, 500}, {510, 1000}}},
    };
    for (const auto& c : cases) {
        const auto has = [&](size_t i) { return std::find(c.Lacking.begin(), c.Lacking.end(), i) == c.Lacking.end(); };
        EXPECT_EQ(YearRuns(c.Count, c.Columns, has), c.Runs) << c.What;
    }

    std::deque<YearFigures> years(6);
    for (size_t i = 0; i < years.size(); ++i) {
        years[i][size_t(Figure::Year)] = int32_t(i);
        years[i][size_t(Figure::Food)] = 100;
    }
    years[2].Absent.set(size_t(Figure::Food));
    years[3].Absent.set(size_t(Figure::Food));
    EXPECT_EQ(LinePieces(years, Figure::Food, 500),
              (std::vector<QList<QPointF>>{{QPointF(0, 100), QPointF(1, 100)}, {QPointF(4, 100), QPointF(5, 100)}}));
}

TEST(ChronicleLines, TicksFallOnRoundNumbers) {
    const struct {
        double Span;
        int Ticks;
        double Step;
    } steps[] = {{0, 5, 1}, {3, 5, 1}, {12, 5, 5}, {65, 10, 10}, {1234567, 6, 500000}, {100, 4, 50}, {101, 4, 50}};
    for (const auto& c : steps) EXPECT_EQ(TickStep(c.Span, c.Ticks), c.Step) << c.Span << " in " << c.Ticks;
}

}  // namespace
}  // namespace tv::ui::test
