// The window at every zoom step: the whole client area scaled from the layout
// table, the pointer meeting the same control and square (with the same
// hints) as at the normal size, the commands and keys of "Вид", and the step
// remembered for the next start.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <vector>

#include "rules/catalogue.h"
#include "screen/controlnames.h"
#include "screen/zoom.h"
#include "ui/mapcanvas.h"
#include "ui/pictures.h"
#include "ui/window_fixture.h"

namespace tv::ui::test {
namespace {

using C = ControlId;

// Where a pointer came to rest and what the window made of it.
struct Met {
    ControlId Control;
    std::string Hint, Hint2;
    int32_t SquareX, SquareY;
    friend bool operator==(const Met&, const Met&) = default;
};

std::ostream& operator<<(std::ostream& os, const Met& m) {
    return os << ControlName(m.Control) << " [" << m.Hint << "] [" << m.Hint2 << "] square " << m.SquareX << ","
              << m.SquareY;
}

class Zoom : public WindowTest {
protected:
    QWidget* Area() { return window->centralWidget(); }

    ControlId OwnerOf(const QWidget* w) {
        for (; w; w = w->parentWidget())
            for (const LayoutEntry& e : Layout)
                if (W(e.Id) == w) return e.Id;
        return C::FTervaniy;
    }

    // The pointer at `at` (the client area's pixels as shown), delivered to
    // the widget there as the window system delivers it.
    Met PointAt(QPoint at) {
        QWidget* w = Area()->childAt(at);
        if (!w) w = Area();
        Move(w, w->mapFrom(Area(), at));
        return {OwnerOf(w), g().Scr[C::LText].Text, g().Scr[C::LText2].Text, g().S.C.HoverCellX, g().S.C.HoverCellY};
    }
    void ClickAt(QPoint at) {
        QWidget* w = Area()->childAt(at);
        ASSERT_TRUE(w) << at.x() << "," << at.y();
        const QPoint local = w->mapFrom(Area(), at);
        Move(w, local);
        Send(w, QEvent::MouseButtonPress, local, Qt::LeftButton, Qt::LeftButton);
        Send(w, QEvent::MouseButtonRelease, local, Qt::LeftButton, Qt::NoButton);
    }

    // Design pixels of the client area that tell controls apart: the corners
    // and the middle of every control on screen.
    std::vector<QPoint> ControlPoints() {
        std::vector<QPoint> points;
        for (const LayoutEntry& e : Layout) {
            if (e.Width <= 0 || !IsShown(g().Scr, e.Id)) continue;
            const Point o = WindowPosition(e.Id);
            for (const QPoint p : {QPoint(0, 0), QPoint(e.Width - 1, 0), QPoint(0, e.Height - 1),
                                   QPoint(e.Width - 1, e.Height - 1), QPoint(e.Width / 2, e.Height / 2)})
                points.push_back(QPoint(o.X, o.Y) + p);
        }
        return points;
    }

    // Design pixels of the map that tell squares apart: each square's first,
    // middle and last pixel, and the grid line after it, both ways.
    static std::vector<QPoint> SquarePoints() {
        const Point map = WindowPosition(C::imPole);
        std::vector<int> along = {0};
        for (int i = 0; i < MapSize; ++i)
            for (const int d : {1, 15, 30, 31}) along.push_back(i * CellPitch + d);
        std::vector<QPoint> points;
        for (const int x : along)
            for (const int y : along) points.push_back(QPoint(map.X + x, map.Y + y));
        return points;
    }

    // What the pointer meets at each design pixel of `points`: at the normal
    // size on the pixel itself, at a step on the first and on the last
    // pixel it is shown on.
    std::vector<Met> Meet(const std::vector<QPoint>& points, int step, bool last) {
        window->SetZoom(step);
        std::vector<Met> met;
        met.reserve(points.size());
        for (const QPoint d : points) {
            const int dx = last ? 1 : 0;
            const QPoint at(ScaleEdge(d.x() + dx, step) - dx, ScaleEdge(d.y() + dx, step) - dx);
            met.push_back(PointAt(at));
        }
        return met;
    }

