// The desktop's settings, kept through the core: the earlier program's INI
// file read as Qt itself reads it, the player's earlier settings carried
// over, a pipe in place of the file, and settings that cannot be written.
#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <csignal>

#include "child_process.h"
#include "ui/window_fixture.h"

namespace tv::ui::test {
namespace {

std::vector<std::string> Utf8(const QStringList& list) {
    std::vector<std::string> out;
    for (const QString& s : list)
        if (!s.isEmpty()) out.push_back(s.toStdString());
    return out;
}

Settings ParseFile(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    return ParseSettings(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), size_t(bytes.size())));
}

void WriteText(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// The earlier program kept its settings with QSettings: whatever list of
// names Qt wrote, and whatever Qt reads from a file written by hand, the
// core reads the same.
TEST(EarlierSettings, AreReadAsQtReadsThem) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tervania.conf"));
    const QStringList lists[] = {
        {},
        {QStringLiteral("/only/one.tvn")},
        {QStringLiteral("/home/p/Игры/a.tvn"), QStringLiteral("/tmp/x, y; z=1 \"q\" \\back.tvn"),
         QStringLiteral(" lead.tvn "), QStringLiteral("@at.tvn"), QStringLiteral("new\nline\ttab.tvn"),
         QStringLiteral("\x01"
                        "ctl\x7F"),
         QStringLiteral("x#hash"), QStringLiteral("\"quoted\"")},
    };
    for (const QStringList& list : lists) {
        SCOPED_TRACE(list.join(QLatin1Char('|')).toStdString());
        QFile::remove(path);
        {
            QSettings qt(path, QSettings::IniFormat);
            qt.setValue(QStringLiteral("window/zoom"), 175);
            qt.setValue(QStringLiteral("games/recent"), list);
        }
        const Settings s = ParseFile(path);
        EXPECT_EQ(s.Zoom, 175);
        EXPECT_EQ(s.RecentGames, Utf8(list));
    }

    const QByteArray byHand[] = {
        "[games]\nrecent= a , \"b\" x ,\\q\\x41g, \n",
        "[games]\nrecent=a;b, c\n[window]\nzoom=1;2\n",
        "[games]\n#recent=x\nrecent=\"a;b\", c ; d\n[window]\n  zoom = 150 \n",
        "[games]\nrecent=a\\\nb\n",
        "[games]\nrecent=a\\\\\n[window]\nzoom=\"12\"\n",
        "[games]\r\nrecent=\\x436\\x43e\\x43a, \\101\\102\r\n",
    };
    for (const QByteArray& text : byHand) {
        SCOPED_TRACE(text.toStdString());
        WriteText(path, text);
        const QSettings qt(path, QSettings::IniFormat);
        const Settings s = ParseFile(path);
        EXPECT_EQ(s.RecentGames, Utf8(qt.value(QStringLiteral("games/recent")).toStringList()));
        EXPECT_EQ(s.Zoom, qt.value(QStringLiteral("window/zoom")).toInt());
    }
}

// The player's settings of the earlier program come with him: read while
// there are no new ones, and left where they are for that program.
TEST(EarlierSettings, ThePlayersAreTakenOverAndLeftInPlace) {
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/tervania");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString earlier = folder + QStringLiteral("/tervania.conf"),
                  now = folder + QStringLiteral("/tervania.settings");
    const QByteArray old = "[games]\nrecent=/home/p/a.tvn, /home/p/b.tvn\n\n[window]\nzoom=150\n";
    WriteText(earlier, old);
    QFile::remove(now);

    auto window = std::make_unique<MainWindow>(1u, std::make_unique<ScriptedDialogs>(), Preferences::User());
    EXPECT_EQ(window->settings().Zoom, 150);
    EXPECT_EQ(window->RecentGames(), (std::vector<std::string>{"/home/p/a.tvn", "/home/p/b.tvn"}));
    window->SetZoom(200);
    EXPECT_EQ(ParseFile(now).RecentGames, (std::vector<std::string>{"/home/p/a.tvn", "/home/p/b.tvn"}));
    EXPECT_EQ(Preferences::User()->Zoom(), 200);
    QFile file(earlier);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    QFile::remove(earlier);
    QFile::remove(now);
}

// A pipe without a writer where the settings are: the start reads nothing
// from it and goes on with the defaults. Tried in a child that an alarm
// ends, so that a hang fails the test instead of stopping it.
TEST(Settings, APipeInPlaceOfTheFileHangsNothing) {
    QTemporaryDir dir;
    const QByteArray config = QFile::encodeName(dir.path());
    ASSERT_EQ(::mkdir((config + "/tervania").constData(), 0700), 0);
    for (const char* name : {"/tervania/tervania.settings", "/tervania/tervania.conf"})
        ASSERT_EQ(::mkfifo((config + name).constData(), 0600), 0);
    const int status = tv::test::InChild([&] {
        ::alarm(20);
        ::setenv("XDG_CONFIG_HOME", config.constData(), 1);
        const auto prefs = Preferences::User();
        return prefs->Zoom() == NormalZoom && prefs->RecentGames().empty() && !prefs->SetZoom(150) ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "1: not the defaults, or written into the pipe; " << 128 + SIGALRM << ": it hung";
}

// Settings that cannot be written are told once, when they stop being
// written, and hold for the rest of the run.
TEST(Settings, ThoseThatCannotBeWrittenAreToldOnceAndHoldForTheRun) {
    QTemporaryDir dir;
    const QString blocker = dir.filePath(QStringLiteral("file"));
    WriteText(blocker, "not a folder");
    auto scripted = std::make_unique<ScriptedDialogs>();
    ScriptedDialogs* dialogs = scripted.get();
    auto window = std::make_unique<MainWindow>(1u, std::move(scripted),
                                               Preferences::InFile(blocker + QStringLiteral("/tervania.settings")));
    window->show();
    const QString told = QString::fromUtf8(settings_msg::NotSaved);
    const std::vector<QString> once = {told};

    window->SetZoom(150);
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs->messages, once);
    window->SetZoom(125);
    window->menuAction(ControlId::MNew)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs->messages, once) << "not again while they still cannot be written";
    EXPECT_EQ(window->settings().Zoom, 125) << "the change holds for this run";
}

}  // namespace
}  // namespace tv::ui::test
