// Keys for the menu commands: each runs its command exactly as the menu does,
// so it is refused or ignored exactly when the command is.
#include <QAction>
#include <QHelpEvent>
#include <QKeySequence>
#include <QMenuBar>
#include <QToolTip>
#include <QPushButton>
#include <QTemporaryDir>

#include "persist/savefile.h"
#include "screen/controlnames.h"
#include "ui/mapcanvas.h"
#include "ui/window_fixture.h"

namespace tv::ui::test {
namespace {

using C = ControlId;

struct KeyCase {
    QKeyCombination Keys;
    ControlId Item;
};
const KeyCase Keys[] = {
    {Qt::CTRL | Qt::Key_S, C::MSave},
    {Qt::CTRL | Qt::Key_O, C::MOpen},
    {QKeyCombination(Qt::Key_F1), C::NHelp},
};

class MenuKeys : public WindowTest {
protected:
    // What each command leads to: a file dialog asked for, or the help shown.
    bool Answered(ControlId item) {
        switch (item) {
            case C::MSave: return dialogs->asked == std::vector<FileRequest>{FileRequest::Save};
            case C::MOpen: return dialogs->asked == std::vector<FileRequest>{FileRequest::Open};
            default: return !W(C::PHelp)->isHidden();
        }
    }
    void Forget() {
        dialogs->asked.clear();
        Show(g().Scr, C::PHelp, false);
        Move(C::LSchet);  // any event renders
    }
};

TEST_F(MenuKeys, EachKeyRunsItsCommandAndTheMenuShowsIt) {
    Menu(C::MNew);
    for (const KeyCase& k : Keys) {
        SCOPED_TRACE(ControlName(k.Item));
        Forget();
        Press(k.Keys);
        EXPECT_TRUE(Answered(k.Item));
        // The same with the information memo holding the keyboard, as after
        // the player clicked into it to scroll.
        W(C::MText)->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), W(C::MText));
        Forget();
        Press(k.Keys);
        EXPECT_TRUE(Answered(k.Item)) << "with the memo focused";
        window->setFocus();
        QAction* action = window->menuAction(k.Item);
        EXPECT_EQ(action->shortcut(), QKeySequence(k.Keys)) << "a menu shows its items' keys beside them";
        EXPECT_TRUE(action->toolTip().contains(QKeySequence(k.Keys).toString(QKeySequence::NativeText)));
    }
    EXPECT_TRUE(window->menuAction(C::MNew)->shortcut().isEmpty()) << "a new game throws the old one away unasked";

    // "Помощь" lies on the bar itself, where no key is written: the pointer
    // resting on it shows the key.
    QMenuBar* bar = window->menuBar();
    const QPoint onHelp = bar->actionGeometry(window->menuAction(C::NHelp)).center();
    QHelpEvent rest(QEvent::ToolTip, onHelp, bar->mapToGlobal(onHelp));
    QApplication::sendEvent(bar, &rest);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Помощь (F1)"));
    QToolTip::hideText();
}

// The game refuses to open over a chosen building; the key gets the same answer.
TEST_F(MenuKeys, OpeningByKeyIsRefusedWhereTheMenuIs) {
    Menu(C::MNew);
    Click(C::imHoom);
    ASSERT_TRUE(g().I.BuildPending);
    Press(Qt::CTRL | Qt::Key_O);
    EXPECT_TRUE(dialogs->asked.empty());
    ASSERT_EQ(dialogs->messages.size(), 1u);
    EXPECT_EQ(dialogs->messages[0], QStringLiteral("Сейчас Вы не можете открыть игру!"));
}

// Choosing a new trade locks saving and opening, not the help.
TEST_F(MenuKeys, KeysAreDeadWhileTheirMenuItemsAreDisabled) {
    Menu(C::MNew);
    int x = 0;
    while (g().S.Map[x][0].Type != ctEmpty) ++x;
    Click(C::imSchkola);
    Click(C::imPole, SquareRect(x, 0).center());
    ASSERT_EQ(g().S.Map[x][0].Type, ctSchool);
    Click(C::BPerepis);
    static_cast<QPushButton*>(W(C::BPereuchit))->click();
    ASSERT_FALSE(W(C::Panel9)->isHidden()) << "the first settler of a new game is an idle adult";

    for (const KeyCase& k : Keys) {
        SCOPED_TRACE(ControlName(k.Item));
        Forget();
        Press(k.Keys);
        EXPECT_EQ(Answered(k.Item), k.Item == C::NHelp);
    }
    static_cast<QPushButton*>(W(C::Button3))->click();
    static_cast<QPushButton*>(W(C::BitBtn1))->click();  // the census closed, so a game may be opened
    for (const KeyCase& k : Keys) {
        SCOPED_TRACE(ControlName(k.Item));
        Forget();
        Press(k.Keys);
        EXPECT_TRUE(Answered(k.Item)) << "live again once the trade is chosen";
    }
}

// A message box takes all input while it waits, keys included.
TEST_F(MenuKeys, KeysAreIgnoredWhileAMessageBoxWaits) {
    QTemporaryDir dir;
    Menu(C::MNew);
    dialogs->files = {dir.filePath(QStringLiteral("a.tvn")).toStdString()};
    dialogs->whileMessageShown = [&] {
        dialogs->whileMessageShown = nullptr;
        for (const KeyCase& k : Keys) Press(k.Keys);
    };
    Press(Qt::CTRL | Qt::Key_S);
    EXPECT_EQ(dialogs->asked, std::vector<FileRequest>{FileRequest::Save});
    EXPECT_EQ(dialogs->messages, std::vector<QString>{QStringLiteral("Игра удачно сохранена! :)")});
    EXPECT_TRUE(W(C::PHelp)->isHidden());
    EXPECT_EQ(g().Scr.File, FileRequest::None);
}

// Esc puts the help away as its "Понятно!" does, and nothing else: a
// building waiting for its square keeps waiting, every other control and
// the game stay as they were.
TEST_F(MenuKeys, EscapePutsTheHelpAwayAndNothingElse) {
    Menu(C::MNew);
    Click(C::imHoom);
    const auto unchangedBut = [&](const Game& before, ControlId help) {
        EXPECT_EQ(SerializeGame(g().S), SerializeGame(before.S));
        EXPECT_TRUE(g().I.BuildPending);
        EXPECT_EQ(g().Scr.Memo, before.Scr.Memo);
        for (int i = 0; i < ControlCount; ++i) {
            const ControlId c = static_cast<ControlId>(i);
            if (c == help) continue;
            EXPECT_EQ(g().Scr[c].Text, before.Scr[c].Text) << ControlName(c);
            EXPECT_EQ(g().Scr[c].Visible, before.Scr[c].Visible) << ControlName(c);
            EXPECT_EQ(g().Scr[c].Enabled, before.Scr[c].Enabled) << ControlName(c);
        }
    };
    Game before = g();
    Press(QKeyCombination(Qt::Key_Escape));
    unchangedBut(before, C::Count);

    Menu(C::NHelp);
    ASSERT_FALSE(W(C::PHelp)->isHidden());
    before = g();
    Press(QKeyCombination(Qt::Key_Escape));
    EXPECT_TRUE(W(C::PHelp)->isHidden());
    unchangedBut(before, C::PHelp);
}

TEST_F(WindowTest, TheWindowNamesItsLauncher) {
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("io.github.tervania.Tervania"));
}

}  // namespace
}  // namespace tv::ui::test