    // Each run starts from the same square and hint lines.
    void ExpectTheSameAsAtTheNormalSize(const std::vector<QPoint>& points) {
        const Game start = g();
        const auto run = [&](int step, bool last) {
            for (const C line : {C::LText, C::LText2}) SetText(g().Scr, line, start.Scr[line].Text);
            g().S.C.HoverCellX = start.S.C.HoverCellX;
            g().S.C.HoverCellY = start.S.C.HoverCellY;
            return Meet(points, step, last);
        };
        const std::vector<Met> normal = run(NormalZoom, false);
        for (const int step : ZoomSteps)
            for (const bool last : {false, true}) {
                const std::vector<Met> met = run(step, last);
                for (size_t i = 0; i < points.size(); ++i)
                    ASSERT_EQ(met[i], normal[i]) << "at " << step << " %, design pixel " << points[i].x() << ","
                                                 << points[i].y() << (last ? ", its last pixel" : ", its first pixel");
            }
        window->SetZoom(NormalZoom);
    }

    void OpenTheDialogOfAField() {
        int x = 0;
        while (g().S.Map[x][0].Type != ctEmpty) ++x;
        Click(C::imPol);
        for (int i = 0; i < 2; ++i) Click(C::imPole, SquareRect(x, 0).center());
        ASSERT_TRUE(IsShown(g().Scr, C::GB1));
    }
};

// ---- the pointer

TEST_F(Zoom, EverySquareAnswersThePointerAsAtTheNormalSize) {
    Menu(C::MNew);
    ExpectTheSameAsAtTheNormalSize(SquarePoints());
}

TEST_F(Zoom, EveryControlAnswersThePointerAsAtTheNormalSize) {
    Menu(C::MNew);
    ExpectTheSameAsAtTheNormalSize(ControlPoints());
    OpenTheDialogOfAField();
    ExpectTheSameAsAtTheNormalSize(ControlPoints());
    Click(C::BOk);
    Click(C::BPerepis);
    Show(g().Scr, C::Panel9, true);  // the trade choice, as retraining shows it
    Menu(C::NHelp);
    ExpectTheSameAsAtTheNormalSize(ControlPoints());
}

// A click on the last pixel of a button and of a square acts on them.
TEST_F(Zoom, ClicksLandOnTheControlAndTheSquareUnderThePointer) {
    window->SetAvailableArea(QSize(4000, 3000));
    for (const int step : ZoomSteps) {
        SCOPED_TRACE(step);
        window->SetZoom(step);
        Menu(C::MNew);
        int tx = -1, ty = -1;
        for (int x = 0; x < MapSize && tx < 0; ++x)
            for (int y = 0; y < MapSize && tx < 0; ++y)
                if (g().S.Map[x][y].Type == ctEmpty) tx = x, ty = y;
        ASSERT_GE(tx, 0);
        const auto last = [&](ControlId c, int dx, int dy) {
            const Point o = WindowPosition(c);
            return QPoint(ScaleEdge(o.X + dx + 1, step) - 1, ScaleEdge(o.Y + dy + 1, step) - 1);
        };
        ClickAt(last(C::imPol, LayoutOf(C::imPol).Width - 1, LayoutOf(C::imPol).Height - 1));
        ASSERT_TRUE(g().I.BuildPending);
        ASSERT_EQ(g().I.PendingType, ctField);
        ClickAt(last(C::imPole, tx * CellPitch + 30, ty * CellPitch + 30));
        EXPECT_EQ(g().S.Map[tx][ty].Type, ctField);
        EXPECT_EQ(window->map()->square(tx, ty), ctField);
    }
}

// ---- the look

TEST_F(Zoom, TheWholeClientAreaScalesFromTheLayoutTable) {
    Menu(C::MNew);
    for (const int step : ZoomSteps) {
        SCOPED_TRACE(step);
        window->SetZoom(step);
        QApplication::processEvents();
        EXPECT_EQ(Area()->size(), DesignRect(LayoutOf(C::FTervaniy), step).size());
        EXPECT_EQ(window->size(), Area()->size() + QSize(0, window->menuWidget()->height()));
        EXPECT_EQ(window->minimumSize(), window->maximumSize());
        for (const LayoutEntry& e : Layout) {
            QWidget* w = W(e.Id);
            if (!w) continue;
            ASSERT_EQ(w->geometry(), ToQRect(ScaledGeometry(e.Id, step))) << ControlName(e.Id);
            if (e.K != Kind::Image) {
                EXPECT_EQ(w->font().pixelSize(), ScaleLength(e.L.FontPx, step)) << ControlName(e.Id);
            }
            if (e.K == Kind::PictureButton) {
                EXPECT_EQ(static_cast<QPushButton*>(w)->iconSize(), QSize(1, 1) * ScaleLength(16, step));
            }
        }

        // Every square its picture drawn at its size, between grid lines.
        const QImage map = window->map()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const ControlScale scale(C::imPole, step);
        for (int x = 0; x < MapSize; ++x)
            for (int y = 0; y < MapSize; ++y) {
                const QRect r = SquareRect(x, y, scale);
                QImage expected(r.size(), QImage::Format_RGB32);
                expected.fill(FieldGreen);
                QPainter(&expected).drawImage(0, 0, Picture(QString::fromUtf8(CellPicture[g().S.Map[x][y].Type]), r.size(), 1.0));
                ASSERT_EQ(map.copy(r), expected) << "square " << x << "," << y;
                ASSERT_EQ(map.pixel(r.right() + 1, r.top()), GridSilver) << "square " << x << "," << y;
                ASSERT_EQ(map.pixel(r.left(), r.bottom() + 1), GridSilver) << "square " << x << "," << y;
            }
    }
}

// The grid lines of the bare map, across and down through the middle of
// the first squares: one as wide as the next at every step, with the field
// between them.
TEST_F(Zoom, EveryGridLineIsOneWidthAtEveryStep) {
    window->SetAvailableArea(QSize(4000, 3000));
    for (const int step : ZoomSteps) {
        window->SetZoom(step);
        const QImage map = window->map()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int middle = SquareRect(0, 0, ControlScale(C::imPole, step)).center().y();
        const auto runs = [step](auto pixel, int length) {
            std::vector<int> silver;  // the width of each silver run
            for (int i = 0; i < length; ++i) {
                const QRgb p = pixel(i);
                ASSERT_TRUE(p == GridSilver || p == FieldGreen) << i;
                if (p == GridSilver) {
                    if (i == 0 || pixel(i - 1) != GridSilver) silver.push_back(0);
                    ++silver.back();
                }
            }
            EXPECT_EQ(silver, std::vector<int>(MapSize + 1, ScaleLength(1, step)));
        };
        SCOPED_TRACE(step);
        runs([&](int x) { return map.pixel(x, middle); }, map.width());
        runs([&](int y) { return map.pixel(middle, y); }, map.height());
        EXPECT_EQ(map.pixel(0, middle), GridSilver) << "the map begins with a line";
        EXPECT_EQ(map.pixel(map.width() - 1, middle), GridSilver) << "and ends with one";
    }
}

// Back at the normal size nothing is left of the other steps, dialogs over
// the map included.
TEST_F(Zoom, BackAtTheNormalSizeTheWindowIsAsItWas) {
    for (QTimer* t : window->findChildren<QTimer*>()) t->stop();
    Menu(C::MNew);
    OpenTheDialogOfAField();
    Move(C::imHoom);
    const auto picture = [&] {
        QApplication::processEvents();
        return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    const QImage before = picture();
    for (const int step : ZoomSteps) window->SetZoom(step);
    window->SetZoom(NormalZoom);
    EXPECT_TRUE(picture() == before);
}

// ---- the commands

TEST_F(Zoom, TheCommandsStepThroughTheSizesTheScreenHasRoomFor) {
    QAction* in = window->extraAction(Extra::ZoomIn);
    QAction* out = window->extraAction(Extra::ZoomOut);
    QAction* normal = window->extraAction(Extra::ZoomReset);
    const auto offered = [&] {
        window->extraMenu(Extra::View)->aboutToShow();  // as when the menu opens
        return std::array<bool, 3>{in->isEnabled(), out->isEnabled(), normal->isEnabled()};
    };
    window->SetAvailableArea(QSize(4000, 3000));
    EXPECT_EQ(offered(), (std::array{true, false, false}));
    std::vector<int> seen;
    for (int i = 0; i < 8; ++i) {
        in->trigger();
        seen.push_back(window->zoom());
    }
    EXPECT_EQ(seen, (std::vector<int>{125, 150, 175, 200, 250, 300, 300, 300}));
    EXPECT_EQ(offered(), (std::array{false, true, true}));
    out->trigger();
    EXPECT_EQ(window->zoom(), 250);
    normal->trigger();
    EXPECT_EQ(window->zoom(), 100);
    EXPECT_EQ(offered(), (std::array{true, false, false}));

    // On a smaller screen the window grows only as far as it fits.
    window->SetAvailableArea(QSize(1300, 1000));
    for (int i = 0; i < 4; ++i) in->trigger();
    EXPECT_EQ(window->zoom(), 150);
    EXPECT_EQ(offered(), (std::array{false, true, true}));
    EXPECT_LE(window->frameGeometry().height(), 1000);
}

TEST_F(Zoom, KeysChangeTheSize) {
    window->SetAvailableArea(QSize(4000, 3000));
    struct Case {
        QKeyCombination Keys;
        int Then;
    };
    const Case cases[] = {
        {Qt::CTRL | Qt::Key_Plus, 125}, {Qt::CTRL | Qt::Key_Equal, 150}, {Qt::CTRL | Qt::Key_Minus, 125},
        {Qt::CTRL | Qt::Key_Equal, 150}, {Qt::CTRL | Qt::Key_0, 100},     {Qt::CTRL | Qt::Key_Minus, 100},
    };
    Menu(C::MNew);
    Click(C::imHoom);  // keys zoom while a building waits for its square
    for (const Case& c : cases) {
        Press(c.Keys);
        EXPECT_EQ(window->zoom(), c.Then) << QKeySequence(c.Keys).toString().toStdString();
    }
    EXPECT_TRUE(g().I.BuildPending);
}

// ---- remembered

class RememberedZoom : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("tervania.settings"));

