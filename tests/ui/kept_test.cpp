// The kept settlements on the desktop: "Продолжить" and the list's window
// ("Игра" → "Сохраненные поселения…"), played through the menu as a player
// does, with the settlements kept in a folder of the test's own. With
// TERVANIA_SETTLEMENTS_SCREENSHOT set to a file name, the list's window is
// saved there as a picture (the README's is made so).
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <cstdlib>

#include "persist/keptgames.h"
#include "persist/savefile.h"
#include "rules/keepingtexts.h"
#include "ui/settlementswindow.h"
#include "ui/window_fixture.h"

namespace tv::ui::test {
namespace {

using C = ControlId;

// Drives real main windows through menu actions and button clicks and checks which settlements end
// up in one shared temporary folder, which can be reopened, and which are locked. Start builds a
// window on that folder with a scripted clock; the helpers then play years, open the list and read
// its rows. The windows of a test share the folder and the clock, so a second window sees what the
// first one kept, and later keeps get later times. Tests compare serialized game states, so a
// reopened game must match byte for byte.
class KeptSettlements : public ::testing::Test {
protected:
    KeptSettlements() { window = Start(dialogs); }

    // Hands the dialogs to the window, which owns them; `answers` is a plain pointer, good only
    // while that window lives. It is taken before the move, which empties `scripted`.
    std::unique_ptr<MainWindow> Start(ScriptedDialogs*& answers) {
        auto scripted = std::make_unique<ScriptedDialogs>();
        answers = scripted.get();
        auto w = std::make_unique<MainWindow>(1u, std::move(scripted));
        // Every reading moves the shared time on by an hour, so no two keeps tie and the order of
        // the list is fixed.
        w->game().Clock = [this] { return now += 3600 * 1000; };  // an hour between two keeps
        w->KeepSettlementsIn(folder);
        w->show();
        return w;
    }

    Game& g() { return window->game(); }
    void Menu(MainWindow& w, ControlId item) { w.menuAction(item)->trigger(); }
    // Qt ignores a click on a disabled button, so a game that cannot go on would simply end with
    // fewer than n years.
    void Years(MainWindow& w, int n) {
        for (int i = 0; i < n; ++i) static_cast<QPushButton*>(w.control(C::BHod))->click();
    }
    // "Продолжить" as the game menu shows it when it opens.
    QAction* Continue(MainWindow& w) {
        // The action's state is brought up to date by this signal, so tests call Continue again
        // after each change instead of holding on to the action.
        emit w.menuAction(C::N1)->menu()->aboutToShow();
        return w.extraAction(Extra::Continue);
    }
    SettlementsWindow* List(MainWindow& w) {
        w.extraAction(Extra::Settlements)->trigger();
        return SettlementsWindowOf(w);
    }
    // Gives -1 for a settlement that is not listed. Row needs a real row, since it dereferences
    // each cell.
    static int RowOf(SettlementsWindow* list, const SettlementId& id) {
        for (size_t r = 0; r < list->rows().size(); ++r)
            if (list->rows()[r].Id == id) return int(r);
        return -1;
    }
    QStringList Row(SettlementsWindow* list, int row) {
        QStringList cells;
        for (int c = 0; c < list->table()->columnCount(); ++c) cells << list->table()->item(row, c)->text();
        return cells;
    }

    // The order of the members matters: `folder` is built from `dir`, and `window`, declared last,
    // is destroyed first, while the folder and the clock it uses still exist.
    QTemporaryDir dir;
    std::string folder = dir.filePath(QStringLiteral("data/settlements")).toStdString();
    int64_t now = 1718000000000;
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<MainWindow> window;
};

TEST_F(KeptSettlements, ContinueReopensTheLastSettlementAfterAMistakenNewGame) {
    EXPECT_FALSE(Continue(*window)->isEnabled()) << "nothing kept yet";
    Menu(*window, C::MNew);
    Years(*window, 2);
    const std::vector<uint8_t> played = SerializeGame(g().S);
    const SettlementId id = g().Settlement;
    EXPECT_FALSE(Continue(*window)->isEnabled()) << "the last settlement is the one in play";

    Menu(*window, C::MNew);  // by mistake
    ASSERT_TRUE(Continue(*window)->isEnabled());
    Continue(*window)->trigger();
    EXPECT_EQ(SerializeGame(g().S), played);
    EXPECT_EQ(g().Settlement, id);
    EXPECT_EQ(static_cast<QLabel*>(window->control(C::LGod))->text(), QStringLiteral("ГОД: 2"));
    EXPECT_EQ(g().Chron.Size(), 3u) << "its chronicle came back with it";
    EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(KeptSettlements, ClosingTheWindowKeepsTheGameInPlay) {
    Menu(*window, C::MNew);
    Years(*window, 1);
    ASSERT_TRUE(static_cast<QPushButton*>(window->control(C::BPerepis))->isEnabled());
    static_cast<QPushButton*>(window->control(C::BPerepis))->click();  // the census opened: nothing kept for it
    const SettlementId id = g().Settlement;
    // Makes the state differ from the one at the turn of the year, so the comparison at the end
    // passes only if closing kept the game.
    g().S.C.Food += 1;  // something done within the year
    // These are the serialized bytes; the name hides the fixture's clock value for the rest of
    // this test.
    const std::vector<uint8_t> now = SerializeGame(g().S);
    window->close();
    // From here until Start assigns a new window, g() has nothing to dereference and `dialogs`
    // points to a destroyed object.
    window.reset();

    window = Start(dialogs);
    Continue(*window)->trigger();
    EXPECT_EQ(g().Settlement, id);
    EXPECT_EQ(SerializeGame(g().S), now);
}

TEST_F(KeptSettlements, TheListOpensOrDeletesAnySettlement) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    // Filled in order of play, while the list runs the other way: years 12, 3, 25, 7 appear as
    // rows 7, 25, 3, 12, so ids[0] is in the last row.
    std::vector<SettlementId> ids;
    for (const int years : {12, 3, 25, 7}) {
        Menu(*window, C::MNew);
        Years(*window, years);
        ids.push_back(g().Settlement);
    }
    // With a fresh game in play, none of the four is locked as the current one. It has no year
    // played and is not listed, hence four rows.
    Menu(*window, C::MNew);
    SettlementsWindow* list = List(*window);
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->windowTitle(), QString::fromUtf8(kept_text::Title));
    ASSERT_EQ(list->table()->rowCount(), 4);
    EXPECT_EQ(Row(list, 0)[0], QStringLiteral("7")) << "the most recently played first";
    EXPECT_EQ(Row(list, 3)[0], QStringLiteral("12"));
    // `now` is still the time of the last keep only if neither the new game nor opening the list
    // has read the clock.
    EXPECT_EQ(Row(list, 0)[3], QString::fromStdString(PlayedAt(now)));
    EXPECT_EQ(list->note()->text(), QString::fromStdString(KeptSettlementsList(g()).Note));

