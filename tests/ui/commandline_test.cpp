// The program's command line, read as the program reads it, and the window
// started from it: a saved game opened as "Открыть" opens it, the seed that
// makes the same new game every time.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include "language.h"
#include "persist/savefile.h"
#include "screen/controlnames.h"
#include "ui/commandline.h"
#include "ui/window_fixture.h"

namespace tv::ui::test {
namespace {

using C = ControlId;
using Action = CommandLine::Action;

using Args = std::vector<std::string>;

// Each row of the table is parsed by itself and checked field by field. A row that expects Wrong
// is checked only for its complaint, so its Seed, File and Lang are left empty and carry no
// meaning.
TEST(CommandLineText, IsReadAsThePlayerMeantIt) {
    struct Case {
        Args Words;
        Action What;
        std::optional<uint32_t> Seed;
        std::string File;
        const char* Problem;  // a part of the complaint
        // The default lets a row leave the language out; such a row then requires that none was
        // read, since Lang is compared for every row that is not Wrong.
        std::optional<Language> Lang = {};
    };
    // Words count in their order: of two seeds the later wins, and --help hides the --bogus after
    // it, while -x before --help is still a mistake. After a bare -- everything is a file name,
    // even --seed. A seed must fit uint32_t: 4294967295 is taken, 4294967296 is one too many and
    // refused.
    const Case cases[] = {
        {{}, Action::Play, {}, {}, ""},
        {Args({"игра.tvn"}), Action::Play, {}, "игра.tvn", ""},
        {Args({"--seed", "42"}), Action::Play, 42u, {}, ""},
        {Args({"--seed=4294967295", "a.tvn"}), Action::Play, 4294967295u, "a.tvn", ""},
        {Args({"a.tvn", "--seed", "007"}), Action::Play, 7u, "a.tvn", ""},
        {Args({"--seed", "1", "--seed", "2"}), Action::Play, 2u, {}, ""},
        {Args({"--", "--seed"}), Action::Play, {}, "--seed", ""},
        {Args({"-"}), Action::Play, {}, "-", ""},
        {Args({"--help"}), Action::Help, {}, {}, ""},
        {Args({"a.tvn", "--help", "--bogus"}), Action::Help, {}, "a.tvn", ""},
        {Args({"--version"}), Action::Version, {}, {}, ""},
        {Args({"--lang", "en", "a.tvn"}), Action::Play, {}, "a.tvn", "", Language::English},
        {Args({"--lang=ru", "--seed=1"}), Action::Play, 1u, {}, "", Language::Russian},
        {Args({"--lang"}), Action::Wrong, {}, {}, "после --lang нужен язык: ru или en"},
        {Args({"--lang", "de"}), Action::Wrong, {}, {}, "а не «de»"},
        {Args({"--lang=EN"}), Action::Wrong, {}, {}, "а не «EN»"},
        {Args({"--bogus"}), Action::Wrong, {}, {}, "неизвестный параметр «--bogus»"},
        {Args({"-x", "--help"}), Action::Wrong, {}, {}, "неизвестный параметр «-x»"},
        {Args({"--seed"}), Action::Wrong, {}, {}, "после --seed нужно число"},
        {Args({"--seed", "abc"}), Action::Wrong, {}, {}, "а не «abc»"},
        {Args({"--seed", "-1"}), Action::Wrong, {}, {}, "а не «-1»"},
        {Args({"--seed", "4294967296"}), Action::Wrong, {}, {}, "а не «4294967296»"},
        {Args({"--seed", ""}), Action::Wrong, {}, {}, "а не «»"},
        {Args({"--seed=", "a.tvn"}), Action::Wrong, {}, {}, "а не «»"},
        {Args({"a.tvn", "b.tvn"}), Action::Wrong, {}, {}, "только одну игру, а названы «a.tvn» и «b.tvn»"},
        // A file name is the system's bytes, UTF-8 or not.
        {Args({"bad\xFF.tvn"}), Action::Play, {}, "bad\xFF.tvn", ""},
        // Qt's own options, which Qt takes when it starts, are passed over
        // with their values, in either form Qt knows.
        {Args({"-platform", "offscreen", "a.tvn"}), Action::Play, {}, "a.tvn", ""},
        {Args({"--style", "Fusion", "-reverse", "--seed", "3"}), Action::Play, 3u, {}, ""},
        {Args({"-style=Fusion", "--stylesheet=a.qss", "-qmljsdebugger=port:1"}), Action::Play, {}, {}, ""},
        {Args({"-display", ":0", "-name", "x", "-sync", "a.tvn"}), Action::Play, {}, "a.tvn", ""},
        {Args({"a.tvn", "-platform"}), Action::Wrong, {}, {}, "неизвестный параметр «-platform»"},
        {Args({"-bogus", "a.tvn"}), Action::Wrong, {}, {}, "неизвестный параметр «-bogus»"},
        {Args({"--", "-style", "Fusion"}), Action::Wrong, {}, {}, "названы «-style» и «Fusion»"},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& a : c.Words) shown += a + " ";
        // The rows share the same checks, so the trace adds the words of the row to a failure;
        // without it the message would not tell which one failed.
        SCOPED_TRACE(shown);
        const CommandLine line = ParseCommandLine(c.Words);
        EXPECT_EQ(line.What, c.What);
        if (c.What == Action::Wrong) {
            // Only a part of the text is looked for, so a row can name the piece that matters,
            // such as the refused value in its quotes, without repeating the whole sentence.
            EXPECT_NE(line.Problem.Text().find(c.Problem), std::string::npos) << line.Problem.Text();
            continue;
        }
        // These are compared for Help and Version as well: "a.tvn --help --bogus" must still
        // report the file named before --help.
        EXPECT_EQ(line.Seed, c.Seed);
        EXPECT_EQ(line.File, c.File);
        EXPECT_EQ(line.Lang, c.Lang);
    }
}

TEST(CommandLineText, HelpAndVersionGoToTheOutputAndAMistakeToErrorsWithStatus2) {
    const Answer help = AnswerFor(ParseCommandLine(Args({"--help"})));
    EXPECT_TRUE(help.Out.startsWith(QStringLiteral("Использование: tervania [--seed N] [--lang L] [ФАЙЛ.tvn]\n")));
    for (const char* option : {"--seed N", "--lang L", "--help", "--version", "ФАЙЛ.tvn"})
        EXPECT_TRUE(help.Out.contains(QString::fromUtf8(option))) << option;
    EXPECT_TRUE(help.Err.isEmpty());
    EXPECT_EQ(help.Status, 0);

    const Answer version = AnswerFor(ParseCommandLine(Args({"--version"})));
    EXPECT_EQ(version.Out, QStringLiteral("Тервания 2.2\n"));
    EXPECT_EQ(version.Status, 0);

    // A mistake leaves Out empty and puts the complaint, the usage line and the hint in Err, in
    // that order; the text is compared whole, line ends included.
    const Answer wrong = AnswerFor(ParseCommandLine(Args({"--bogus"})));
    EXPECT_TRUE(wrong.Out.isEmpty());
    EXPECT_EQ(wrong.Err, QStringLiteral("tervania: неизвестный параметр «--bogus»\n"
                                        "Использование: tervania [--seed N] [--lang L] [ФАЙЛ.tvn]\n"
                                        "Подробнее: tervania --help\n"));
    EXPECT_EQ(wrong.Status, 2);

    // In English, the complaint is made in English too, whenever it was read.
    const CommandLine bogus = ParseCommandLine(Args({"--lang", "en", "--bogus"}));
    // The order matters: bogus is parsed before this object exists and answered while it lives,
    // which covers a complaint read before the language changes. It must also outlive the help and
    // version checks below, whose words carry no --lang and yet are expected in English.
    const tv::test::InLanguage english(Language::English);
    EXPECT_EQ(AnswerFor(bogus).Err, QStringLiteral("tervania: unknown option “--bogus”\n"
                                                   "Usage: tervania [--seed N] [--lang L] [FILE.tvn]\n"
                                                   "More: tervania --help\n"));
    EXPECT_TRUE(AnswerFor(ParseCommandLine(Args({"--help"}))).Out.contains(QStringLiteral("  --lang L    ")));
    EXPECT_EQ(AnswerFor(ParseCommandLine(Args({"--version"}))).Out, QStringLiteral("Tervania 2.2\n"));

    // No words at all means play, and then there is nothing to print on either stream.
    const Answer play = AnswerFor(ParseCommandLine({}));
    EXPECT_TRUE(play.Out.isEmpty() && play.Err.isEmpty());
}

// ---- the window as the program starts it

class StartedWindow : public ::testing::Test {
protected:
    // Takes the path from words to window: parse, then start with the parsed line, the given clock
    // and scripted dialogs. Starts within one test name the same settings file in dir, so they do
    // not begin from separate preferences.
    std::unique_ptr<MainWindow> Start(const Args& args, uint32_t clock = 1) {
        auto scripted = std::make_unique<ScriptedDialogs>();
        // The pointer is taken before ownership moves into StartWindow. The next Start points
        // dialogs at its own set, so whatever a test needs from the earlier one has to be read or
        // copied first.
        dialogs = scripted.get();
        const CommandLine line = ParseCommandLine(args);
        EXPECT_EQ(line.What, Action::Play);
        return StartWindow(line, clock, std::move(scripted),
                           Preferences::InFile(dir.filePath(QStringLiteral("t.settings"))));
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    // Gives the name in the system's encoding, the form in which a command line word and an entry
    // of the recent games are held.
    std::string Bytes(const char* name) const { return QFile::encodeName(Path(name)).toStdString(); }
    // Returns void because ASSERT_TRUE needs that. A failed open ends only this helper, and the
    // calling test goes on. The file is closed, and its data flushed, when f goes out of scope.
    static void Write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QTemporaryDir dir;
    ScriptedDialogs* dialogs = nullptr;
};

TEST_F(StartedWindow, OpensTheGameNamedAsOpenWould) {
    // This game never meets the window except through the file, so equal squares below mean that
    // the window took its state from the file.
    auto maker = MakeGame(5);
    Dispatch(*maker, C::MNew, EventKind::Click);
    const std::vector<uint8_t> bytes = SerializeGame(maker->S);
    Write(Path("поселение.tvn"), QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size())));

