// The settings the program keeps between runs: the file's text, read back by
// every version (a later one's keys kept, the earlier INI file of Qt's
// settings understood), each setting reached by its key, and the file kept
// as a file of the game's own.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "persist/settings.h"
#include "temp_folder.h"

namespace tv {
namespace {

using test::TempFolder;

std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// File names as a system may hold them: Russian, a comma, '%' and '=', a line
// feed, control characters, and bytes that are no UTF-8 at all.
const std::vector<std::string> OddNames = {
    "/home/p/Игры/поселок.tvn",
    "/tmp/a, b = 100%.tvn",
    "/tmp/two\nlines\r.tvn",
    "/tmp/bad\xFF.tvn",
    "/tmp/cut\xD0.tvn",
    "/tmp/overlong\xC0\xAF.tvn",
    "/tmp/surrogate\xED\xA0\x80.tvn",
    std::string("/tmp/nul\0.tvn", 13),
    "/tmp/tab\t\x7F.tvn",
};

TEST(Settings, TheTextNamesItsVersionAndHoldsOneSettingALine) {
    Settings s;
    s.Zoom = 150;
    s.RecentGames = {"/home/p/Игры/a.tvn", "/tmp/bad\xFF%.tvn"};
    s.PlacementMarks = false;
    s.FirstStepsShown = true;
    s.RulerName = "Анна Иоанновна";
    EXPECT_EQ(Text(SettingsText(s)),
              "tervania-settings 1\n"
              "zoom=150\n"
              "recent=/home/p/Игры/a.tvn\n"
              "recent=/tmp/bad%FF%25.tvn\n"
              "placement-marks=0\n"
              "first-steps-shown=1\n"
              "ruler=Анна Иоанновна\n");
    EXPECT_EQ(Text(SettingsText(Settings{})), "tervania-settings 1\nzoom=0\nplacement-marks=1\nfirst-steps-shown=0\n");
    s.Language = "en";  // a text, once set: an empty one is left out
    EXPECT_TRUE(Text(SettingsText(s)).ends_with("first-steps-shown=1\nlanguage=en\nruler=Анна Иоанновна\n"));
}

TEST(Settings, EverySettingReadsBackAsTheSystemsBytes) {
    Settings s;
    s.Zoom = -7;
    s.RecentGames = OddNames;
    s.PlacementMarks = false;
    s.FirstStepsShown = true;
    s.RulerName = "Ἀλέξανδρος 👑";
    const std::vector<uint8_t> text = SettingsText(s);
    EXPECT_EQ(ParseSettings(text), s);
    // One line a setting, and nothing but printable UTF-8 in them.
    size_t lines = 0;
    for (const uint8_t b : text) {
        lines += b == '\n';
        EXPECT_TRUE(b == '\n' || (b >= 0x20 && b != 0x7F)) << int(b);
    }
    EXPECT_EQ(lines, 5 + OddNames.size());
}

// A later version's file: another version number, settings this one does
// not know, a comment. What it knows it reads; the rest is written back as
// it was, after its own.
TEST(Settings, ALaterVersionsSettingsAreKeptAsTheyWere) {
    const std::string later =
        "tervania-settings 3\r\n"
        "marks=0\r\n"
        "# a comment\r\r\n"
        "zoom=200\r\n"
        "\r\n"
        "recent=/a.tvn\r\n"
        "ruler=Старейшина=Иван\r\n"
        "no equals sign\r\n";
    const Settings s = ParseSettings(Bytes("\xEF\xBB\xBF" + later));
    EXPECT_EQ(s.Zoom, 200);
    EXPECT_EQ(s.RecentGames, std::vector<std::string>{"/a.tvn"});
    EXPECT_EQ(s.RulerName, "Старейшина=Иван") << "the value is all after the first equals sign";
    EXPECT_EQ(s.Unknown, (std::vector<std::string>{"marks=0", "# a comment", "no equals sign"}));
    EXPECT_EQ(Text(SettingsText(s)),
              "tervania-settings 1\nzoom=200\nrecent=/a.tvn\nplacement-marks=1\nfirst-steps-shown=0\n"
              "ruler=Старейшина=Иван\nmarks=0\n# a comment\nno equals sign\n");
}

// A value that cannot be read leaves its setting at its default; the last
// of a setting written twice wins; a list read replaces its default.
TEST(Settings, WhatCannotBeReadIsLeftAtItsDefault) {
    const struct {
        const char* Name;
        std::string Lines;
        int32_t Zoom;
        std::vector<std::string> Recent;
    } cases[] = {
        {"a word for a number", "zoom=огромный\n", 0, {}},
        {"a number too large", "zoom=2147483648\n", 0, {}},
        {"a plus", "zoom=+5\n", 0, {}},
        {"spaces", "zoom= 5\n", 0, {}},
        {"the last wins", "zoom=125\nzoom=175\nzoom=x\n", 175, {}},
        {"a broken escape skips its element", "recent=/a%G1\nrecent=/b\nrecent=/c%4\n", 0, {"/b"}},
        {"an empty element", "recent=\n", 0, {""}},
        {"raw bytes as they are", "recent=/a\xFF\n", 0, {"/a\xFF"}},
        {"escapes in either case", "recent=%2f%2F\n", 0, {"//"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const Settings s = ParseSettings(Bytes("tervania-settings 1\n" + c.Lines));
        EXPECT_EQ(s.Zoom, c.Zoom);
        EXPECT_EQ(s.RecentGames, c.Recent);
        EXPECT_TRUE(s.Unknown.empty());
    }
}

// The file Qt's settings wrote before this format, as Qt writes it (the
// samples below are its own output): sections, lists separated by commas,
// quoted strings, C-like escapes, '@' doubled, an empty list.
TEST(Settings, TheEarlierIniFileIsRead) {
    const struct {
        const char* Name;
        std::string Text;
        int32_t Zoom;
        std::vector<std::string> Recent;
    } cases[] = {
        {"one game", "[games]\nrecent=/only/one.tvn\n\n[window]\nzoom=175\n", 175, {"/only/one.tvn"}},
        {"no games", "[games]\nrecent=@Invalid()\n\n[window]\nzoom=250\n", 250, {}},
        {"names Qt quotes and escapes",
         "[games]\nrecent=/home/p/Игры/a.tvn, \"/tmp/x, y; z=1 \\\"q\\\" \\\\back.tvn\", \" lead.tvn\", @@at.tvn, "
         "new\\nline\\ttab.tvn, \\x1\\x63tl, x#hash\n\n[window]\nzoom=175\n",
         175,
         {"/home/p/Игры/a.tvn", "/tmp/x, y; z=1 \"q\" \\back.tvn", " lead.tvn", "@at.tvn", "new\nline\ttab.tvn",
          "\x01"
          "ctl",
          "x#hash"}},
        {"hex and octal escapes beyond ASCII", "[games]\nrecent=\\x436\\x43e\\x43a, \\101\\102\n", 0, {"жок", "AB"}},
        {"CR LF and spaces",
         "[window]\r\nzoom = 125\r\n[games]\r\nrecent =  a.tvn ,b.tvn  \r\n",
         125,
         {"a.tvn", "b.tvn"}},
        {"comments", "[games]\n;recent=x\n#recent=y\nrecent=\"a;b\", c ; d\n[window]\nzoom=7;8\n", 7, {"a;b", "c"}},
        {"a line that goes on", "[games]\nrecent=a\\\nb, c\\\\\n[window]\nzoom=5\n", 5, {"ab", "c\\"}},
        {"keys of other sections", "[General]\nzoom=300\n[window]\nrecent=x\n", 0, {}},
        {"not settings at all", "\x89PNG\r\n\x1A\n", 0, {}},
        {"empty", "", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const Settings s = ParseSettings(Bytes(c.Text));
        EXPECT_EQ(s.Zoom, c.Zoom);
        EXPECT_EQ(s.RecentGames, c.Recent);
        EXPECT_TRUE(s.Unknown.empty()) << "nothing of the earlier file is written back as a key of ours";
    }
}

TEST(Settings, EachSettingIsReachedByItsKey) {
    Settings s;
    EXPECT_EQ(SettingValue(s, "zoom"), "0");
    EXPECT_EQ(SettingValue(s, "recent"), "");
    EXPECT_EQ(SettingValue(s, "no such key"), std::nullopt);

    EXPECT_TRUE(SetSettingValue(s, "zoom", "150"));
    EXPECT_TRUE(SetSettingValue(s, "recent", "/a%FF.tvn\n/b.tvn"));
    EXPECT_EQ(s.Zoom, 150);
    EXPECT_EQ(s.RecentGames, (std::vector<std::string>{"/a\xFF.tvn", "/b.tvn"}));
    EXPECT_EQ(SettingValue(s, "recent"), "/a%FF.tvn\n/b.tvn");

    const Settings before = s;
    EXPECT_FALSE(SetSettingValue(s, "zoom", "много"));
    EXPECT_FALSE(SetSettingValue(s, "recent", "/ok\n/bad%"));
    EXPECT_FALSE(SetSettingValue(s, "no such key", "en"));
    EXPECT_EQ(s, before) << "a refused value changes nothing";
}

TEST(Settings, TheFileIsAFileOfTheGamesOwnAndTheEarlierOneIsReadInItsAbsence) {
    TempFolder dir;
    const std::string file = dir / "conf/tervania.settings", earlier = dir / "conf/tervania.conf";
    EXPECT_EQ(ReadSettings(file, earlier), Settings{}) << "neither is there";

    std::filesystem::create_directory(dir / "conf");
    test::WriteAll(earlier, Bytes("[window]\nzoom=125\n"));
    EXPECT_EQ(ReadSettings(file, earlier).Zoom, 125);

    Settings s;
    s.Zoom = 200;
    ASSERT_TRUE(WriteSettings(file, s).Ok);
    EXPECT_EQ(ReadSettings(file, earlier), s) << "the new file wins";
    EXPECT_EQ(test::ReadAll(earlier), Bytes("[window]\nzoom=125\n")) << "the earlier file stays for an earlier program";

    // Nothing but the player's own regular file is read: a pipe never
    // hangs the start, a link is not followed.
    std::filesystem::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    EXPECT_EQ(ReadSettings(file), Settings{});
    EXPECT_FALSE(WriteSettings(file, s).Ok);
    std::filesystem::remove(file);
    std::filesystem::create_symlink(earlier, file);
    EXPECT_EQ(ReadSettings(file), Settings{});
    EXPECT_FALSE(WriteSettings("", s).Ok) << "no home, no settings";
}

}  // namespace
}  // namespace tv
