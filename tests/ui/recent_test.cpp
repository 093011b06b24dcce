// "Игра" → "Недавние игры": the last eight games saved or opened, newest
// first, each once, kept with the settings; choosing one opens it as
// "Открыть" would.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include "ui/mapcanvas.h"
#include "ui/window_fixture.h"

namespace tv::ui::test {
namespace {

using C = ControlId;

// Each test drives a real window whose dialogs are scripted: a helper sets the answer, triggers
// the menu command, and the test then reads the list from the menu itself. The settings file and
// the saved games share one temporary folder, so windows started by the same test share one list.
// Members are destroyed in reverse order, so the window goes before the folder that holds its
// settings.
class RecentGames : public ::testing::Test {
protected:
    RecentGames() { window = Start(dialogs); }

    // The window owns the scripted dialogs; `answers` only points at them and is dangling once
    // that window is gone. The pointer has to be taken before the move, which empties `scripted`.
    std::unique_ptr<MainWindow> Start(ScriptedDialogs*& answers) {
        auto scripted = std::make_unique<ScriptedDialogs>();
        answers = scripted.get();
        auto w = std::make_unique<MainWindow>(1u, std::move(scripted), Preferences::InFile(dir.filePath(QStringLiteral("tervania.settings"))));
        w->show();
        return w;
    }

    QString Path(const QString& name) const { return dir.filePath(name); }
    Game& g() { return window->game(); }

    // The answer must be in place before the trigger, since the command asks for its file while it
    // runs. The path is encoded as Qt encodes file names, so names beyond ASCII reach the disk
    // correctly.
    void Command(ControlId item, const QString& file) {
        dialogs->files = {QFile::encodeName(Path(file)).toStdString()};
        window->menuAction(item)->trigger();
    }
    void Save(const QString& file) { Command(C::MSave, file); }
    void Open(const QString& file) { Command(C::MOpen, file); }

    QMenu* Menu() { return window->extraMenu(Extra::RecentGames); }
    // The entries as the menu shows them, when the game menu opens.
    QStringList Listed(MainWindow& w) {
        // The signal is emitted by hand, so whatever the window does when the game menu opens
        // happens without a menu popping up.
        emit w.menuAction(C::N1)->menu()->aboutToShow();
        QStringList names;
        for (const QAction* a : w.extraMenu(Extra::RecentGames)->actions()) names << a->text();
        return names;
    }
    QStringList Listed() { return Listed(*window); }
    // Compares with the text in the menu, where an "&" of the file name is doubled. The list is
    // refreshed first, and the method returns with the trigger, so no action is touched after a
    // command that may change the menu.
    void Choose(const QString& name) {
        Listed();
        for (QAction* a : Menu()->actions())
            if (a->text() == name) return a->trigger();
        ADD_FAILURE() << "no entry " << name.toStdString();
    }

