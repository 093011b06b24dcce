// The settlement's identity: a new one with every new game, never drawn from
// the game's generator, kept beside a saved game in its heading and taken
// back on opening only when the heading still describes that game.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "fixture.h"
#include "persist/keptgames.h"
#include "persist/savefile.h"
#include "persist/settlementfile.h"
#include "rules/commands/files.h"
#include "rules/turn/yearturn.h"
#include "temp_folder.h"

namespace tv {
namespace {

using test::TempFolder;

// Copies the characters as they are, one byte each, with no terminator added, so a text can stand
// for the exact contents of a file.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

// A file spoilt in one place: its first `From` made `To`.
struct Spoil {
    const char* Why;
    // `From` has to occur in the good text. Only its first occurrence changes, and an empty `To`
    // cuts that piece out.
    std::string From, To;
};
// Every spoilt copy of `good` is refused by `read` (true: taken).
template <class Read>
void ExpectEachRefused(const std::vector<uint8_t>& good, std::initializer_list<Spoil> spoils, Read read) {
    // Each spoil starts again from the good bytes, so changes never add up and a refusal can be
    // put down to this one alone.
    for (const Spoil& c : spoils) {
        std::string text(good.begin(), good.end());
        const size_t at = text.find(c.From);
        // A piece that is not found would leave the good file unspoilt. ASSERT returns from this
        // helper only; the calling test goes on but is marked as failed.
        ASSERT_NE(at, std::string::npos) << c.Why;
        text.replace(at, c.From.size(), c.To);
        EXPECT_FALSE(read(Bytes(text))) << c.Why;
    }
}

// FileChosen gets just the game and a path, so the press before it is what makes this a save
// rather than an opening. The messages are dropped here, while Open keeps them for a test to look
// at.
void Save(Game& g, const std::string& path) {
    test::Press(g, ControlId::MSave);
    FileChosen(g, path);
    g.Scr.Messages.clear();
}

void Open(Game& g, const std::string& path) {
    test::Press(g, ControlId::MOpen);
    FileChosen(g, path);
}

TEST(SettlementId, EachNewGameIsANewSettlementAndTheGeneratorNeverKnows) {
    // With one seed for both games, whatever is drawn from the generator agrees. Identities that
    // differ must therefore come from another source, and the equal generator states below confirm
    // it.
    auto a = test::NewGame(7), b = test::NewGame(7);
    EXPECT_FALSE(a->Settlement.Empty());
    EXPECT_NE(a->Settlement, b->Settlement) << "the same seed, yet two settlements";
    EXPECT_EQ(SerializeGame(a->S), SerializeGame(b->S)) << "the identity takes nothing from the game's generator";
    EXPECT_EQ(a->Rand.State(), b->Rand.State());

    const SettlementId first = a->Settlement;
    // A new game in the same session replaces the identity too, so one Game object can carry
    // several settlements in turn.
    test::Press(*a, ControlId::MNew);
    EXPECT_NE(a->Settlement, first);
    EXPECT_TRUE(MakeGame(1)->Settlement.Empty()) << "no settlement before the first game";
}

TEST(SettlementId, ReadsBackOnlyWhatItWrites) {
    const SettlementId id = NewSettlementId();
    EXPECT_EQ(SettlementId::FromText(id.Text()), id);
    EXPECT_EQ(id.Text().size(), 32u);
    // The texts of 31 and 33 characters miss the length by one on either side. The path at the end
    // has exactly 32 (eight times "../" is 24, and "etc/pass" 8), so a check of the length alone
    // would let it through.
    for (const std::string bad :
         {"", "00000000000000000000000000000000", "5E77A1E0C0FFEE00D15EA5E0123ABCDE", "5e77a1e0c0ffee00d15ea5e0123abcd",
          "5e77a1e0c0ffee00d15ea5e0123abcdef", "5e77a1e0c0ffee00d15ea5e0123abcdg", "../../../../../../../../etc/pass"})
        EXPECT_FALSE(SettlementId::FromText(bad)) << bad;
}

TEST(SettlementHeading, ReadsTheSampleOfEveryVersion) {
    // The sample is a fixed file in the source tree. A round trip in memory would still pass if
    // reader and writer changed together; this one would not.
    const auto h = ParseSettlementText(test::ReadAll(TERVANIA_SOURCE_DIR "/tests/compat/settlement-1.settlement"));
    ASSERT_TRUE(h);
    EXPECT_EQ(h->Id.Text(), "5e77a1e0c0ffee00d15ea5e0123abcde");
    // Compared as one vector, so that a failure prints the four numbers together. They are 64 bits
    // wide because Played does not fit in 32.
    EXPECT_EQ((std::vector<int64_t>{h->Year, h->Population, h->Score, h->Played}),
              (std::vector<int64_t>{14, 52, 1873, 1718000000123}));
    EXPECT_EQ(SettlementText(*h), test::ReadAll(TERVANIA_SOURCE_DIR "/tests/compat/settlement-1.settlement"))
        << "this version writes what it reads";
}

TEST(SettlementHeading, AnythingButWhatTheWriterWritesIsRefused) {
    // The values sit on edges: a negative population has to be accepted, and the score is the
    // largest 32-bit number, so that the spoil to 2147483648 is past the range by just one.
    const SettlementHeading h{*SettlementId::FromText("0123456789abcdef0123456789abcdef"), 3, -1, 2147483647,
                              1718000000123};
    const std::vector<uint8_t> good = SettlementText(h);
    // The unspoilt text must be taken first, or the refusals below would prove nothing.
    ASSERT_EQ(ParseSettlementText(good), h);
    // The reader takes one spelling only: "03" and "+3" carry the same number as "3" and are still
    // refused. As just the first occurrence is replaced, the CR LF case alters a single line end.
    ExpectEachRefused(good,
                      {
                          {"a later version", "settlement 1", "settlement 2"},
                          {"another format", "tervania-settlement", "tervania-chronicle"},
                          {"CR LF", "\n", "\r\n"},
                          {"no line end at the end", "123\n", "123"},
                          {"a line more", "123\n", "123\nextra 1\n"},
                          {"a line missing", "score 2147483647\n", ""},
                          {"lines swapped", "year 3\npopulation -1\n", "population -1\nyear 3\n"},
                          {"a leading zero", "year 3", "year 03"},
                          {"a plus", "year 3", "year +3"},
                          {"minus zero", "year 3", "year -0"},
                          {"past 32 bits", "score 2147483647", "score 2147483648"},
                          {"a space more", "year 3", "year  3"},
                          {"capital digits", "abcdef0123456789abcdef", "ABCDEF0123456789ABCDEF"},
                          {"no identity", "0123456789abcdef0123456789abcdef", "00000000000000000000000000000000"},
                          {"too large", "played 1718000000123\n", "played 1718000000123\n" + std::string(600, '\n')},
                      },
                      [](const std::vector<uint8_t>& b) { return ParseSettlementText(b).has_value(); });
}

// A kept settlement's slot: its heading, then the game and its chronicle.
TEST(KeptFile, AnythingButWhatTheWriterWritesIsRefused) {
    const SettlementId id = NewSettlementId();
    // These numbers are not those of the game below, which is new and has 25 settlers. The slot
    // must parse all the same, so parsing does not compare heading and game.
    const SettlementHeading h{id, 4, 30, 7, 1};
    // Two bytes of chronicle give the line "chronicle 2", which the spoils below turn into 1 (a
    // byte left over) and 3 (a byte short).
    const std::vector<uint8_t> game = SerializeGame(test::NewGame(2)->S), chronicle{'a', '\n'};
    const std::vector<uint8_t> good = KeptFile(h, game, chronicle);
    const auto slot = ParseKeptFile(good, id);
    ASSERT_TRUE(slot);
    EXPECT_EQ(slot->Heading, h);
    EXPECT_EQ(slot->Game, game);
    EXPECT_EQ(slot->Chronicle, chronicle);
    // The heading can be read from the first KeptHeadBytes alone, without the rest of the slot.
    // `first` requires the file to be at least that long.
    EXPECT_EQ(ParseKeptHeading(std::span(good).first(KeptHeadBytes), id), h);
    ExpectEachRefused(good,
                      {
                          {"a later version", "tervania-kept 1", "tervania-kept 2"},
                          {"another format", "tervania-kept", "tervania-keep"},
                          {"a size too small", "chronicle 2\n", "chronicle 1\n"},
                          {"a size too large", "chronicle 2\n", "chronicle 3\n"},
                          {"a size with a sign", "chronicle 2\n", "chronicle +2\n"},
                          {"sizes swapped", "game ", "gam "},
                          {"a byte more", "a\n", "a\n\n"},
                      },
                      [&](const std::vector<uint8_t>& b) { return ParseKeptFile(b, id).has_value(); });
    EXPECT_FALSE(ParseKeptFile(good, NewSettlementId())) << "the heading names another settlement";
    // KeptFileId undoes KeptFileName and takes a bare file name only; a folder in front spoils a
    // name that is otherwise right.
    EXPECT_FALSE(KeptFileId("../" + id.Text() + ".kept"));
    EXPECT_EQ(KeptFileId(KeptFileName(id)), id);
}

TEST(SettlementBeside, ASavedGameOpensAsTheSameSettlementWhileItsHeadingDescribesIt) {
    TempFolder dir;
    auto g = test::NewGame(3);
    // A fixed clock makes the time in the heading known, so the whole heading can be compared
    // below.
    g->Clock = [] { return int64_t{1718000000123}; };
    BHodClick(*g);
    // The Cyrillic name has to survive in both paths: the heading takes the name of the game file
    // with its own extension.
    Save(*g, dir / "поселок.tvn");
    const auto heading = ParseSettlementText(test::ReadAll(dir / "поселок.settlement"));
    ASSERT_TRUE(heading);
    EXPECT_EQ(*heading, HeadingOf(g->Settlement, g->S.C, 1718000000123));

    // A separate session with another seed can only have learnt the identity from the heading on
    // disk.
    auto other = MakeGame(9);
    Open(*other, dir / "поселок.tvn");
    EXPECT_EQ(other->Settlement, g->Settlement) << "the same settlement, in another session";

    // The game file replaced by another game's: its heading no longer describes it.
    auto stranger = test::NewGame(4);
    // Only the game file is overwritten; the heading of `g` stays beside it. `other` still holds
    // that identity from the last opening, so it has to be given up as well as not read again.
    test::WriteAll(dir / "поселок.tvn", SerializeGame(stranger->S));
    Open(*other, dir / "поселок.tvn");
    EXPECT_NE(other->Settlement, g->Settlement);
    EXPECT_FALSE(other->Settlement.Empty());

    // Without a heading, or with a damaged one, the opened game is a
    // settlement of its own, each time it is opened.
    for (const std::string& heading : {std::string(), std::string("tervania-settlement 1\nid 1\n")}) {
        // Saving anew in each round restores a good heading, which is then removed in the first
        // round and replaced by one with a short id in the second.
        Save(*g, dir / "b.tvn");
        if (heading.empty())
            std::filesystem::remove(dir / "b.settlement");
        else
            test::WriteAll(dir / "b.settlement", Bytes(heading));
        Open(*other, dir / "b.tvn");
        ASSERT_TRUE(other->Scr.Messages.empty()) << "a missing or bad heading never stops the game";
        const SettlementId once = other->Settlement;
        // Had the first opening written a heading beside the game, this one would bring back the
        // same identity.
        Open(*other, dir / "b.tvn");
        EXPECT_NE(other->Settlement, once);
        EXPECT_NE(other->Settlement, g->Settlement);
    }
}

TEST(SettlementBeside, NeverWrittenOrReadThroughALink) {
    TempFolder dir;
    auto g = test::NewGame(3);
    Save(*g, dir / "a.tvn");
    const std::vector<uint8_t> diary = Bytes("the player's own diary\n");
    test::WriteAll(dir / "diary.txt", diary);
    // The heading keeps its right contents and is merely reached through a link, so the link alone
    // must be the reason for refusing it.
    std::filesystem::rename(dir / "a.settlement", dir / "kept.settlement");
    std::filesystem::create_symlink(dir / "kept.settlement", dir / "a.settlement");

    auto other = MakeGame(9);
    Open(*other, dir / "a.tvn");
    EXPECT_NE(other->Settlement, g->Settlement) << "a heading reached through a link is not taken";

    std::filesystem::remove(dir / "a.settlement");
    // Now the link leads to a file that is no heading. Saving must put a real file in place of the
    // link and leave the diary untouched, after which the identity is read back as usual.
    std::filesystem::create_symlink(dir / "diary.txt", dir / "a.settlement");
    Save(*g, dir / "a.tvn");
    EXPECT_EQ(test::ReadAll(dir / "diary.txt"), diary);
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "a.settlement"));
    Open(*other, dir / "a.tvn");
    EXPECT_EQ(other->Settlement, g->Settlement);
}

TEST(SettlementBeside, ASaveBeforeAnyGameHasNoHeading) {
    TempFolder dir;
    auto g = MakeGame(1);
    Save(*g, dir / "empty.tvn");
    // The full list of names is compared, so a heading or any other additional file would fail the
    // test.
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"empty.chronicle.csv", "empty.tvn"}));
}

}  // namespace
}  // namespace tv