    auto window = Start({Bytes("поселение.tvn")});
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_TRUE(dialogs->asked.empty()) << "no file dialog";
    EXPECT_EQ(SquareTypes(window->game()), SquareTypes(*maker));
    EXPECT_TRUE(window->control(C::BHod)->isEnabled());
    EXPECT_EQ(window->RecentGames(), Args{Bytes("поселение.tvn")});
}

// A name that is not UTF-8 is the file's name all the same: the game opens
// from the command line, and again from "Недавние игры", where it is kept
// as the system's bytes.
TEST_F(StartedWindow, AGameWhoseNameIsNotUtf8OpensAndIsKeptAmongTheRecentGames) {
    auto maker = MakeGame(5);
    Dispatch(*maker, C::MNew, EventKind::Click);
    // The name is joined as bytes, not through Path: QString::fromUtf8 would replace the byte FF,
    // which is not valid in UTF-8, and the file would get another name.
    const std::string name = QFile::encodeName(dir.path()).toStdString() + "/bad\xFF.tvn";
    ASSERT_TRUE(WriteFileAtomically(name, SerializeGame(maker->S)).Ok);

    auto window = Start({name});
    EXPECT_TRUE(dialogs->messages.empty());
    EXPECT_EQ(SquareTypes(window->game()), SquareTypes(*maker));
    EXPECT_EQ(window->RecentGames(), Args{name});

    window->menuAction(C::MNew)->trigger();
    // The board has to differ first, or the comparison after the recent game is triggered would
    // hold even if nothing had been opened.
    ASSERT_NE(SquareTypes(window->game()), SquareTypes(*maker));
    // The menu is not really popped up here, so the signal that precedes its showing is sent by
    // hand before the list of recent games is read.
    emit window->menuAction(C::N1)->menu()->aboutToShow();
    const QList<QAction*> recent = window->extraMenu(Extra::RecentGames)->actions();
    ASSERT_EQ(recent.size(), 1);
    recent.front()->trigger();
    // The streamed front() is evaluated only when the check fails, that is, when there is a
    // message to show.
    EXPECT_TRUE(dialogs->messages.empty()) << dialogs->messages.front().toStdString();
    EXPECT_EQ(SquareTypes(window->game()), SquareTypes(*maker));
    // Opening the same game a second time leaves one entry, not two.
    EXPECT_EQ(window->RecentGames(), Args{name});
}