    QTemporaryDir dir;
    ScriptedDialogs* dialogs = nullptr;
    std::unique_ptr<MainWindow> window;
};

QStringList Names(std::initializer_list<const char*> names) {
    QStringList list;
    for (const char* n : names) list << QString::fromUtf8(n);
    return list;
}

TEST_F(RecentGames, ListTheGamesSavedOrOpenedNewestFirstEachOnce) {
    EXPECT_TRUE(Listed().isEmpty());
    EXPECT_FALSE(Menu()->menuAction()->isEnabled()) << "greyed while there are none";
    window->menuAction(C::MNew)->trigger();
    // This file exists but holds no game, while "missing.tvn" below does not exist: opening has to
    // fail in both ways without changing the list.
    QFile bad(Path(QStringLiteral("bad.tvn")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a game");
    bad.close();

    struct Step {
        std::function<void()> Act;
        QStringList Then;
    };
    // The steps build on each other, so their order matters. The failed save, the two failed
    // openings and the cancelled dialog leave b, a as they were. Saving 1 to 7 then makes nine
    // names, and a, the oldest, drops out to leave eight; opening 3 only moves it to the top, so
    // nothing more is lost.
    const Step steps[] = {
        {[&] { Save(QStringLiteral("a.tvn")); }, Names({"a.tvn"})},
        {[&] { Save(QStringLiteral("b.tvn")); }, Names({"b.tvn", "a.tvn"})},
        {[&] { Open(QStringLiteral("a.tvn")); }, Names({"a.tvn", "b.tvn"})},
        {[&] { Save(QStringLiteral("b.tvn")); }, Names({"b.tvn", "a.tvn"})},
        {[&] { Save(QStringLiteral("no/such/folder.tvn")); }, Names({"b.tvn", "a.tvn"})},
        {[&] { Open(QStringLiteral("missing.tvn")); }, Names({"b.tvn", "a.tvn"})},
        {[&] { Open(QStringLiteral("bad.tvn")); }, Names({"b.tvn", "a.tvn"})},
        {[&] { dialogs->files = {std::nullopt}, window->menuAction(C::MOpen)->trigger(); }, Names({"b.tvn", "a.tvn"})},
        {[&] { for (char c = '1'; c <= '7'; ++c) Save(QString(QLatin1Char(c)) + QStringLiteral(".tvn")); },
         Names({"7.tvn", "6.tvn", "5.tvn", "4.tvn", "3.tvn", "2.tvn", "1.tvn", "b.tvn"})},
        {[&] { Open(QStringLiteral("3.tvn")); }, Names({"3.tvn", "7.tvn", "6.tvn", "5.tvn", "4.tvn", "2.tvn", "1.tvn", "b.tvn"})},
    };
    for (const Step& step : steps) {
        step.Act();
        EXPECT_EQ(Listed(), step.Then);
    }
    EXPECT_TRUE(Menu()->menuAction()->isEnabled());
    for (const QAction* a : Menu()->actions()) EXPECT_EQ(a->toolTip(), QDir::toNativeSeparators(dir.path())) << "the folder";
    // A QMenu does not show its actions' tool tips by default, so setting the folder as the tip
    // would not be enough.
    EXPECT_TRUE(Menu()->toolTipsVisible());
}

TEST_F(RecentGames, ChoosingOneOpensItAsOpenWould) {
    window->menuAction(C::MNew)->trigger();
    Save(QStringLiteral("a.tvn"));
    Save(QStringLiteral("b.tvn"));
    // Both files hold this same landscape; it is what opening either one must bring back.
    const std::vector<int32_t> saved = SquareTypes(g());
    window->menuAction(C::MNew)->trigger();  // another landscape
    // Were the new landscape equal to the saved one, the comparison after opening would prove
    // nothing.
    ASSERT_NE(SquareTypes(g()), saved);
    // Counted here because the two saves may already have left messages; only what is added from
    // now on matters.
    const size_t messages = dialogs->messages.size();

    Choose(QStringLiteral("a.tvn"));
    EXPECT_EQ(dialogs->messages.size(), messages) << "success says nothing";
    // The two requests are those of the two saves.
    EXPECT_TRUE(dialogs->asked.size() == 2) << "no file dialog";
    EXPECT_EQ(SquareTypes(g()), saved);
    // Checks the map widget as well as the game behind it. The saved types run column by column:
    // square (2, 3) is at 2 * MapSize + 3.
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) ASSERT_EQ(window->map()->square(x, y), saved[x * MapSize + y]);
    EXPECT_EQ(Listed(), Names({"a.tvn", "b.tvn"}));

    // Refused while a building waits for its square, and the list stays.
    window->Handle(C::imHoom, EventKind::Click);
    ASSERT_TRUE(g().I.BuildPending);
    Choose(QStringLiteral("b.tvn"));
    ASSERT_EQ(dialogs->messages.size(), messages + 1);
    EXPECT_EQ(dialogs->messages.back(), QStringLiteral("Сейчас Вы не можете открыть игру!"));
    EXPECT_TRUE(g().I.BuildPending);
    // Had the refused choice counted as an opening, b would now stand first.
    EXPECT_EQ(Listed(), Names({"a.tvn", "b.tvn"}));
}

TEST_F(RecentGames, AGameWhoseFileIsGoneLeavesTheListWithAMessage) {
    window->menuAction(C::MNew)->trigger();
    Save(QStringLiteral("a.tvn"));
    Save(QStringLiteral("b.tvn"));
    // Removed behind the window's back, so the entry is still listed and its loss shows only when
    // it is chosen.
    ASSERT_TRUE(QFile::remove(Path(QStringLiteral("b.tvn"))));
    window->menuAction(C::MNew)->trigger();
    const std::vector<int32_t> playing = SquareTypes(g());
    Choose(QStringLiteral("b.tvn"));
    EXPECT_EQ(dialogs->messages.back(),
              QStringLiteral("Файл «b.tvn» не найден: его переместили или удалили. Игра убрана из списка недавних игр."));
    EXPECT_EQ(Listed(), Names({"a.tvn"}));
    EXPECT_EQ(SquareTypes(g()), playing) << "the game goes on";
}

// The list is kept with the settings: the next start shows it, and so does
// another copy of the game running meanwhile.
TEST_F(RecentGames, AreKeptForTheNextStartAndSeenByAnotherRunningCopy) {
    window->menuAction(C::MNew)->trigger();
    const QString odd = QStringLiteral("Игра № 1, & друзья.tvn");  // a comma for the settings file, & for the menu
    Save(odd);
    ScriptedDialogs* otherDialogs = nullptr;
    // A second window in the same process stands in for the other copy: it has its own game and
    // dialogs and shares only the settings file.
    auto other = Start(otherDialogs);
    // A single "&" in a menu text would mark the next character as a shortcut, so a literal one
    // has to be written twice.
    EXPECT_EQ(Listed(*other), QStringList{QStringLiteral("Игра № 1, && друзья.tvn")});

    Save(QStringLiteral("новая.tvn"));
    EXPECT_EQ(Listed(*other), (QStringList{QStringLiteral("новая.tvn"), QStringLiteral("Игра № 1, && друзья.tvn")}));
    // The last entry is the older save, the one with the odd name. It is opened through the other
    // copy, whose menu was refreshed by the check just above.
    other->extraMenu(Extra::RecentGames)->actions().back()->trigger();
    EXPECT_TRUE(otherDialogs->messages.empty());
    // Both files were saved from the first window's game, which has not changed since, so the maps
    // must agree.
    EXPECT_EQ(SquareTypes(other->game()), SquareTypes(g()));
    EXPECT_EQ(window->RecentGames().front(), QFile::encodeName(Path(odd)).toStdString())
        << "opened in the other copy, now on top for both";
}

}  // namespace
}  // namespace tv::ui::test