    std::unique_ptr<MainWindow> Start() { return std::make_unique<MainWindow>(1u, std::make_unique<ScriptedDialogs>(), Preferences::InFile(file)); }
};

TEST_F(RememberedZoom, TheChosenStepIsShownAtTheNextStartWhereItFits) {
    {
        auto first = Start();
        first->SetZoom(250);
    }
    struct Case {
        QSize Screen;
        int Shown;
    };
    const Case cases[] = {{QSize(3840, 2160), 250}, {QSize(2560, 1400), 200}, {QSize(1300, 1000), 150}, {QSize(800, 600), 100}};
    for (const Case& c : cases) {
        auto next = Start();
        next->SetAvailableArea(c.Screen);
        next->RestoreZoom();
        EXPECT_EQ(next->zoom(), c.Shown) << c.Screen.width() << "x" << c.Screen.height();
        EXPECT_EQ(next->centralWidget()->size(), DesignRect(LayoutOf(C::FTervaniy), c.Shown).size());
    }
    EXPECT_EQ(Preferences::InFile(file)->Zoom(), 250) << "a smaller screen leaves the choice as it was";

    // At start the window fits its own screen (the offscreen screen is 800 by 800).
    EXPECT_EQ(Start()->zoom(), 100);
    QFile nonsense(file);
    ASSERT_TRUE(nonsense.open(QIODevice::WriteOnly | QIODevice::Truncate));
    nonsense.write("tervania-settings 1\nzoom=огромный\n");
    nonsense.close();
    EXPECT_EQ(Preferences::InFile(file)->Zoom(), 100) << "nonsense in the file";
}

// The player's own settings live in the desktop's configuration folder
// (here the tests' own, see main.cpp).
TEST_F(RememberedZoom, ThePlayersSettingsAreInTheDesktopsConfigurationFolder) {
    const QString conf = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/tervania/tervania.settings");
    ASSERT_FALSE(qEnvironmentVariable("XDG_CONFIG_HOME").isEmpty());
    Preferences::User()->SetZoom(175);
    QFile written(conf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << conf.toStdString();
    EXPECT_TRUE(written.readAll().contains("zoom=175"));
    EXPECT_EQ(Preferences::User()->Zoom(), 175);
    QFile::remove(conf);
}

}  // namespace
}  // namespace tv::ui::test
