// Every game is kept: the settlement in play goes to its own slot after
// every year and before anything throws it away; the ten most recently
// played stay; "Продолжить" and the list bring any of them back exactly as it
// was; a bad folder or a full disk never stops the game; two games running
// at once never keep the same slot.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"
#include "fixture.h"
#include "persist/chroniclefile.h"
#include "persist/keptgames.h"
#include "persist/savefile.h"
#include "rules/commands/files.h"
#include "rules/commands/opengame.h"
#include "rules/commands/window.h"
#include "rules/keeping.h"
#include "rules/keepingtexts.h"
#include "temp_folder.h"

namespace tv {
namespace {

using test::TempFolder;

std::vector<std::string> Boxes(const Game& g) {
    std::vector<std::string> texts;
    for (const PendingMessage& m : g.Scr.Messages) texts.push_back(m.Text);
    return texts;
}

// Ends `years` years as the player does, closing each message box; returns
// what the boxes said.
std::vector<std::string> EndYears(Game& g, int years) {
    std::vector<std::string> said;
    for (int y = 0; y < years; ++y) {
        test::Press(g, ControlId::BHod);
        for (const std::string& text : Boxes(g)) said.push_back(text);
        while (!g.Scr.Messages.empty()) MessageClosed(g);
    }
    return said;
}

// Everything "Продолжить" must bring back: the saved part, the chronicle and
// the settlement it is.
struct Snapshot {
    std::vector<uint8_t> Game, Chronicle;
    SettlementId Id;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};
Snapshot Of(const Game& g) { return {SerializeGame(g.S), ChronicleTable(g.Chron.Years()), g.Settlement}; }

class Keeping : public ::testing::Test {
protected:
    // A session as the program starts it, keeping in `folder`, with its own
    // locks as a program of its own has, on a clock that moves a second with
    // every look at it.
    std::unique_ptr<Game> Session(uint32_t seed = 1) {
        auto g = MakeGame(seed);
        g->Clock = [this] { return now += 1000; };
        KeepIn(*g, folder, FolderLocks(folder));
        return g;
    }
    std::unique_ptr<Game> Played(uint32_t seed, int years = 1) {
        auto g = Session(seed);
        test::Press(*g, ControlId::MNew);
        for (int y = 0; y < years; ++y) test::Press(*g, ControlId::BHod);
        return g;
    }
    // Something the player did within the year: a field ordered and placed.
    static void Act(Game& g) {
        test::Press(g, ControlId::imPol);
        for (int x = 0; x < MapSize; ++x)
            for (int y = 0; y < MapSize; ++y)
                if (g.I.BuildPending && g.S.Map[x][y].Type == ctEmpty) test::ClickSquare(g, x, y);
    }
    std::vector<SettlementId> Listed() const {
        std::vector<SettlementId> ids;
        for (const SettlementHeading& h : ListKept(folder)) ids.push_back(h.Id);
        return ids;
    }
    // What the slot of `id` holds.
    Snapshot KeptOf(const SettlementId& id) const {
        const auto slot = ParseKeptFile(test::ReadAll(KeptPath(folder, id)), id);
        if (!slot) return {};
        return {slot->Game, slot->Chronicle, slot->Heading.Id};
    }
    void Save(Game& g) {
        test::Press(g, ControlId::MSave);
        FileChosen(g, dir / "saved.tvn");
        g.Scr.Messages.clear();
    }