    // Deleting asks first; "Отмена" keeps it.
    QStringList asked;
    bool answer = false;
    // `answer` is captured by reference, so setting it to true later changes the reply without a
    // new callback.
    list->SetConfirm([&](QWidget*, const QString& question) {
        asked << question;
        return answer;
    });
    list->table()->selectRow(1);
    list->deleteButton()->click();
    EXPECT_EQ(list->table()->rowCount(), 4);
    answer = true;
    // The row is not selected again: the selection has to survive the refused deletion.
    list->deleteButton()->click();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_TRUE(asked[0].startsWith(QStringLiteral("Удалить поселение 25 года")));
    EXPECT_EQ(list->table()->rowCount(), 3);
    EXPECT_EQ(ListKept(folder).size(), 3u);

    // Opening one: the game takes it and the list goes.
    list->table()->selectRow(2);
    // With 25 gone the rows are 7, 3, 12, so row 2 is ids[0].
    ASSERT_TRUE(list->openButton()->isEnabled());
    list->openButton()->click();
    EXPECT_EQ(g().Settlement, ids[0]);
    EXPECT_EQ(g().S.C.Year, 12);
    EXPECT_FALSE(list->isVisible());
    // The result is dropped and `list` is used further, which relies on the window showing the
    // same list object again.
    List(*window);
    const int here = RowOf(list, ids[0]);
    ASSERT_EQ(here, 2) << "opened, not yet played: it keeps its place";
    list->table()->selectRow(here);
    EXPECT_EQ(Row(list, here)[4], QString::fromUtf8(kept_text::Here));
    EXPECT_FALSE(list->openButton()->isEnabled()) << "the settlement in play";
    EXPECT_FALSE(list->deleteButton()->isEnabled());
    if (const char* file = std::getenv("TERVANIA_SETTLEMENTS_SCREENSHOT")) {
        list->table()->selectRow(1);
        QApplication::processEvents();
        ASSERT_TRUE(list->grab().save(QString::fromLocal8Bit(file)));
    }
}

TEST_F(KeptSettlements, TwoWindowsAtOnceKeepTheirOwn) {
    Menu(*window, C::MNew);
    Years(*window, 2);
    const SettlementId first = g().Settlement;
    // A pointer of its own, so that `dialogs` goes on naming the first window's answers.
    ScriptedDialogs* otherDialogs = nullptr;
    auto other = Start(otherDialogs);
    EXPECT_FALSE(Continue(*other)->isEnabled()) << "the only one is in play in the first window";
    Menu(*other, C::MNew);
    Years(*other, 1);
    SettlementsWindow* list = List(*other);
    ASSERT_EQ(list->table()->rowCount(), 2);
    EXPECT_EQ(Row(list, RowOf(list, first))[4], QString::fromUtf8(kept_text::Elsewhere));
    list->table()->selectRow(RowOf(list, first));
    EXPECT_FALSE(list->openButton()->isEnabled());
    EXPECT_FALSE(list->deleteButton()->isEnabled());
    Years(*window, 1);
    EXPECT_EQ(ListKept(folder).size(), 2u) << "each its own slot";

    window->close();
    window.reset();
    // The list is read again after the first window has gone. Its extra year made `first` the
    // latest played, moving it from row 1 to row 0, so the row is looked up anew.
    list->Refresh();
    list->table()->selectRow(RowOf(list, first));
    EXPECT_TRUE(list->openButton()->isEnabled()) << "its window closed, it is free";
}

}  // namespace
}  // namespace tv::ui::test
