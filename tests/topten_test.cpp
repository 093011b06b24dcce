// The top ten and the end of a reign: the ranking of the entries, the
// ruler's name, the table's file and what is done with one the game did not
// write, and a reign ending as the player meets it (by his choice or by
// extinction), summed up, named and entered once.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "fixture.h"
#include "language.h"
#include "persist/chroniclefile.h"
#include "persist/toptenfile.h"
#include "rules/commands/buildmode.h"
#include "rules/commands/files.h"
#include "rules/commands/window.h"
#include "rules/reign.h"
#include "screen/reignview.h"
#include "temp_folder.h"

namespace tv {
namespace {

using test::TempFolder;

// A settlement's identity that reads as a short name in a test.
SettlementId Id(std::string_view name) {
    // Copies at most Size - 1 characters, so a longer name is cut and two names alike up to there
    // would give the same identity. The last byte is kept for the 1 set below, which makes even an
    // empty name's identity differ from one of zero bytes.
    SettlementId id;
    for (size_t i = 0; i < name.size() && i + 1 < SettlementId::Size; ++i) id.Bytes[i] = uint8_t(name[i]);
    id.Bytes.back() = 1;
    return id;
}
std::string Name(const SettlementId& id) {
    std::string name;
    // Reads back what Id() stored: it stops at the first zero byte and leaves out the last one, so
    // the 1 kept there does not show up in the name.
    for (size_t i = 0; i + 1 < SettlementId::Size && id.Bytes[i]; ++i) name += char(id.Bytes[i]);
    return name;
}

ReignEntry Entry(std::string_view settlement, int32_t score, int32_t years = 10, int64_t date = 1000) {
    ReignEntry e;
    e.Settlement = Id(settlement);
    e.Score = score;
    // The best score lies above the score because the reader refuses an entry whose best is below
    // its last. A score of 4120 gives a best of 4125, the figure the ReignView test expects.
    e.BestScore = score + 5;
    e.Years = years;
    e.LargestPopulation = 40;
    e.BuildingsRaised = 7;
    e.Date = date;
    e.Ruler = "Правитель";
    return e;
}

// Gives the table's order as short names, so that a whole ranking can be compared in one line. It
// only makes sense for identities made with Id().
std::vector<std::string> Settlements(const TopTen& t) {
    std::vector<std::string> ids;
    for (const ReignEntry& e : t) ids.push_back(Name(e.Settlement));
    return ids;
}

// The check line of a table whose lines before it are `body`.
std::string Check(std::string_view body) {
    // The usual CRC-32, worked out here bit by bit, apart from the game's own writer: it starts
    // with all ones, and the result is inverted when it is printed.
    uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : body) {
        // Names hold UTF-8 bytes of 0x80 and above. Where char is signed, such a byte would widen
        // to a negative number and flip the upper bits of the sum too, hence the cast.
        crc ^= static_cast<unsigned char>(ch);
        // One step for each bit of the byte, lowest first. 0u - (crc & 1u) is all ones when the
        // lowest bit is set and zero otherwise, so the polynomial is mixed in only for a set bit,
        // without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    char line[32];
    // Eight lowercase digits, padded with zeros, and the line end: 15 characters and the closing
    // zero, well within the 32 bytes.
    std::snprintf(line, sizeof line, "crc32 %08x\n", ~crc);
    return line;
}

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }
std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// ---------------------------------------------------------------- ranking

TEST(TopTen, RanksByScoreThenFewerYearsThenTheEarlierDate) {
    // Each pair is compared both ways round, because an ordering that put two entries above each
    // other would pass a one-way check. In the last case both answers are false: a full tie has no
    // winner.
    struct Case {
        const char* What;
        ReignEntry A, B;
        bool AAbove, BAbove;
    };
    const Case cases[] = {
        {"the higher score, however long and late", Entry("a", 501, 90, 9000), Entry("b", 500, 5, 100), true, false},
        {"a score below zero ranks below nothing", Entry("a", 0, 90, 9000), Entry("b", -1, 1, 1), true, false},
        {"the same score in fewer years", Entry("a", 500, 9, 9000), Entry("b", 500, 10, 100), true, false},
        {"the same score and years, ended earlier", Entry("a", 500, 10, 99), Entry("b", 500, 10, 100), true, false},
        {"all three the same: neither", Entry("a", 500, 10, 100), Entry("b", 500, 10, 100), false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RanksAbove(c.A, c.B), c.AAbove) << c.What;
        EXPECT_EQ(RanksAbove(c.B, c.A), c.BAbove) << c.What;
    }
}

TEST(TopTen, HoldsTenAndTheEleventhComesInOnlyByBeatingOne) {
    TopTen t;
    // EnterReign() returns the place taken, counted from 1, or 0 when the entry stays out. The
    // scores rise from 0 to 900, so each newcomer goes straight to the top and the table ends up
    // as s9 to s0.
    for (int i = 0; i < TopTenSize; ++i) EXPECT_EQ(EnterReign(t, Entry("s" + std::to_string(i), 100 * i)), 1);
    ASSERT_EQ(t.size(), 10u);
    EXPECT_EQ(Settlements(t), (std::vector<std::string>{"s9", "s8", "s7", "s6", "s5", "s4", "s3", "s2", "s1", "s0"}));

    const TopTen full = t;
    // PlaceIn() answers without changing the table. It must agree with what EnterReign() then
    // returns for the same entry, and the comparison with `full` shows that neither refused entry
    // left a trace.
    EXPECT_EQ(PlaceIn(t, Entry("low", -1)), 0);
    EXPECT_EQ(EnterReign(t, Entry("low", -1)), 0);
    EXPECT_EQ(EnterReign(t, Entry("tie", 0)), 0) << "equal to the tenth in all three: it came later";
    EXPECT_EQ(t, full);

    // s0 holds the tenth place with a score of 0 in 10 years. The same score in 9 years ranks
    // above it, so s0 drops out and the newcomer takes its place.
    EXPECT_EQ(EnterReign(t, Entry("quicker", 0, 9)), 10) << "the tenth's score in fewer years";
    EXPECT_EQ(Name(t.back().Settlement), "quicker");
    // s9 to s5 score 900 to 500, so the tie is with the fifth entry. Equal in score, years and
    // date, the newcomer goes in behind s5 as the sixth, and "quicker" is pushed out.
    EXPECT_EQ(EnterReign(t, Entry("equal", 500)), 6) << "after the entry it ties with";
    EXPECT_EQ(Name(t[4].Settlement), "s5");
    EXPECT_EQ(EnterReign(t, Entry("best", 5000)), 1);
    EXPECT_EQ(t.size(), 10u);
    // "best" pushed s1 out, after "equal" had pushed out "quicker" and "quicker" had pushed out
    // s0. That leaves s2 at the end.
    EXPECT_EQ(Settlements(t).back(), "s2") << "each newcomer pushed the last one out";
}

TEST(TopTen, TheSameReignEndedAgainKeepsOneEntry) {
    TopTen t;
    for (int i = 0; i < TopTenSize; ++i) EnterReign(t, Entry("s" + std::to_string(i), 100 * i));

    // The old entry of 300 has to go before the new one is placed. Above 650 stand 900, 800 and
    // 700, which makes it the fourth, and the table still has ten entries.
    EXPECT_EQ(EnterReign(t, Entry("s3", 650)), 4) << "better this time: it moves up";
    EXPECT_EQ(t.size(), 10u);
    const std::vector<std::string> ids = Settlements(t);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "s3"), 1);
    EXPECT_EQ(t[3].Score, 650);

    // Now seven entries are better: 900, 800, 700, 600, 500, 400 and 200. The later result
    // replaces the better one of 650, because the entry tells of the last ending and not of the
    // best one.
    EXPECT_EQ(EnterReign(t, Entry("s3", 150, 12)), 8) << "worse this time: it moves down";
    EXPECT_EQ(t[7].Years, 12);
    // A score of -50 would not get into a full table of others, as the test before shows. It gets
    // in here because removing the settlement's old entry leaves only nine.
    EXPECT_EQ(EnterReign(t, Entry("s3", -50)), 10) << "worst of all: its own place made room for it";
    EXPECT_EQ(t.size(), 10u);
    EXPECT_EQ(t.back().Score, -50);
}

