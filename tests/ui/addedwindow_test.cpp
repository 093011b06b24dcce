// The windows beside the game: opened beside it where the screen has room,
// shown at its zoom step and following every change, closed with Esc and
// Ctrl+W; and the game's own menus and dialogs at its zoom step.
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>
#include <ostream>

#include "ui/addedwindow.h"
#include "ui/window_fixture.h"

inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace tv::ui::test {
namespace {

TEST(AddedWindows, OpenBesideTheGameWhereTheScreenHasRoom) {
    const QRect screen(0, 0, 1920, 1080);
    const QSize wanted(980, 640), least(560, 400), none(0, 0);
    struct Case {
        const char* What;
        QRect Game;
        QSize Wanted, Frame;
        QRect Placed;
    };
    const Case cases[] = {
        {"at the right", QRect(100, 100, 800, 600), wanted, none, QRect(900, 100, 980, 640)},
        {"at the left, the right too narrow", QRect(1000, 100, 800, 600), wanted, none, QRect(20, 100, 980, 640)},
        {"narrower, on the wider side", QRect(300, 100, 800, 600), wanted, none, QRect(1100, 100, 820, 640)},
        {"with the desktop's frame", QRect(100, 100, 800, 600), QSize(1015, 640), QSize(10, 30),
         QRect(900, 100, 1010, 640)},
        {"no lower than the screen", QRect(100, 700, 800, 300), wanted, QSize(0, 30), QRect(900, 410, 980, 640)},
        {"no taller than the screen", QRect(100, 100, 800, 600), QSize(980, 2000), QSize(0, 30),
         QRect(900, 0, 980, 1050)},
        {"over the game where neither side has room", QRect(500, 100, 1000, 600), wanted, none,
         QRect(470, 220, 980, 640)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceBeside(c.Game, c.Wanted, least, screen, c.Frame), c.Placed) << c.What;
}

class AddedWindow : public WindowTest {
protected:
    // A window as one beside the game is made: a size and a least size of
    // its own, texts in a layout.
    std::unique_ptr<QWidget> Make() {
        auto w = std::make_unique<QWidget>(nullptr, Qt::Window);
        auto* layout = new QVBoxLayout(w.get());
        layout->addWidget(new QLabel(QStringLiteral("Строка"), w.get()));
        w->resize(400, 300);
        w->setMinimumSize(200, 100);
        return w;
    }
    static qreal Points(const QWidget* w) { return w->font().pointSizeF(); }
    void ShowActive(QWidget* w) {
        w->show();
        w->activateWindow();
        ASSERT_TRUE(WaitFor([w] { return QApplication::activeWindow() == w; }));
    }
};

TEST_F(AddedWindow, FollowsTheGamesZoomStepByStep) {
    const std::unique_ptr<QWidget> w = Make();
    auto* label = w->findChild<QLabel*>();
    const qreal natural = Points(label);
    TakeAsAddedWindow(w.get());
    ASSERT_EQ(Points(label), natural);

    window->SetZoom(200);
    EXPECT_EQ(Points(label), 2 * natural);
    EXPECT_EQ(w->size(), QSize(800, 600));
    EXPECT_EQ(w->minimumSize(), QSize(400, 200));
    // The player makes it smaller; the next step grows what he made.
    w->resize(500, 300);
    window->SetZoom(150);
    EXPECT_EQ(Points(label), 1.5 * natural);
    EXPECT_EQ(w->size(), QSize(375, 225));
    EXPECT_EQ(w->minimumSize(), QSize(300, 150));

    window->SetZoom(NormalZoom);
    EXPECT_EQ(Points(label), natural);
    EXPECT_EQ(w->font(), QApplication::font(w.get())) << "the desktop's own font again";
    EXPECT_EQ(w->minimumSize(), QSize(200, 100));

    // One made while the game is larger is shown so at once.
    window->SetZoom(175);
    const std::unique_ptr<QWidget> later = Make();
    TakeAsAddedWindow(later.get());
    EXPECT_EQ(Points(later->findChild<QLabel*>()), 1.75 * natural);
    EXPECT_EQ(later->size(), QSize(700, 525));
}

TEST_F(AddedWindow, ClosesWithEscapeAndControlW) {
    const std::unique_ptr<QWidget> w = Make();
    TakeAsAddedWindow(w.get());
    for (const QKeyCombination key : {QKeyCombination(Qt::Key_Escape), Qt::CTRL | Qt::Key_W}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        ShowActive(w.get());
        QTest::keyClick(w->findChild<QLabel*>(), key.key(), key.keyboardModifiers());
        EXPECT_TRUE(w->isHidden());
        EXPECT_TRUE(window->isVisible()) << "the game stays";
    }
    QDialog dialog;
    TakeAsAddedWindow(&dialog);
    ShowActive(&dialog);
    QTest::keyClick(&dialog, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.isHidden());
}

// The menu bar and every menu grow with the client area, and are the
// desktop's own again at the normal size.
TEST_F(AddedWindow, TheMenusFollowTheZoom) {
    QMenuBar* bar = window->menuBar();
    const qreal natural = Points(bar);
    const int height = bar->height();
    const QList<QMenu*> menus = window->findChildren<QMenu*>();
    ASSERT_GE(menus.size(), 3);
    window->SetAvailableArea(QSize(4000, 3000));
    window->SetZoom(300);
    QApplication::processEvents();
    EXPECT_EQ(Points(bar), 3 * natural);
    EXPECT_GT(bar->height(), 2 * height);
    for (QMenu* menu : menus) EXPECT_EQ(Points(menu), 3 * natural) << menu->objectName().toStdString();
    EXPECT_EQ(window->size(), window->centralWidget()->size() + QSize(0, bar->height()));
    window->SetZoom(NormalZoom);
    QApplication::processEvents();
    EXPECT_EQ(bar->font(), QApplication::font(bar));
    EXPECT_EQ(bar->height(), height);
    for (QMenu* menu : menus) EXPECT_EQ(menu->font(), QApplication::font(menu));
}

}  // namespace
}  // namespace tv::ui::test
