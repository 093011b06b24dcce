// The window at its normal size, pixel for pixel: the client area in a few
// telling states is compared with pictures taken from the design, so that no
// change beside it (zoom, added menus and windows) moves a single pixel.
//
// To take the pictures again after a deliberate change of the look:
//   TERVANIA_UPDATE_PIXELS=1 build/tests/tervania_ui_tests --gtest_filter='Pixels.*'
// and commit them with a message that says why the look changed.
#include <QDir>
#include <QImage>
#include <QTimer>
#include <cstdlib>

#include "ui/window_fixture.h"

namespace tv::ui::test {
namespace {

using C = ControlId;

const QString ReferenceFolder = QStringLiteral(TERVANIA_SOURCE_DIR "/tests/ui/reference");

class Pixels : public WindowTest {
protected:
    void SetUp() override {
        // The suns stand still on their first frame.
        for (QTimer* t : window->findChildren<QTimer*>()) t->stop();
    }

    QImage ClientArea() {
        QApplication::processEvents();
        return window->centralWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Compares the client area with the picture `name`, or takes the picture.
    void ExpectLooksLike(const char* name) {
        const QImage now = ClientArea();
        const QString file = ReferenceFolder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
        if (std::getenv("TERVANIA_UPDATE_PIXELS")) {
            QDir().mkpath(ReferenceFolder);
            ASSERT_TRUE(now.save(file));
            return;
        }
        const QImage want = QImage(file).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(want.isNull()) << "no picture " << file.toStdString();
        ASSERT_EQ(now.size(), want.size()) << name;
        int differ = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < now.height(); ++y)
            for (int x = 0; x < now.width(); ++x)
                if (now.pixel(x, y) != want.pixel(x, y) && differ++ == 0) first = QPoint(x, y);
        if (differ) {
            // Beside the build's other outputs, named by the test, so that
            // two runs at once (two builds, two worktrees) never overwrite
            // each other's pictures.
            const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
            const QString folder = QStringLiteral(TERVANIA_BINARY_DIR "/pixels");
            QDir().mkpath(folder);
            const QString seen = folder + QLatin1Char('/') + QLatin1String(test->test_suite_name()) +
                                 QLatin1Char('.') + QLatin1String(test->name()) + QStringLiteral("-seen.png");
            now.save(seen);
            ADD_FAILURE() << name << ": " << differ << " pixels differ, the first at (" << first.x() << ", "
                          << first.y() << "); the window as it looks now is in " << seen.toStdString();
        }
    }

    void ClickSquare(int x, int y) {
        const QPoint centre(x * CellPitch + 16, y * CellPitch + 16);
        Move(C::imPole, centre);
        Click(C::imPole, centre);
    }
};

TEST_F(Pixels, AtStartUp) { ExpectLooksLike("start"); }

TEST_F(Pixels, InAGameWithTheBuildingDialogOpen) {
    Menu(C::MNew);
    // A field on the first empty square of the top row, staffed, and its dialog.
    int x = 0;
    while (g().S.Map[x][0].Type != ctEmpty) ++x;
    Click(C::imPol);
    ClickSquare(x, 0);
    ClickSquare(x, 0);
    Click(C::BPlus);
    Click(C::BPlus);
    Move(C::imHoom);
    ExpectLooksLike("building-dialog");
}

TEST_F(Pixels, WithTheCensusTheTradeChoiceAndTheHelp) {
    Menu(C::MNew);
    Click(C::BHod);
    Click(C::BPerepis);
    Click(C::LLesorub);
    Click(C::Button2);
    Show(g().Scr, C::Panel9, true);  // the trade choice, shown as retraining shows it
    Menu(C::NHelp);
    Move(C::LSchet);
    ExpectLooksLike("census-help");
}

}  // namespace
}  // namespace tv::ui::test