// ---------------------------------------------------------------- the ruler's name

TEST(RulerName, IsCleanedForTheTable) {
    const std::string forty(40, 'x');
    // Both strings are longer than the limit of forty: 45 letters of two bytes each and 41 emoji
    // of four. The kept parts are therefore cut at 40 * 2 and 40 * 4 bytes.
    std::string fortyRussian;
    for (int i = 0; i < 45; ++i) fortyRussian += "Я";
    std::string fortyEmoji;
    for (int i = 0; i < 41; ++i) fortyEmoji += "👑";
    struct Case {
        const char* What;
        std::string Typed, Kept;
    };
    // Literals are split after an escape such as \xAF because a hexadecimal escape takes in every
    // hex digit that follows, and the letter b is one. In the cut cases the fortieth character is
    // a space or a joiner: once "y" is cut off it stands at the end and goes too, leaving 39.
    const Case cases[] = {
        {"empty", "", ""},
        {"only spaces and breaks", " \t\r\n \xC2\xA0 ", ""},
        {"spaces trimmed and made one", "  Ярослав   Мудрый  ", "Ярослав Мудрый"},
        {"tabs, line breaks and control characters are spaces", "Пётр\tI\nВеликий\x01!\x7F", "Пётр I Великий !"},
        {"Unicode line separators are spaces", "Анна\xE2\x80\xA8Иоанновна", "Анна Иоанновна"},
        {"any script, combining marks and emoji kept", "Ἀλέξανδρος e\xCC\x81 👑 李白", "Ἀλέξανδρος e\xCC\x81 👑 李白"},
        {"forty characters kept whole", forty, forty},
        {"the forty-first goes", forty + "y", forty},
        {"counted in characters, not bytes", fortyRussian, fortyRussian.substr(0, 40 * 2)},
        {"four-byte characters counted once", fortyEmoji, fortyEmoji.substr(0, 40 * 4)},
        {"a space at the cut goes too", std::string(39, 'x') + " y", std::string(39, 'x')},
        {"a joiner left at the cut goes", std::string(39, 'x') + "\xE2\x80\x8D" + "y", std::string(39, 'x')},
        {"a stray byte becomes U+FFFD",
         "Ив\xFF"
         "ан",
         "Ив\xEF\xBF\xBD"
         "ан"},
        {"a sequence cut short becomes U+FFFD", "Иван\xD0", "Иван\xEF\xBF\xBD"},
        {"an overlong form is not a slash",
         "a\xC0\xAF"
         "b",
         "a\xEF\xBF\xBD\xEF\xBF\xBD"
         "b"},
        {"an encoded surrogate is not a character",
         "a\xED\xA0\x80"
         "b",
         "a\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
         "b"},
    };
    for (const Case& c : cases) {
        const std::string kept = CleanRulerName(c.Typed);
        EXPECT_EQ(kept, c.Kept) << c.What;
        // The name is cleaned when the summary is closed and checked again when the table is read.
        // If a second cleaning changed anything, the game could refuse a table it had written
        // itself.
        EXPECT_EQ(CleanRulerName(kept), kept) << c.What << ": cleaning again changes nothing";
        // An empty name comes out of the cleaning unchanged, yet it is not a name an entry may
        // have. That is why the expected answer depends on whether anything is left.
        EXPECT_EQ(IsCleanRulerName(kept), !kept.empty()) << c.What;
    }
    EXPECT_FALSE(IsCleanRulerName(" Иван")) << "the reader takes only what the writer writes";
}