    TempFolder dir;
    std::string folder = dir / "data/tervania/settlements";  // none of it there yet
    int64_t now = 1718000000000;
};

TEST_F(Keeping, EveryYearIsKeptAndContinueBringsItBackExactly) {
    auto g = Played(3, 2);
    ASSERT_EQ(Listed(), std::vector<SettlementId>{g->Settlement});
    struct stat st {};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << "the folders made are the player's alone";
    const Snapshot kept = Of(*g);
    g.reset();  // the program ends

    auto next = Session(7);
    EXPECT_EQ(ContinueTarget(*next), kept.Id);
    ContinueSettlement(*next);
    EXPECT_TRUE(next->Scr.Messages.empty());
    EXPECT_EQ(Of(*next), kept) << "the game, its whole chronicle and its identity";
    EXPECT_FALSE(ContinueTarget(*next)) << "nothing to continue: it is in play";
    test::Press(*next, ControlId::BHod);
    EXPECT_EQ(Listed(), std::vector<SettlementId>{kept.Id}) << "the same slot goes on";
}

TEST_F(Keeping, EveryWayOfThrowingAGameAwayKeepsItFirst) {
    const std::string other = dir / "other.tvn";
    test::WriteAll(other, SerializeGame(test::NewGame(5)->S));
    struct Way {
        const char* Name;
        void (*Throw)(Game&, const std::string& other);
    };
    const Way ways[] = {
        {"Новая", [](Game& g, const std::string&) { test::Press(g, ControlId::MNew); }},
        {"Открыть", [](Game& g, const std::string& o) { OpenGameFile(g, o); }},
        {"a recent game", [](Game& g, const std::string& o) { OpenRecentGame(g, o); }},
        {"Выход", [](Game& g, const std::string&) { test::Press(g, ControlId::MExit); }},
        {"the new game after the settlement died out",
         [](Game& g, const std::string&) {
             while (g.S.C.Population > 0) {
                 for (int32_t i = 0; i < g.S.C.Population; ++i) g.S.Settlers[i].Male = 1, g.S.Settlers[i].LifeSpan = 0;
                 test::Press(g, ControlId::BHod);
             }
             MessageClosed(g);  // "Ваша тервания ВЫМЕРЛА! :(" closed: a new game
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        auto g = Played(11);
        Act(*g);
        const Snapshot before = Of(*g);
        way.Throw(*g, other);
        if (std::string(way.Name).starts_with("the new game")) {
            // Kept at the end of its last year, with nobody left.
            const auto list = ListKept(folder);
            ASSERT_FALSE(list.empty());
            EXPECT_EQ(list.front().Id, before.Id);
            EXPECT_EQ(list.front().Population, 0);
        } else {
            EXPECT_EQ(KeptOf(before.Id), before);
        }
    }
}

TEST_F(Keeping, AMistakenNewGameIsRecoveredAndAnUnplayedGameIsNeverKept) {
    auto g = Played(21);
    Act(*g);
    const Snapshot played = Of(*g);
    for (int i = 0; i < 2 * int(KeptLimit); ++i) test::Press(*g, ControlId::MNew);
    EXPECT_EQ(Listed(), std::vector<SettlementId>{played.Id}) << "games nobody played push nothing out";

    EXPECT_EQ(ContinueTarget(*g), played.Id);
    ContinueSettlement(*g);
    EXPECT_EQ(Of(*g), played);
    // An opened game that nobody changed is in its file already.
    Save(*g);
    auto other = Session(4);
    OpenGameFile(*other, dir / "saved.tvn");
    test::Press(*other, ControlId::MNew);
    EXPECT_EQ(Listed(), std::vector<SettlementId>{played.Id});
}

TEST_F(Keeping, TheTenPlayedLastAreKeptTheOldestDroppedFirst) {
    std::vector<SettlementId> played;
    for (uint32_t seed = 1; seed <= KeptLimit + 2; ++seed) played.push_back(Played(seed)->Settlement);
    std::vector<SettlementId> newest(played.rbegin(), played.rbegin() + KeptLimit);
    EXPECT_EQ(Listed(), newest);

    // Playing an old one again makes it the newest; the oldest goes for the next.
    auto g = Session(50);
    OpenKeptSettlement(*g, played[2]);
    test::Press(*g, ControlId::BHod);
    auto another = Played(60);
    newest.pop_back();
    newest.pop_back();
    newest.insert(newest.begin(), {another->Settlement, played[2]});
    EXPECT_EQ(Listed(), newest);
}

TEST_F(Keeping, TheListShowsEachSettlementAndOpensOrDeletesIt) {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    now = 1718000000000 - 3000;  // 10.06.2024 06:13:17 UTC, less the clock's steps
    auto a = Played(31, 3);
    auto b = Played(32);
    const KeptList list = KeptSettlementsList(*b);
    ASSERT_EQ(list.Rows.size(), 2u);
    const KeptRow& here = list.Rows[0];
    EXPECT_EQ(here.Id, b->Settlement);
    EXPECT_EQ(here.Cells,
              (std::array<std::string, KeptColumnCount>{"1", std::to_string(b->S.C.Population),
                                                        std::to_string(b->S.C.Score), PlayedAt(now), kept_text::Here}));
    EXPECT_FALSE(here.CanOpen || here.CanDelete) << "the settlement in play stays";
    const KeptRow& there = list.Rows[1];
    EXPECT_EQ(there.Cells[0], "3");
    EXPECT_EQ(there.Cells[3], "10.06.2024 06:13");
    EXPECT_EQ(there.Cells[4], kept_text::Elsewhere) << "a is in play in its own session";
    EXPECT_FALSE(there.CanOpen || there.CanDelete);
    EXPECT_EQ(list.Note,
              "Поселение сохраняется само после каждого года и перед тем, как его сменит другая игра. "
              "Хранятся 10 последних поселений.");
    EXPECT_FALSE(DeleteKeptSettlement(*b, a->Settlement));
    EXPECT_FALSE(DeleteKeptSettlement(*b, b->Settlement));

    const Snapshot first = Of(*a);
    a.reset();  // its window closed: it is free now
    const KeptRow row = KeptSettlementsList(*b).Rows[1];
    EXPECT_TRUE(row.CanOpen && row.CanDelete);
    EXPECT_EQ(row.DeleteQuestion, "Удалить поселение 3 года (численность " + row.Cells[1] + ", счет " + row.Cells[2] +
                                      ")? Вернуть его будет нельзя.");
    OpenKeptSettlement(*b, row.Id);
    EXPECT_EQ(Of(*b), first);
    const SettlementId bId = list.Rows[0].Id;
    EXPECT_TRUE(DeleteKeptSettlement(*b, bId)) << "no longer in play";
    EXPECT_EQ(Listed(), std::vector<SettlementId>{first.Id});
    const std::vector<std::string> left = {first.Id.Text() + ".kept", first.Id.Text() + ".lock"};
    EXPECT_EQ(TempFolder::NamesIn(folder), left) << "the deleted one's lock goes with it";
    auto none = MakeGame(1);
    KeepIn(*none, dir / "nothing kept", nullptr);
    EXPECT_EQ(KeptSettlementsList(*none).Note, kept_text::None);
}

TEST_F(Keeping, TwoGamesAtOnceNeverKeepTheSameSlot) {
    auto a = Played(41), b = Played(42);
    EXPECT_NE(a->Settlement, b->Settlement);
    EXPECT_FALSE(ContinueTarget(*b)) << "the newest is b's own; a's is in play elsewhere";
    test::Press(*a, ControlId::BHod);
    EXPECT_FALSE(ContinueTarget(*b)) << "a's settlement, though newest now, is passed by";

    // The same settlement continued twice: b opens a's saved file as a
    // settlement of its own, and the two slots go their own ways.
    Save(*a);
    const Snapshot aKept = Of(*a);
    OpenGameFile(*b, dir / "saved.tvn");
    EXPECT_NE(b->Settlement, a->Settlement);
    Act(*b);
    test::Press(*b, ControlId::BHod);
    EXPECT_EQ(KeptOf(a->Settlement), aKept);
    EXPECT_EQ(Listed().size(), 3u);

    // Once a's window is closed, b may continue it.
    const SettlementId aId = a->Settlement;
    a.reset();
    test::Press(*b, ControlId::MNew);
    EXPECT_EQ(ContinueTarget(*b), Listed()[0]);
    OpenKeptSettlement(*b, aId);
    EXPECT_EQ(b->Settlement, aId);
}

TEST_F(Keeping, ABadDataFolderNeverStopsTheGameAndIsToldOnce) {
    struct Spoil {
        const char* Name;
        void (*Make)(const std::string& folder);
    };
    const Spoil spoils[] = {
        {"a file where the folder should be",
         [](const std::string& f) {
             std::filesystem::create_directories(std::filesystem::path(f).parent_path());
             test::WriteAll(f, std::vector<uint8_t>{1, 2, 3});
         }},
        {"a file on the way",
         [](const std::string& f) {
             std::filesystem::create_directories(std::filesystem::path(f).parent_path().parent_path());
             test::WriteAll(std::filesystem::path(f).parent_path().string(), std::vector<uint8_t>{1});
         }},
    };
    for (const Spoil& spoil : spoils) {
        SCOPED_TRACE(spoil.Name);
        std::filesystem::remove_all(dir / "data");
        spoil.Make(folder);
        auto g = Session(5);
        test::Press(*g, ControlId::MNew);
        EXPECT_EQ(EndYears(*g, 3), std::vector<std::string>{kept_text::Failed}) << "told once";
        EXPECT_EQ(g->S.C.Year, 3) << "the years go on";
        EXPECT_FALSE(ContinueTarget(*g));
        EXPECT_TRUE(KeptSettlementsList(*g).Rows.empty());
    }
}

TEST_F(Keeping, DamagedOrForeignFilesAreRefusedLikeAnyBadSave) {
    auto g = Played(51);
    const SettlementId good = g->Settlement;
    const std::vector<uint8_t> slot = test::ReadAll(KeptPath(folder, good));
    const auto put = [&](const std::string& name, std::vector<uint8_t> bytes) {
        test::WriteAll((std::filesystem::path(folder) / name).string(), bytes);
    };
    const SettlementId damaged = NewSettlementId(), foreign = NewSettlementId(), linked = NewSettlementId(),
                       pipe = NewSettlementId(), otherGame = NewSettlementId();
    std::vector<uint8_t> cut = slot;
    cut.resize(slot.size() - 10);
    put(KeptFileName(damaged), cut);
    put(KeptFileName(foreign), {'h', 'i'});
    put(KeptFileName(otherGame), slot);  // its heading names another settlement
    std::filesystem::create_symlink(KeptPath(folder, good), KeptPath(folder, linked));
    ASSERT_EQ(::mkfifo(KeptPath(folder, pipe).c_str(), 0600), 0);
    put("notes.txt", {'x'});
    EXPECT_EQ(Listed(), std::vector<SettlementId>{good}) << "only the slot that reads";

    test::Press(*g, ControlId::MNew);
    Act(*g);
    const Snapshot before = Of(*g);
    for (const SettlementId& id : {damaged, foreign, linked, pipe, otherGame}) {
        OpenKeptSettlement(*g, id);
        EXPECT_EQ(Boxes(*g), std::vector<std::string>{kept_text::Damaged});
        g->Scr.Messages.clear();
        EXPECT_EQ(Of(*g), before) << "the game in play is untouched";
    }
    // A slot whose game its own reader refuses: the reader's words.
    const SettlementId cutGame = NewSettlementId();
    const std::vector<uint8_t> game = SerializeGame(test::NewGame(3)->S);
    const std::span<const uint8_t> shortGame = std::span(game).first(game.size() - 5);
    put(KeptFileName(cutGame), KeptFile(HeadingOf(cutGame, g->S.C, 1), shortGame, {}));
    OpenKeptSettlement(*g, cutGame);
    EXPECT_EQ(Boxes(*g), std::vector<std::string>{CheckSavedGame(shortGame)});
    EXPECT_TRUE(Boxes(*g)[0].starts_with("Игру открыть нельзя: "));
    g->Scr.Messages.clear();
    EXPECT_EQ(Of(*g), before);
    // One deleted meanwhile, in another window.
    std::filesystem::remove(KeptPath(folder, good));
    OpenKeptSettlement(*g, good);
    EXPECT_EQ(Boxes(*g), std::vector<std::string>{kept_text::Gone});
    EXPECT_EQ(Of(*g), before);
}

TEST_F(Keeping, AFullDiskIsToldOnceAndPlayGoesOn) {
    // Run in a child: the file size limit would cut the test's own writes too.
    const int status = test::InChild([&] {
        IgnoreFileSizeSignal();
        auto g = Session(61);
        test::Press(*g, ControlId::MNew);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit full{1000, limit.rlim_max};  // a game is more than 2500 bytes
        if (::setrlimit(RLIMIT_FSIZE, &full) != 0) return 98;
        const std::vector<std::string> once = {kept_text::Failed};
        if (EndYears(*g, 3) != once || g->S.C.Year != 3) return 1;
        if (!ListKept(folder).empty()) return 2;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 98;  // room again
        if (!EndYears(*g, 1).empty() || ListKept(folder).size() != 1) return 3;
        if (::setrlimit(RLIMIT_FSIZE, &full) != 0) return 98;
        return EndYears(*g, 2) == once ? 0 : 4;  // told again, once
    });
    EXPECT_EQ(status, 0) << "1: not told once; 2: a slot half written; 3: not kept with room again; "
                            "4: not told again";
}

}  // namespace
}  // namespace tv