// A file that will not open gives the message "Открыть" gives, and the
// window is the empty session of a start without a file.
TEST_F(StartedWindow, AFileThatWillNotOpenGivesTheMessageOfOpen) {
    Write(Path("bad.tvn"), QByteArray(2001, 'x'));
    // The first name is a file with unusable contents; the second is never written, so it stands
    // for a file that does not exist.
    for (const char* name : {"bad.tvn", "missing.tvn"}) {
        SCOPED_TRACE(name);
        auto byMenu = Start({});
        dialogs->files = {QFile::encodeName(Path(name)).toStdString()};
        byMenu->menuAction(C::MOpen)->trigger();
        // A copy, because the next Start turns dialogs to a new set of messages. For the same
        // reason the comparison comes before plain is started.
        const std::vector<QString> expected = dialogs->messages;
        ASSERT_EQ(expected.size(), 1u);

        auto window = Start({Bytes(name)});
        EXPECT_EQ(dialogs->messages, expected);
        auto plain = Start({});
        EXPECT_EQ(SquareTypes(window->game()), SquareTypes(plain->game()));
        for (C c : {C::Panel1, C::Panel2, C::Panel3, C::Panel4, C::imPole, C::BHod})
            EXPECT_FALSE(window->control(c)->isEnabled()) << ControlName(c);
        EXPECT_TRUE(window->RecentGames().empty());
    }
}

// The seed replaces the clock: the same seed, the same new game, to the byte.
TEST_F(StartedWindow, TheSameSeedMakesTheSameNewGame) {
    // Returns the whole state as bytes after a new game and one click of BHod, so the comparisons
    // cover what that click changes as well as the fresh board.
    const auto newGame = [&](const Args& args, uint32_t clock) {
        auto window = Start(args, clock);
        window->menuAction(C::MNew)->trigger();
        window->Handle(C::BHod, EventKind::Click);
        return SerializeGame(window->game().S);
    };
    const auto seven = newGame(Args({"--seed", "7"}), 100);
    EXPECT_EQ(newGame(Args({"--seed", "7"}), 200), seven) << "the clock plays no part";
    EXPECT_EQ(newGame({}, 7), seven) << "the seed is what the clock would have been";
    // The clock here is 7, the value that made the same game just above. Were the clock used in
    // spite of --seed 8, the two results would be equal.
    EXPECT_NE(newGame(Args({"--seed", "8"}), 7), seven);
}

}  // namespace
}  // namespace tv::ui::test