// ---------------------------------------------------------------- the file

TopTen Sample() {
    ReignEntry died = Entry("died", 2147483647, 0, 0);
    died.Settlement = *SettlementId::FromText("0123456789abcdef0123456789abcdef");
    died.BestScore = 2147483647;
    died.Ending = ReignEnd::DiedOut;
    died.Ruler = "Ἀλέξανδρος e\xCC\x81 👑 李白";
    // The lowest score is written as a subtraction because 2147483648 does not fit an int before
    // the minus is applied. The date is above 2147483647, so it comes back only if the file and
    // the reader treat it as a 64-bit number.
    ReignEntry low = Entry("low", -2147483647 - 1, 2147483647, 4102444800);
    low.BestScore = 0;
    low.LargestPopulation = MaxSettlers;
    low.BuildingsRaised = 0;
    // The better entry stands first: the reader refuses a table out of order, and the tests below
    // need this one to be accepted as it is.
    return {died, low};
}

TEST(TopTenFile, KeepsEveryEntryExactly) {
    // The empty table is tried as well. It still has its check line, since the heading alone is
    // refused further down.
    for (const TopTen& t : {TopTen{}, Sample()}) {
        const TopTenParse back = ParseTopTen(TopTenTable(t));
        ASSERT_TRUE(back) << int(back.Refusal) << " at line " << back.Line;
        EXPECT_EQ(back.Table, t);
    }
}

// The table of the first version as the game wrote it, kept among the
// samples of every file the game has written.
TEST(TopTenFile, ReadsTheTablesOfEveryVersion) {
    const std::vector<uint8_t> bytes = test::ReadAll(std::string(TERVANIA_SOURCE_DIR) + "/tests/compat/topten-1.txt");
    ASSERT_FALSE(bytes.empty());
    const TopTenParse t = ParseTopTen(bytes);
    ASSERT_TRUE(t) << int(t.Refusal) << " at line " << t.Line;
    ASSERT_EQ(t.Table.size(), 3u);
    EXPECT_EQ(t.Table[0].Ruler, "Ярослав Мудрый");
    EXPECT_EQ(t.Table[0].Score, 4120);
    EXPECT_EQ(t.Table[0].BestScore, 4410);
    EXPECT_EQ(t.Table[0].Years, 82);
    EXPECT_EQ(t.Table[0].LargestPopulation, 131);
    EXPECT_EQ(t.Table[0].BuildingsRaised, 64);
    EXPECT_EQ(t.Table[0].Ending, ReignEnd::DiedOut);
    EXPECT_EQ(t.Table[0].Date, 1767225600);
    EXPECT_EQ(t.Table[2].Ending, ReignEnd::Ended);
    // Comparing the bytes catches a change in the writer's format that reading alone would miss,
    // such as another order of fields or another way to write a number.
    EXPECT_EQ(TopTenTable(t.Table), bytes) << "written back as it was";
}

TEST(TopTenFile, RefusesWhatTheGameDidNotWrite) {
    const std::string good = Text(TopTenTable(Sample()));
    // Tables sealed with a correct check line that only a program other
    // than the game would write.
    const auto sealed = [](TopTen t) { return Text(TopTenTable(t)); };
    // The scores fall from 1000 to 990, so the order is right and the identities differ. Only the
    // number of entries is wrong, and the refusal has to be TooMany.
    TopTen eleven;
    for (int i = 0; i < 11; ++i) eleven.push_back(Entry("s" + std::to_string(i), 1000 - i));
    // The scores are in the right order, so it is the repeated settlement alone that brings the
    // refusal. It is reported as Order, like a table sorted wrongly.
    TopTen twice = {Entry("s", 20), Entry("s", 10)};
    TopTen emptyName = {Entry("s", 10)};
    emptyName[0].Ruler = "";
    TopTen tab = {Entry("s", 10)};
    tab[0].Ruler = "a\tb";
    TopTen bestBelow = {Entry("s", 10)};
    bestBelow[0].BestScore = 9;
    TopTen crowd = {Entry("s", 10)};
    crowd[0].LargestPopulation = MaxSettlers + 1;
    // A line of ours with the settlement's identity made a path, and the
    // check line made anew for it.
    std::string path = good.substr(0, good.rfind("crc32 "));
    // An entry's line begins with its settlement, so the identity is the TextSize characters right
    // after the first line end. With the check line made anew, the table gets past the check and
    // the refusal must come from reading the entry itself.
    path.replace(path.find('\n') + 1, SettlementId::TextSize, "../../../../../../../.bashrc....");
    path += Check(path);
    std::string edited = good;
    // Only the first figure found changes, by one and in the same number of digits. The line would
    // still read as a valid entry, so only the old check line gives the change away.
    edited.replace(edited.find("2147483647"), 10, "2147483646");
    std::string crlf;
    // The heading then ends in a carriage return and no longer matches. The refusal is therefore
    // Heading, although the check line would not fit the changed text either.
    for (char ch : good) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
    std::string newer = good;
    // The first " 1\n" is the end of the heading. The check line is left as it was, so the answer
    // Version also shows that the version is looked at before the check: a table from a newer game
    // is told apart from a damaged one.
    newer.replace(newer.find(" 1\n"), 3, " 2\n");

    struct Case {
        const char* What;
        std::string Bytes;
        TopTenRefusal Why;
    };
    const Case cases[] = {
        {"empty", "", TopTenRefusal::Heading},
        {"another program's table", "place,name,score\n1,Anna,10\n", TopTenRefusal::Heading},
        {"a heading without a version", "tervania-topten\n", TopTenRefusal::Heading},
        {"a newer version", newer, TopTenRefusal::Version},
        {"the heading alone", "tervania-topten 1\n", TopTenRefusal::Check},
        {"a score changed by hand", edited, TopTenRefusal::Check},
        {"saved again with CR LF", crlf, TopTenRefusal::Heading},
        {"no line end after the check", good.substr(0, good.size() - 1), TopTenRefusal::Check},
        {"a line added after the check", good + "x\n", TopTenRefusal::Check},
        {"eleven entries", sealed(eleven), TopTenRefusal::TooMany},
        {"worst first", sealed({Entry("a", 1), Entry("b", 2)}), TopTenRefusal::Order},
        {"one settlement twice", sealed(twice), TopTenRefusal::Order},
        {"a path for a settlement", path, TopTenRefusal::Entry},
        {"a ruler without a name", sealed(emptyName), TopTenRefusal::Entry},
        {"a tab in a name", sealed(tab), TopTenRefusal::Entry},
        {"a best score below the last", sealed(bestBelow), TopTenRefusal::Entry},
        {"more settlers than a game holds", sealed(crowd), TopTenRefusal::Entry},
    };
    // Besides the refusal, its reason is compared, so that a case cannot pass because some earlier
    // rule happened to refuse it. A refused table gives no entries at all, not even those read
    // before the fault.
    for (const Case& c : cases) {
        const TopTenParse t = ParseTopTen(Bytes(c.Bytes));
        EXPECT_FALSE(t) << c.What;
        EXPECT_EQ(t.Refusal, c.Why) << c.What;
        EXPECT_TRUE(t.Table.empty()) << c.What;
    }
    // Cut anywhere, the table is refused.
    for (size_t n = 0; n < good.size(); ++n) EXPECT_FALSE(ParseTopTen(Bytes(good.substr(0, n)))) << n;
}

// ---------------------------------------------------------------- the folder

class TopTenFolder : public ::testing::Test {
protected:
    // Declared before `table`, whose initializer uses it: members are made in the order they are
    // declared.
    TempFolder dir;
    std::string table = TopTenFile(dir.Path().string());
    std::string Folder() const { return dir.Path().string(); }
};

TEST_F(TopTenFolder, NoneThereIsAnEmptyTable) {
    const TopTenRead none = ReadTopTen(Folder());
    EXPECT_FALSE(none.Refused);
    EXPECT_TRUE(none.Table.empty());
    // A folder that does not exist counts like a folder without a table: nothing to read, nothing
    // refused.
    EXPECT_FALSE(ReadTopTen(dir / "no/such/folder").Refused);
    EXPECT_TRUE(dir.Names().empty()) << "reading makes nothing";
}

TEST_F(TopTenFolder, AnythingElseIsRefusedAndKeptAsideUntouched) {
    const std::vector<uint8_t> theirs = TopTenTable(Sample());
    test::WriteAll(dir / "theirs.txt", theirs);
    struct Case {
        const char* What;
        // A plain function pointer is enough, as the lambdas capture nothing. Each puts something
        // different at the table's path; `folder` is there for the link, which needs the other
        // file's path.
        void (*Make)(const std::string& path, const std::string& folder);
    };
    const Case cases[] = {
        {"a damaged table", [](const std::string& p, const std::string&) { test::WriteAll(p, Bytes("garbage\n")); }},
        {"a link to a good table",
         [](const std::string& p, const std::string& f) { std::filesystem::create_symlink(f + "/theirs.txt", p); }},
        {"a pipe", [](const std::string& p, const std::string&) { ::mkfifo(p.c_str(), 0600); }},
        {"a folder", [](const std::string& p, const std::string&) { std::filesystem::create_directory(p); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        c.Make(table, Folder());
        // symlink_status() looks at the link itself. status() would follow it and report a regular
        // file, and the test could not tell whether the link was moved or the file behind it.
        const auto before = std::filesystem::symlink_status(table).type();
        // For the pipe, this also shows that the reader does not wait: an ordinary open of a pipe
        // for reading blocks until someone opens it for writing, and the test would hang here.
        const TopTenRead read = ReadTopTen(Folder());
        ++n;
        // What earlier cases set aside stays in the folder, so each refusal needs a new name:
        // topten.refused.txt, then topten.refused-2.txt, -3 and -4.
        const std::string aside =
            dir / (n == 1 ? "topten.refused.txt" : "topten.refused-" + std::to_string(n) + ".txt");
        EXPECT_TRUE(read.Refused) << c.What;
        EXPECT_TRUE(read.Table.empty()) << c.What;
        EXPECT_EQ(read.KeptAside, aside) << c.What;
        EXPECT_EQ(std::filesystem::symlink_status(aside).type(), before) << c.What << ": moved as it was";
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(table))) << c.What;
    }
    EXPECT_EQ(test::ReadAll(dir / "topten.refused.txt"), Bytes("garbage\n"));
    EXPECT_EQ(test::ReadAll(dir / "theirs.txt"), theirs) << "the file behind the link is not touched";
    EXPECT_FALSE(ReadTopTen(Folder()).Refused) << "a fresh table starts";
}

// ---------------------------------------------------------------- the end of a reign

constexpr std::string_view Nameless = "Староста";

class EndOfReign : public ::testing::Test {
protected:
    EndOfReign() {
        g->OwnFolder = Folder();
        // The clock counts milliseconds while an entry's date counts seconds: 1767225600123
        // becomes 1767225600. The odd 123 makes a wrong conversion show up.
        g->Clock = [] { return int64_t{1767225600123}; };  // 1 January 2026, 00:00:00.123 UTC
        test::ClearLandscape(*g);
        // Two buildings placed before the first year ends. They count among those raised, which is
        // where two of the five in the next test come from.
        test::PutBuilding(*g, ctGranary, 3, 3);
        test::PutBuilding(*g, ctGranary, 3, 4);
    }
    // A folder inside the temporary one that is not made here. Tests can thus see whether the game
    // makes it, make it themselves, or put a file in its way.
    std::string Folder() const { return dir / "own"; }
    void EndYears(int n) {
        for (int i = 0; i < n; ++i) test::Press(*g, ControlId::BHod);
    }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const PendingMessage& m : g->Scr.Messages) texts.push_back(m.Text);
        return texts;
    }
    TopTen Kept() const {
        // Reads the file anew instead of asking the game, so it shows what was really written.
        // Reading a damaged table would also move it aside, so this is for tests that expect a
        // good one.
        const TopTenRead read = ReadTopTen(Folder());
        EXPECT_FALSE(read.Refused);
        return read.Table;
    }
    // The reign ended by the ruler and its summary closed with `name`.
    ReignReport EndAndName(std::string_view name) {
        MEndReignClick(*g);
        EXPECT_TRUE(g->Scr.Reign);
        // If no summary is open, the check above has already failed, and an empty report keeps the
        // test from reading a missing value.
        ReignReport r = g->Scr.Reign.value_or(ReignReport{});
        ReignClosed(*g, name);
        return r;
    }

    TempFolder dir;
    std::unique_ptr<Game> g = test::NewGame(5);
};

TEST_F(EndOfReign, TheRulerEndsItSeesItsSummaryNamesItAndANewGameBegins) {
    EndYears(1);
    test::PutBuilding(*g, ctHouse, 4, 3);  // raised in year 2, pulled down in year 3
    EndYears(1);
    test::PutBuilding(*g, ctField, 5, 3);
    // Chooses the clearing tool, so the next click pulls the house down. The house must still be
    // counted at the end, so the buildings raised cannot be taken from those that stand.
    imPustoClick(*g);
    test::ClickSquare(*g, 4, 3);
    ASSERT_EQ(g->S.C.BuildingCount(ctHouse), 0);
    EndYears(3);
    // No year ends after this, so the lodge is not yet in the chronicle's yearly figures. The
    // count of five is reached only if the current year is counted as well.
    test::PutBuilding(*g, ctLodge, 6, 3);  // raised in the year the reign ends
    const SettlementId settlement = g->Settlement;
    const int32_t year = g->S.C.Year;
    // Worked out from the chronicle apart from the game's own summing up, and before the reign
    // ends: closing the summary starts a new game with a chronicle of its own.
    int32_t best = 0, most = 0;
    for (const YearFigures& y : g->Chron.Years()) {
        best = std::max(best, Get(y, Figure::Score));
        most = std::max(most, Get(y, Figure::Population));
    }

    ASSERT_TRUE(CanEndReign(*g));
    MEndReignClick(*g);
    ASSERT_TRUE(g->Scr.Reign);
    const ReignReport r = *g->Scr.Reign;
    EXPECT_TRUE(r.EndsGame);
    EXPECT_TRUE(r.AskName) << "a new entry is named by the player";
    EXPECT_EQ(r.DefaultName, Nameless);
    EXPECT_EQ(r.Place, 1);
    EXPECT_EQ(r.Entry.Settlement, settlement);
    EXPECT_EQ(r.Entry.Ending, ReignEnd::Ended);
    EXPECT_EQ(r.Entry.Years, year);
    EXPECT_EQ(r.Entry.Score, g->S.C.Score);
    EXPECT_EQ(r.Entry.BestScore, best);
    EXPECT_EQ(r.Entry.LargestPopulation, most);
    EXPECT_EQ(r.Entry.BuildingsRaised, 5) << "two granaries, the house, the field and the lodge";
    EXPECT_EQ(r.Entry.Date, 1767225600);
    ASSERT_TRUE(r.Chron);
    EXPECT_EQ(r.Chron->Years(), g->Chron.Years()) << "the whole reign's chronicle";

    // The summary is modal: the game waits, and nothing is entered yet.
    EXPECT_FALSE(CanEndReign(*g));
    // The button that ends a year does nothing while the summary is open. Otherwise the figures
    // shown would no longer match the settlement.
    test::Press(*g, ControlId::BHod);
    EXPECT_EQ(g->S.C.Year, year);
    EXPECT_FALSE(std::filesystem::exists(TopTenFile(Folder())));

    ReignClosed(*g, "  Ярослав\tМудрый ");
    EXPECT_FALSE(g->Scr.Reign);
    EXPECT_TRUE(g->Scr.Messages.empty());
    EXPECT_EQ(g->S.C.Year, 0) << "a new game";
    EXPECT_EQ(g->S.C.Population, 25);
    EXPECT_NE(g->Settlement, settlement) << "a new settlement";
    EXPECT_EQ(g->RulerName, "Ярослав Мудрый") << "remembered for the next entry";

    // Only the ruler's name may differ between the summary and the entry kept. The report was
    // copied before closing because closing takes it off the screen.
    ReignEntry expected = r.Entry;
    expected.Ruler = "Ярослав Мудрый";
    EXPECT_EQ(Kept(), TopTen{expected});
    // The chronicle is found by the settlement's identity. It has to be read from the folder, as
    // the game in memory already belongs to a new settlement.
    const auto kept = ReadReignChronicle(Folder(), settlement);
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, r.Chron->Years()) << "the reign's chronicle is kept with its entry";

    // Looked at again from the table: the same summary, its charts, no new game.
    const auto past = PastReign(*g, settlement);
    ASSERT_TRUE(past);
    EXPECT_FALSE(past->EndsGame);
    EXPECT_FALSE(past->AskName);
    EXPECT_EQ(past->Place, 1);
    EXPECT_EQ(past->Entry, expected);
    ASSERT_TRUE(past->Chron);
    EXPECT_EQ(past->Chron->Years(), r.Chron->Years());
    EXPECT_FALSE(PastReign(*g, Id("nobody")));

    // The next entry offers the name given last.
    EndYears(1);
    MEndReignClick(*g);
    ASSERT_TRUE(g->Scr.Reign);
    EXPECT_EQ(g->Scr.Reign->DefaultName, "Ярослав Мудрый");
}

TEST_F(EndOfReign, ASettlementThatDiesOutIsToldFirstThenSummedUp) {
    EndYears(2);
    // The settlers are given a life span of 0 again before each year, because the population may
    // change from one turn to the next. The limit of 50 years makes the test fail instead of
    // running on if they do not die out.
    for (int year = 0; g->S.C.Population > 0; ++year) {
        ASSERT_LT(year, 50);
        for (int32_t i = 0; i < g->S.C.Population; ++i) g->S.Settlers[i].Male = 1, g->S.Settlers[i].LifeSpan = 0;
        test::Press(*g, ControlId::BHod);
    }
    const int32_t year = g->S.C.Year;
    int32_t most = 0;
    for (const YearFigures& y : g->Chron.Years()) most = std::max(most, Get(y, Figure::Population));
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Ваша тервания ВЫМЕРЛА! :("});
    EXPECT_FALSE(g->Scr.Reign) << "the message comes first, unchanged";

    // Closing the message is what opens the summary, so the two come one after the other. When the
    // ruler ends the reign himself, the summary opens at once.
    MessageClosed(*g);
    ASSERT_TRUE(g->Scr.Reign);
    EXPECT_EQ(g->Scr.Reign->Entry.Ending, ReignEnd::DiedOut);
    EXPECT_EQ(g->Scr.Reign->Entry.Years, year);
    EXPECT_EQ(g->Scr.Reign->Entry.LargestPopulation, most);
    // A new game starts with 25 settlers, so this makes sure the settlement had grown. The largest
    // population then differs from both the first figure and the last.
    EXPECT_GT(most, 25);
    EXPECT_TRUE(g->Scr.Reign->AskName);
    ReignClosed(*g, "");
    EXPECT_EQ(g->S.C.Year, 0);
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_EQ(Kept()[0].Ruler, Nameless) << "a name left empty";
    EXPECT_EQ(Kept()[0].Ending, ReignEnd::DiedOut);
}

TEST_F(EndOfReign, IsOfferedOnlyWhenANewGameMayStart) {
    // MakeGame() gives a game that has not been started, unlike NewGame(), which the fixture uses.
    // Clicking the menu item anyway must do nothing.
    auto none = MakeGame(1);
    EXPECT_FALSE(CanEndReign(*none)) << "no game in play";
    MEndReignClick(*none);
    EXPECT_FALSE(none->Scr.Reign);

    ASSERT_TRUE(CanEndReign(*g));
    QueueMessage(g->Scr, "x");
    EXPECT_FALSE(CanEndReign(*g)) << "a message box waits";
    // Removes the box, so that the next refusal can only come from the locked menu.
    MessageClosed(*g);
    // The trade choice of retraining locks the game menu, "Новая" with it.
    Enable(g->Scr, ControlId::MNew, false);
    EXPECT_FALSE(CanEndReign(*g));
}

TEST_F(EndOfReign, ASavedSettlementEndedAgainUpdatesItsEntryWithoutAskingAgain) {
    EndYears(4);
    const SettlementId settlement = g->Settlement;
    // Saved beside the game's own folder and not in it, so the saved game and the table do not
    // mix.
    const std::string saved = dir / "game.tvn";
    test::Press(*g, ControlId::MSave);
    FileChosen(*g, saved);
    MessageClosed(*g);  // "Игра удачно сохранена! :)"
    // Ending the reign starts a new settlement with another identity. The saved file is what
    // brings the first one back, and with it the entry it belongs to.
    const ReignReport first = EndAndName("Анна");
    ASSERT_EQ(Kept().size(), 1u);

    // The saved settlement opened and ended again, a year later.
    test::Press(*g, ControlId::MOpen);
    FileChosen(*g, saved);
    ASSERT_TRUE(g->Scr.Messages.empty());
    ASSERT_EQ(g->Settlement, settlement);
    EndYears(1);
    MEndReignClick(*g);
    ASSERT_TRUE(g->Scr.Reign);
    const ReignReport again = *g->Scr.Reign;
    EXPECT_FALSE(again.AskName) << "its ruler was named already";
    EXPECT_EQ(again.Entry.Ruler, "Анна");
    EXPECT_EQ(again.Place, 1);
    EXPECT_EQ(again.Entry.Years, 5);
    // The earlier best counts together with the score at this ending, since the higher one may
    // come from either.
    EXPECT_EQ(again.Entry.BestScore, std::max(first.Entry.BestScore, again.Entry.Score));
    EXPECT_GE(again.Entry.BuildingsRaised, first.Entry.BuildingsRaised) << "its chronicle came back with it";
    // The summary did not ask for a name, so what is passed here is dropped and the entry keeps
    // the one it had.
    ReignClosed(*g, "ignored");
    const TopTen kept = Kept();
    ASSERT_EQ(kept.size(), 1u) << "one reign, one entry";
    EXPECT_EQ(kept[0].Years, 5);
    EXPECT_EQ(kept[0].Ruler, "Анна");
    EXPECT_EQ(g->RulerName, "Анна");
}

// A settlement ended with less to show than before: the best it reached
// before still counts.
TEST_F(EndOfReign, WhatAReignReachedBeforeStillCounts) {
    // An entry for the settlement now in play, with figures far above what a new game has.
    // Whatever the summary shows of them can only come from the table.
    ReignEntry before = Entry("x", 99999);
    before.Settlement = g->Settlement;
    before.BestScore = 123456;
    before.LargestPopulation = 999;
    before.BuildingsRaised = 500;
    ASSERT_TRUE(WriteTopTen(Folder(), {before}, {}));
    MEndReignClick(*g);
    ASSERT_TRUE(g->Scr.Reign);
    // Each of the three figures is the larger of the old entry's and this reign's. The score alone
    // is replaced, even by a much lower one than the 99999 entered before.
    const ReignEntry& e = g->Scr.Reign->Entry;
    EXPECT_EQ(e.BestScore, 123456);
    EXPECT_EQ(e.LargestPopulation, 999);
    EXPECT_EQ(e.BuildingsRaised, 500);
    EXPECT_EQ(e.Score, g->S.C.Score) << "the score is the one it ended with";
}

TEST_F(EndOfReign, AReignOutsideTheTopTenIsToldSoAndNotEntered) {
    TopTen best;
    // Scores from 1000000 up are out of reach for a reign ended in its first year, so it cannot
    // get in whatever the new game scores.
    for (int i = 0; i < TopTenSize; ++i) EnterReign(best, Entry("s" + std::to_string(i), 1000000 + i));
    ASSERT_TRUE(WriteTopTen(Folder(), best, {}));
    MEndReignClick(*g);
    ASSERT_TRUE(g->Scr.Reign);
    EXPECT_EQ(g->Scr.Reign->Place, 0);
    EXPECT_FALSE(g->Scr.Reign->AskName) << "no name for a reign that stays out";
    ReignClosed(*g, "Иван");
    EXPECT_EQ(Kept(), best);
    EXPECT_EQ(g->S.C.Year, 0);
}

TEST_F(EndOfReign, ADamagedTableIsToldOnceKeptAsideAndAFreshOneTakesTheReign) {
    std::filesystem::create_directory(Folder());
    // The heading and version are right and only the rest is wrong, so this is the game's own
    // table damaged and not a file of another kind.
    test::WriteAll(TopTenFile(Folder()), Bytes("tervania-topten 1\nзапись\ncrc32 00000000\n"));
    const std::string aside = Folder() + "/topten.refused.txt";
    MEndReignClick(*g);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Десятка лучших не прочитана: ее файл поврежден или изменен вне "
                                                "игры. Он отложен как «" +
                                                aside + "», начата новая десятка."});
    // The message and the summary are both there after one click. The damaged table is already out
    // of the way, so the reign takes the first place in a fresh one.
    ASSERT_TRUE(g->Scr.Reign);
    EXPECT_EQ(g->Scr.Reign->Place, 1);
    MessageClosed(*g);
    ReignClosed(*g, "Игорь");
    EXPECT_TRUE(Boxes().empty()) << "told once";
    ASSERT_EQ(Kept().size(), 1u);
    EXPECT_EQ(Text(test::ReadAll(aside)), "tervania-topten 1\nзапись\ncrc32 00000000\n");

    // "Десятка лучших" tells of a table damaged since, the same way.
    test::WriteAll(TopTenFile(Folder()), Bytes("\x00\x01"));
    EXPECT_TRUE(LookAtTopTen(*g).empty());
    EXPECT_EQ(Boxes().size(), 1u);
    // Cleared so that the second look starts with no boxes. It adds none, because the damaged file
    // was moved away the first time and there is no table left to refuse.
    g->Scr.Messages.clear();
    EXPECT_TRUE(LookAtTopTen(*g).empty());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(EndOfReign, ATableThatCannotBeKeptAsideIsNeverWrittenOver) {
    std::filesystem::create_directory(Folder());
    // Fills topten.refused.txt and the numbered names from 2 to 100, in the same pattern the game
    // uses, so it finds no free name.
    for (int n = 1; n <= 100; ++n)  // every name aside taken
        test::WriteAll(Folder() + (n == 1 ? "/topten.refused.txt" : "/topten.refused-" + std::to_string(n) + ".txt"),
                       Bytes("x"));
    const std::vector<uint8_t> damaged = Bytes("tervania-topten 1\n");
    test::WriteAll(TopTenFile(Folder()), damaged);

    MEndReignClick(*g);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].find("отложить его не удалось"), std::string::npos) << Boxes()[0];
    ASSERT_TRUE(g->Scr.Reign);
    // The fresh table would have room, yet the reign gets no place: entering it would mean writing
    // over the only copy of the damaged file. The file is compared byte by byte at the end.
    EXPECT_EQ(g->Scr.Reign->Place, 0);
    MessageClosed(*g);
    ReignClosed(*g, "Олег");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(test::ReadAll(TopTenFile(Folder())), damaged);
    EXPECT_EQ(g->S.C.Year, 0) << "the game goes on";
}

TEST_F(EndOfReign, ATableThatCannotBeWrittenIsToldAndTheNewGameStartsAllTheSame) {
    // With a plain file at that path the folder can be neither opened nor made, so saving fails
    // whatever rights the test runs with.
    test::WriteAll(Folder(), Bytes("a file where the folder should be"));
    EndAndName("Ольга");
    EXPECT_EQ(Boxes(), std::vector<std::string>{"Десятку лучших не удается сохранить! :("});
    EXPECT_EQ(g->S.C.Year, 0);
}

TEST_F(EndOfReign, WithoutAFolderTheTopTenLastsTheSession) {
    // An empty path means there is no folder to keep anything in. The entry must then be found in
    // the game itself, and the folder the fixture named must not appear.
    g->OwnFolder.clear();
    EndAndName("Святослав");
    ASSERT_EQ(LookAtTopTen(*g).size(), 1u);
    EXPECT_EQ(LookAtTopTen(*g)[0].Ruler, "Святослав");
    EXPECT_FALSE(std::filesystem::exists(Folder()));
}

// ---------------------------------------------------------------- what the windows say

TEST(ReignView, TellsTheSummaryAndTheRowsInWords) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    ReignReport r;
    // One second before the new year in UTC. The date is shown in local time, so the time zone set
    // above decides whether it reads 31.12.2025 or 01.01.2026.
    r.Entry = Entry("s", 4120, 82, 1767225599);  // 31.12.2025, 23:59:59
    r.Entry.Ending = ReignEnd::DiedOut;
    r.Place = 3;
    std::vector<std::pair<std::string, std::string>> lines;
    for (const SummaryLine& l : SummaryLines(r)) lines.emplace_back(l.Label, l.Value);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Правитель", "Правитель"},
        {"Счет", "4120"},
        {"Лучший счет", "4125"},
        {"Лет правления", "82"},
        {"Наибольшая численность", "40"},
        {"Построено зданий", "7"},
        {"Конец правления", "Тервания вымерла"},
        {"Место в десятке лучших", "3-е"},
        {"Дата", "31.12.2025"},
    };
    EXPECT_EQ(lines, expected);

    r.AskName = true;  // the name is being asked for: no line for it yet
    r.Place = 0;
    r.Entry.Ending = ReignEnd::Ended;
    // The lines are counted from the end, where the order stays the same: the ending, the place,
    // the date. At the front the ruler's line is missing while the name is being asked for, so the
    // score comes first.
    const auto asked = SummaryLines(r);
    EXPECT_EQ(asked.front().Label, "Счет");
    EXPECT_EQ(asked[asked.size() - 2].Value, "не вошло");
    EXPECT_EQ(asked[asked.size() - 3].Value, "Правление завершено");

    // A row has fewer figures than the summary: the best score and the buildings raised are left
    // out. The place is passed in because an entry does not know its own.
    EXPECT_EQ(TopTenRowOf(r.Entry, 10),
              (TopTenRow{"10", "Правитель", "4120", "82", "40", "Правление завершено", "31.12.2025"}));

    // In English, every word of it; the ruler's name and the figures as they are.
    const test::InLanguage english(Language::English);
    r.AskName = false;
    r.Place = 2;
    const auto said = SummaryLines(r);
    EXPECT_EQ((std::pair<std::string_view, std::string>(said.front().Label, said.front().Value)),
              (std::pair<std::string_view, std::string>("Ruler", "Правитель")));
    EXPECT_EQ(said[said.size() - 2].Value, "No. 2");
    EXPECT_EQ(said[said.size() - 3].Value, "Reign ended");
    // The sixth column is the ending, the one column of a row that is put into words and so has to
    // follow the language.
    EXPECT_EQ(TopTenRowOf(r.Entry, 1)[5], "Reign ended");
}

}  // namespace
}  // namespace tv
