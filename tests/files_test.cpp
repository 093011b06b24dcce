// The menu's "Сохранить" and "Открыть", as the player uses them: the command,
// the file dialog's answer, the message box, and what the game shows after.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstring>
#include <filesystem>
#include <functional>

#include "child_process.h"
#include "persist/savefile.h"
#include "rules/commands/files.h"
#include "rules/commands/opengame.h"
#include "rules/events.h"
#include "save_fixture.h"
#include "temp_folder.h"

namespace tv {
namespace {

using test::TempFolder;

// The texts are spelled out here and compared whole, so a changed letter in what the player reads
// fails a test. Inside this unnamed namespace they hide any constant of the same name that a
// header declares in tv.
constexpr const char* Saved = "Игра удачно сохранена! :)";
constexpr const char* CannotCreate = "Файл не удается создать! :(";
constexpr const char* CannotOpen = "Файл не удается открыть! :(";
constexpr const char* CannotOpenNow = "Сейчас Вы не можете открыть игру!";

// Controls that are off until a game exists: the tests find them disabled in a Game just made and
// live once a file has been opened.
constexpr ControlId GamePanels[] = {ControlId::Panel2, ControlId::Panel4, ControlId::Panel1,
                                    ControlId::Panel3, ControlId::imPole, ControlId::BHod};

// Besides collecting the texts, this checks that no message has a follow-up action waiting for it
// to be closed, so every test that reads messages through it checks that too.
std::vector<std::string> Texts(const Screen& s) {
    std::vector<std::string> texts;
    for (const PendingMessage& m : s.Messages) {
        EXPECT_EQ(m.After, AfterMessage::Nothing);
        texts.push_back(m.Text);
    }
    return texts;
}

// Each test gets its own game, from a fixed seed, and its own temporary folder. The helpers go
// through Dispatch and FileChosen, the same two steps the player's click and dialog answer take,
// and messages pile up in Scr.Messages until a test clears them.
class FileCommands : public ::testing::Test {
protected:
    std::unique_ptr<Game> g = MakeGame(20240611);
    TempFolder dir;

    static void NewGame(Game& game) { Dispatch(game, ControlId::MNew, EventKind::Click); }

    // The menu command, then the dialog's answer.
    static void Save(Game& game, const std::optional<std::string>& path) {
        // The click only raises a request; nothing is written until FileChosen brings the answer,
        // with nullopt for a cancelled dialog. A failed ASSERT here leaves this helper alone, and
        // the calling test runs on.
        Dispatch(game, ControlId::MSave, EventKind::Click);
        ASSERT_EQ(game.Scr.File, FileRequest::Save);
        FileChosen(game, path);
        EXPECT_EQ(game.Scr.File, FileRequest::None);
    }
    static void Open(Game& game, const std::optional<std::string>& path) {
        Dispatch(game, ControlId::MOpen, EventKind::Click);
        // When the command is refused there is no dialog to answer, so the path goes unused. The
        // helper reports nothing in that case: the caller must look at the messages to tell a
        // refusal from an opened game.
        if (game.Scr.File != FileRequest::Open) return;  // refused
        FileChosen(game, path);
        EXPECT_EQ(game.Scr.File, FileRequest::None);
    }

    // The state is made apart from any Game, so writing the file leaves g untouched. Passing 0
    // buildings gives a map without the cemetery that otherwise stands as building 0.
    std::string WriteGrown(const std::string& name, int32_t buildings = 30) {
        auto s = std::make_unique<TGameState>();
        test::Grow(*s, buildings);
        const std::string path = dir / name;
        test::WriteAll(path, SerializeGame(*s));
        return path;
    }
};

TEST_F(FileCommands, ANewGameSavesTo2525BytesBeginningWithItsStocks) {
    NewGame(*g);
    Save(*g, dir / "new.tvn");
    EXPECT_EQ(Texts(g->Scr), std::vector<std::string>{Saved});
    const std::vector<uint8_t> bytes = test::ReadAll(dir / "new.tvn");
    // The fixed part takes 2000 bytes and each settler 21, so 2525 is 2000 + 25 * 21: twenty-five
    // settlers and no building records.
    ASSERT_EQ(bytes.size(), 2525u);
    // Seven 32-bit words, low byte first: 0, 0, 40000, 2000, 800, 390 and 60. For instance 40 9C
    // 00 00 is 0x9C40, which is 40000.
    const std::vector<uint8_t> head = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40, 0x9C,
                                       0x00, 0x00, 0xD0, 0x07, 0x00, 0x00, 0x20, 0x03, 0x00, 0x00,
                                       0x86, 0x01, 0x00, 0x00, 0x3C, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 28), head);
    EXPECT_EQ(bytes, SerializeGame(g->S));
}

TEST_F(FileCommands, ASaveBeforeAnyGameOpensAsAnEmptyGameWithTheControlsEnabled) {
    Save(*g, dir / "empty.tvn");
    // With no buildings and no settlers the file is its fixed part alone: 49 counter words (196
    // bytes), 225 squares of 8 bytes (1800) and the building count (4), 2000 in all. The selected
    // square is the one thing not zero, since it starts at (1, 1).
    std::vector<uint8_t> expected(2000, 0);
    expected[14 * 4] = 1;  // SelCellX
    expected[15 * 4] = 1;  // SelCellY
    EXPECT_EQ(test::ReadAll(dir / "empty.tvn"), expected);

    auto other = MakeGame(5);
    // Checked before opening, so that the live controls found afterwards are known to come from
    // the opened file and not from the start of the program.
    for (ControlId c : GamePanels) EXPECT_FALSE(other->Scr[c].Enabled);
    Open(*other, dir / "empty.tvn");
    EXPECT_TRUE(other->Scr.Messages.empty()) << "nothing is shown on success";
    for (ControlId c : GamePanels) EXPECT_TRUE(IsLive(other->Scr, c)) << Idx(c);
    EXPECT_EQ(other->S.C.Population, 0);
    EXPECT_EQ(other->S.BuildingCount, 0);
    EXPECT_EQ(other->Scr[ControlId::LGod].Text, "ГОД: 0");
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) EXPECT_EQ(other->Scr.Cell[x][y], ctEmpty);
}

TEST_F(FileCommands, SavingWorksInAnyModeAndLeavesTheGameAsItWas) {
    NewGame(*g);
    // The game is left halfway through placing a field, with a dialog open and a line in the memo.
    // The copy is taken after that, so the comparison at the end covers the mode as well as the
    // settlement.
    g->I.BuildPending = true;
    g->I.PendingType = ctField;
    g->I.BuildingDialogOpen = true;
    MemoAdd(g->Scr, "Где распахать поле?");
    const auto before = std::make_unique<Game>(*g);

    Save(*g, dir / "mid.tvn");
    EXPECT_EQ(Texts(g->Scr), std::vector<std::string>{Saved});
    // The copy was taken before the save spoke, so its confirmation is removed before the two
    // games are compared.
    g->Scr.Messages.clear();
    test::ExpectSameGame(*g, *before);
}

TEST_F(FileCommands, CancellingEitherDialogDoesNothing) {
    NewGame(*g);
    const auto before = std::make_unique<Game>(*g);
    Save(*g, std::nullopt);
    Open(*g, std::nullopt);
    EXPECT_TRUE(g->Scr.Messages.empty());
    test::ExpectSameGame(*g, *before);
}

TEST_F(FileCommands, AnOpenedGameIsTheSavedOneAndSavesToTheSameBytes) {
    NewGame(*g);
    // Squares lie 31 pixels apart, so the pointer at (284, 98) is 5 pixels into column 9 and row
    // 3. This puts a hover position into the saved counters that the opened game must bring back.
    Dispatch(*g, ControlId::imPole, EventKind::MouseMove, 31 * 9 + 5, 31 * 3 + 5);  // hover (9, 3)
    // These two counters are set by hand so that the file carries known values in them. They have
    // to survive both directions: the state is compared after opening, and the file saved again
    // must have the same bytes.
    g->S.C.CensusIndex = 12;
    g->S.C.ReservedCounter = 77;
    Save(*g, dir / "a.tvn");

    auto other = MakeGame(99);
    NewGame(*other);  // a different running game, with a line in its memo
    MemoAdd(other->Scr, "старое сообщение");
    // Only the memo of the running game is expected to outlive the opening, so it is copied
    // beforehand; the state, the labels and the painted squares must all become those of g.
    const auto memo = other->Scr.Memo;
    Open(*other, dir / "a.tvn");
    EXPECT_TRUE(other->Scr.Messages.empty());
    test::ExpectSameState(other->S, g->S);
    EXPECT_EQ(other->S.C.HoverCellX, 9);
    EXPECT_EQ(other->Scr.Memo, memo) << "opening leaves the memo as it was";
    EXPECT_EQ(other->Scr[ControlId::LFood].Text, g->Scr[ControlId::LFood].Text);
    EXPECT_EQ(other->Scr.Cell, g->Scr.Cell);

    Save(*other, dir / "b.tvn");
    EXPECT_EQ(test::ReadAll(dir / "b.tvn"), test::ReadAll(dir / "a.tvn"));
}

TEST_F(FileCommands, OpeningOverARunningGameRepaintsEverySquareAndRecountsTrades) {
    NewGame(*g);
    Show(g->Scr, ControlId::GB1, true);  // shown, though its mode is over
    // The revision counts paintings of the map. With 15 * 15 squares it must rise by 225 or more;
    // painting only the squares whose type changed would fall short of that.
    const uint64_t revision = g->Scr.MapRevision;
    Open(*g, WriteGrown("grown.tvn"));
    ASSERT_TRUE(g->Scr.Messages.empty()) << Texts(g->Scr)[0];

    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) EXPECT_EQ(g->Scr.Cell[x][y], g->S.Map[x][y].Type) << x << "," << y;
    EXPECT_GE(g->Scr.MapRevision - revision, 225u) << "every square painted, also those that look alike";
    EXPECT_FALSE(g->Scr[ControlId::GB1].Visible);
    EXPECT_FALSE(g->Scr[ControlId::Panel7].Visible);
    EXPECT_EQ(g->S.Map[0][0].PixelX, 1) << "the squares keep their geometry";
    // Column and row n begin at pixel n * 31 + 1, so square 0 begins at 1 and square 14 at 435.
    // The file holds only a type and a building for each square, so these values must come from
    // the running game.
    EXPECT_EQ(g->S.Map[14][14].PixelY, 14 * 31 + 1);

    // The file's trade counts are nonsense; the opened game counts its settlers.
    auto file = std::make_unique<TGameState>();
    // Grow is run again to get the state WriteGrown put in the file, which works because it gives
    // the same settlement each time. The expected trades are then counted from the settlers, as
    // the file's own counts cannot serve.
    test::Grow(*file);
    int32_t ploughmen = 0, children = 0;
    // Only the first Population records are settlers in use; the rest of the table must stay out
    // of the count. Each comparison adds 1 when it holds and 0 when it does not.
    for (int k = 0; k < file->C.Population; ++k) {
        ploughmen += file->Settlers[k].Profession == prPloughman;
        children += file->Settlers[k].Profession == prChild;
    }
    EXPECT_EQ(g->S.C.ProfessionCount(prPloughman), ploughmen);
    EXPECT_EQ(g->S.C.Children, children);
    EXPECT_EQ(g->S.C.Working, file->C.Working) << "the other counters come from the file";
    EXPECT_EQ(g->S.C.BuildingCounts, file->C.BuildingCounts);
    EXPECT_EQ(g->S.C.Year, file->C.Year);
    EXPECT_EQ(g->Scr[ControlId::LGod].Text, "ГОД: " + std::to_string(file->C.Year));
}

TEST_F(FileCommands, TheCemeteryFlagFollowsTheOpenedMap) {
    const std::string withCemetery = WriteGrown("with.tvn");  // building 0 is a cemetery
    const std::string without = WriteGrown("without.tvn", 0);

    NewGame(*g);
    // Both files are opened in the same game, one after the other: the flag has to be cleared by a
    // map without a cemetery, not merely set by a map with one.
    Open(*g, withCemetery);
    EXPECT_TRUE(g->I.CemeteryExists);
    Open(*g, without);
    EXPECT_FALSE(g->I.CemeteryExists);
    EXPECT_TRUE(g->Scr.Messages.empty());
}

TEST_F(FileCommands, OpeningIsRefusedInEveryModeButSavingIsNot) {
    const std::string path = WriteGrown("grown.tvn");
    // One entry for each mode in which opening is refused. A new mode that should block opening
    // needs its own line here, or nothing in this test covers it.
    const std::function<void(TInteraction&)> modes[] = {
        [](TInteraction& i) { i.BuildPending = true, i.PendingType = ctHouse; },
        [](TInteraction& i) { i.DemolishPending = true; },
        [](TInteraction& i) { i.FortifyPending = true; },
        [](TInteraction& i) { i.BuildingDialogOpen = true; },
        [](TInteraction& i) { i.CensusOpen = true; },
    };
    for (const auto& enter : modes) {
        auto game = MakeGame(3);
        NewGame(*game);
        enter(game->I);
        // The copy is taken once the mode is on, so a refusal that quietly ended the mode would
        // show as a difference.
        const auto before = std::make_unique<Game>(*game);

        Dispatch(*game, ControlId::MOpen, EventKind::Click);
        EXPECT_EQ(game->Scr.File, FileRequest::None) << "no dialog";
        EXPECT_EQ(Texts(game->Scr), std::vector<std::string>{CannotOpenNow});
        game->Scr.Messages.clear();
        test::ExpectSameGame(*game, *before);

        // The same game, still in its mode, must now raise the save request. It is left
        // unanswered, as only the raising is in question here.
        Dispatch(*game, ControlId::MSave, EventKind::Click);
        EXPECT_EQ(game->Scr.File, FileRequest::Save);
    }
}

TEST_F(FileCommands, AFileThatCannotBeReadChangesNothing) {
    NewGame(*g);
    const std::string big = dir / "big.tvn";
    test::WriteAll(big, std::vector<uint8_t>(MaxSaveFileSize + 1, 0));
    // Each path fails in its own way: no such file, a folder, a device that gives zeros without
    // end, and a file one byte over the limit. The device must be given up on, since reading it to
    // its end would never finish.
    const std::pair<std::string, std::string> cases[] = {
        {dir / "missing.tvn", CannotOpen},
        {dir.Path().string(), CannotOpen},
        {"/dev/zero", CannotOpen},
        {big, "Игру открыть нельзя: файл слишком большой для сохраненной игры! :("},
    };
    for (const auto& [path, message] : cases) {
        const auto before = std::make_unique<Game>(*g);
        Open(*g, path);
        EXPECT_EQ(Texts(g->Scr), std::vector<std::string>{message}) << path;
        g->Scr.Messages.clear();
        test::ExpectSameGame(*g, *before);
    }
}

// ---- what the front end hears of files (its list of recent games)

TEST_F(FileCommands, OnlyAGameSavedOrOpenedWhollyIsReported) {
    NewGame(*g);
    // A reference, not a copy, so that r shows the report as each step leaves it.
    const FileReport& r = g->Scr.LastFile;
    EXPECT_EQ(r.What, FileOutcome::None);
    const std::string bad = dir / "bad.tvn";
    test::WriteAll(bad, std::vector<uint8_t>(10, 0));

    struct Step {
        const char* Name;
        std::function<void()> Act;
        FileOutcome What;  // None: no report
        std::string Path;
    };
    // The order matters: the first step writes the a.tvn that the later ones open. The last one
    // switches a mode on, tries to open and switches it off again, all in one expression.
    const Step steps[] = {
        {"saved", [&] { Save(*g, dir / "a.tvn"); }, FileOutcome::Saved, dir / "a.tvn"},
        {"not written", [&] { Save(*g, dir / "no/such/folder.tvn"); }, FileOutcome::None, ""},
        {"save cancelled", [&] { Save(*g, std::nullopt); }, FileOutcome::None, ""},
        {"missing", [&] { Open(*g, dir / "missing.tvn"); }, FileOutcome::None, ""},
        {"refused by its checks", [&] { Open(*g, bad); }, FileOutcome::None, ""},
        {"opened", [&] { Open(*g, dir / "a.tvn"); }, FileOutcome::Opened, dir / "a.tvn"},
        {"refused in a mode",
         [&] { g->I.DemolishPending = true, Open(*g, dir / "a.tvn"), g->I.DemolishPending = false; }, FileOutcome::None,
         ""},
    };
    for (const Step& step : steps) {
        const uint64_t before = r.Revision;
        step.Act();
        g->Scr.Messages.clear();
        // A step that reports nothing leaves the previous report standing, so What and Path still
        // describe an older file. Only an unchanged Revision shows that nothing was said.
        if (step.What == FileOutcome::None) {
            EXPECT_EQ(r.Revision, before) << step.Name;
            continue;
        }
        EXPECT_EQ(r.Revision, before + 1) << step.Name;
        EXPECT_EQ(r.What, step.What) << step.Name;
        EXPECT_EQ(r.Path, step.Path) << step.Name;
    }
}

// The command line and the list of recent games open a file without the
// dialog, and end exactly where "Открыть" with that file in the dialog ends.
TEST_F(FileCommands, AGameOpenedWithoutTheDialogEndsAsWithIt) {
    const std::string grown = WriteGrown("grown.tvn");
    const std::string bad = dir / "bad.tvn";
    // At 2001 bytes the file is long enough for the fixed part, so it is refused for its contents.
    // Every word reads 0x07070707, or 117901063, far above both the 225 buildings and the 9999
    // settlers a file may give.
    test::WriteAll(bad, std::vector<uint8_t>(2001, 7));
    void (*const ways[])(Game&, const std::string&) = {OpenGameFile, OpenRecentGame};
    for (const bool inAGame : {false, true})
        for (const std::string& path : {grown, bad, dir / "missing.tvn", dir.Path().string()})
            for (const auto way : ways) {
                SCOPED_TRACE(path + (inAGame ? " in a game" : " at start"));
                // Both games come from the same seed and take the same steps up to the opening, so
                // any difference between them is due to the way the file was opened.
                auto viaDialog = MakeGame(4), direct = MakeGame(4);
                if (inAGame) NewGame(*viaDialog), NewGame(*direct);
                Open(*viaDialog, path);
                way(*direct, path);
                // A missing file is the one case where the two ways part: the list of recent games
                // has its own message and reports the file as gone. OpenGameFile is still compared
                // on that path.
                if (way == OpenRecentGame && path == dir / "missing.tvn") continue;  // told apart below
                EXPECT_EQ(Texts(direct->Scr), Texts(viaDialog->Scr));
                EXPECT_EQ(direct->Scr.File, FileRequest::None);
                EXPECT_EQ(direct->Scr.LastFile.What, viaDialog->Scr.LastFile.What);
                test::ExpectSameGame(*direct, *viaDialog);
            }
    // Refused where "Открыть" is, with its message and nothing else.
    for (const auto way : ways) {
        NewGame(*g);
        g->I.BuildPending = true, g->I.PendingType = ctField;
        // The copy holds the pending field and the last report, so the checks below show that the
        // refusal neither ended the mode nor reported a file.
        const auto before = std::make_unique<Game>(*g);
        way(*g, grown);
        EXPECT_EQ(Texts(g->Scr), std::vector<std::string>{CannotOpenNow});
        g->Scr.Messages.clear();
        test::ExpectSameGame(*g, *before);
        EXPECT_EQ(g->Scr.LastFile.Revision, before->Scr.LastFile.Revision);
    }
}

// A recent game whose file is no longer there is reported gone, so that it
// leaves the list; one that is there but will not open stays listed.
TEST_F(FileCommands, ARecentGameThatIsGoneIsReportedWithAMessage) {
    NewGame(*g);
    const auto before = std::make_unique<Game>(*g);
    // In the second path the folder is missing as well. The message is the same for both, as it
    // names only the last part of the path, while the report carries the whole path so that the
    // right entry can be found.
    for (const std::string& path : {dir / "ушла.tvn", dir / "no/such/folder/ушла.tvn"}) {
        OpenRecentGame(*g, path);
        EXPECT_EQ(Texts(g->Scr), std::vector<std::string>{"Файл «ушла.tvn» не найден: его переместили или удалили. "
                                                          "Игра убрана из списка недавних игр."});
        EXPECT_EQ(g->Scr.LastFile.What, FileOutcome::Gone);
        EXPECT_EQ(g->Scr.LastFile.Path, path);
        EXPECT_EQ(g->Scr.File, FileRequest::None);
        g->Scr.Messages.clear();
        test::ExpectSameGame(*g, *before);
    }
    // The device exists but is no saved game, so it must get the ordinary message. The count of
    // reports is noted first because the last report still says Gone, from the loop above.
    const uint64_t reports = g->Scr.LastFile.Revision;
    OpenRecentGame(*g, "/dev/zero");
    EXPECT_EQ(Texts(g->Scr), std::vector<std::string>{CannotOpen});
    EXPECT_EQ(g->Scr.LastFile.Revision, reports);
}

// ---- bad files: each refused with its reason, the game in progress untouched

void PutWord(std::vector<uint8_t>& b, size_t offset, int32_t v) {
    // Stores the word low byte first, as the file does. The value is shifted as unsigned, so -1
    // becomes FF FF FF FF and 226 becomes E2 00 00 00.
    for (int i = 0; i < 4; ++i) b[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}
// Offset of counter word i, counted from the start of the file; word 17, the population, is at
// byte 68.
constexpr size_t Word(int i) { return 4 * static_cast<size_t>(i); }
// The squares follow the 49 counter words (196 bytes), column by column, with 8 bytes each: the
// type, then the index of the building. Square (2, 7) is at 196 + 37 * 8 = 492, and the last, (14,
// 14), ends at 1996, where the building count stands.
constexpr size_t CellAt(int x, int y) { return 196 + (x * 15 + y) * 8; }
// Building records are 13 words long and start at byte 2000. Field 0 is the type, 4 the column and
// 5 the row, so the type of record 7 is at 2364.
constexpr size_t Record(int k, int field) { return 2000 + 52 * static_cast<size_t>(k) + 4 * field; }
// True only for a file with exactly 30 building records, which puts settler 0 at 3560. Within the
// 21 bytes the name is at 0, the sex at 4 and the profession at 13.
constexpr size_t Settler(int k) { return 2000 + 52 * 30 + 21 * static_cast<size_t>(k); }
// In the grown game building 7, a lodge, stands on (2, 7); (5, 5) is empty.
constexpr size_t Lodge = CellAt(2, 7);
constexpr size_t Empty = CellAt(5, 5);

// One way to damage a good file and the words it must be refused with. Spoil may change the length
// as well as the bytes.
struct BadFile {
    const char* Name;
    std::function<void(std::vector<uint8_t>&)> Spoil;
    const char* Reason;
    const char* Read = nullptr;  // a count the file gives, on a line of its own
};

// Puts the whole message together: the common beginning, the reason, the common ending and, where
// Read is given, a second line with the count found and its range.
std::string Refusal(const BadFile& c) {
    return std::string("Игру открыть нельзя: ") + c.Reason + "! :(" + (c.Read ? std::string("\n") + c.Read : "");
}

// Messages number squares, buildings and settlers from 1, the offsets from 0: square (5, 5) is
// told as (6, 6), record 7 as №8. Each entry should break one rule only, or the refusal may name
// another. For the man made a woman, name 30 lies below the 36 refused for a man but above the 17
// refused for a woman.
const BadFile BadFiles[] = {
    {"empty", [](auto& b) { b.clear(); }, "файл слишком короткий для сохраненной игры"},
    {"header cut short", [](auto& b) { b.resize(1999); }, "файл слишком короткий для сохраненной игры"},
    {"building count below 0", [](auto& b) { PutWord(b, 1996, -1); }, "в файле записано отрицательное число построек",
     "Записано: -1, а бывает от 0 до 225."},
    {"building count above 225", [](auto& b) { PutWord(b, 1996, 226); },
     "в файле записано больше построек, чем умещается на карте", "Записано: 226, а бывает от 0 до 225."},
    {"population below 0", [](auto& b) { PutWord(b, Word(17), -1); },
     "в файле записана отрицательная численность тервании", "Записано: -1, а бывает от 0 до 9999."},
    {"population 10000", [](auto& b) { PutWord(b, Word(17), 10000); },
     "в файле записано больше жителей, чем бывает в тервании", "Записано: 10000, а бывает от 0 до 9999."},
    {"last settler cut short", [](auto& b) { b.pop_back(); }, "файл обрывается, не все постройки и жители на месте"},
    {"announced building missing", [](auto& b) { PutWord(b, 1996, 31); },
     "файл обрывается, не все постройки и жители на месте"},
    {"announced settler missing", [](auto& b) { PutWord(b, Word(17), 58); },
     "файл обрывается, не все постройки и жители на месте"},
    {"a byte too many", [](auto& b) { b.push_back(0); }, "в конце файла лишние данные"},
    {"cell type 19", [](auto& b) { PutWord(b, Empty, 19); }, "неизвестно, что стоит на клетке (6, 6)"},
    {"cell type -1", [](auto& b) { PutWord(b, Empty, -1); }, "неизвестно, что стоит на клетке (6, 6)"},
    {"empty square pointing at a building", [](auto& b) { PutWord(b, Empty + 4, 1); },
     "клетка (6, 6) ссылается на постройку, которой там нет"},
    {"mountain pointing at a building", [](auto& b) { PutWord(b, CellAt(0, 0) + 4, 3); },
     "клетка (1, 1) ссылается на постройку, которой там нет"},
    {"building square pointing past the records", [](auto& b) { PutWord(b, Lodge + 4, 30); },
     "постройка на клетке (3, 8) не найдена среди построек"},
    {"building square pointing below 0", [](auto& b) { PutWord(b, Lodge + 4, -1); },
     "постройка на клетке (3, 8) не найдена среди построек"},
    {"building square of another type than its record", [](auto& b) { PutWord(b, Lodge, ctWorkshop); },
     "постройка на клетке (3, 8) не найдена среди построек"},
    {"building square pointing at a lodge elsewhere", [](auto& b) { PutWord(b, Lodge + 4, 22); },
     "постройка на клетке (3, 8) не найдена среди построек"},
    {"record of terrain", [](auto& b) { PutWord(b, Record(7, 0), ctLake); }, "постройка №8 непонятного типа"},
    {"record of type 19", [](auto& b) { PutWord(b, Record(7, 0), 19); }, "постройка №8 непонятного типа"},
    {"record right of the map", [](auto& b) { PutWord(b, Record(7, 4), 15); }, "постройка №8 стоит за краем карты"},
    {"record above the map", [](auto& b) { PutWord(b, Record(7, 5), -1); }, "постройка №8 стоит за краем карты"},
    {"record that no square shows",
     [](auto& b) {
         // A complete record of a field on (5, 5), whose square stays empty. Offsets 16 and 20 are
         // fields 4 and 5, the column and the row.
         std::vector<uint8_t> ghost(52, 0);
         PutWord(ghost, 0, ctField);
         PutWord(ghost, 16, 5);
         PutWord(ghost, 20, 5);
         // The record goes in after the thirtieth, where the first settler began, and the count is
         // raised to 31 to match. The length is then right, and the missing square is all that is
         // left to refuse.
         b.insert(b.begin() + Settler(0), ghost.begin(), ghost.end());
         PutWord(b, 1996, 31);
     },
     "постройки №31 нет на карте"},
    {"hover column 15", [](auto& b) { PutWord(b, Word(12), 15); }, "клетка под указателем лежит за краем карты"},
    {"hover row -1", [](auto& b) { PutWord(b, Word(13), -1); }, "клетка под указателем лежит за краем карты"},
    {"selected column -1", [](auto& b) { PutWord(b, Word(14), -1); }, "выбранная клетка лежит за краем карты"},
    {"selected row 15", [](auto& b) { PutWord(b, Word(15), 15); }, "выбранная клетка лежит за краем карты"},
    {"census below 0", [](auto& b) { PutWord(b, Word(16), -1); }, "перепись указывает на несуществующего жителя"},
    {"census past the table", [](auto& b) { PutWord(b, Word(16), 10000); },
     "перепись указывает на несуществующего жителя"},
    {"sex byte 2", [](auto& b) { b[Settler(3) + 4] = 2; }, "у жителя №4 непонятный пол"},
    {"man's name past the table", [](auto& b) { PutWord(b, Settler(1), 36); }, "у жителя №2 неизвестное имя"},
    {"woman's name past hers", [](auto& b) { PutWord(b, Settler(2), 17); }, "у жителя №3 неизвестное имя"},
    {"name below 0", [](auto& b) { PutWord(b, Settler(2), -1); }, "у жителя №3 неизвестное имя"},
    {"man who became a woman with his name", [](auto& b) { PutWord(b, Settler(1), 30), b[Settler(1) + 4] = 0; },
     "у жителя №2 неизвестное имя"},
    {"profession 12", [](auto& b) { PutWord(b, Settler(5) + 13, 12); }, "у жителя №6 неизвестная профессия"},
    {"profession -1", [](auto& b) { PutWord(b, Settler(5) + 13, -1); }, "у жителя №6 неизвестная профессия"},
};

TEST_F(FileCommands, BadFilesAreRefusedWithTheirReasonAndTheGameGoesOn) {
    auto grown = std::make_unique<TGameState>();
    test::Grow(*grown);
    const std::vector<uint8_t> good = SerializeGame(*grown);
    // The offsets above rest on this: 3560 + 57 * 21 = 4757 bytes, for 30 buildings and 57
    // settlers. If Grow comes to make another settlement, the test stops here instead of spoiling
    // the wrong bytes.
    ASSERT_EQ(good.size(), Settler(57));
    // Records 7 and 22 must both be lodges. The square of the first is pointed at the second, so
    // the types agree and only the position can give the mistake away.
    ASSERT_EQ(grown->Buildings[7].Type, ctLodge);
    ASSERT_EQ(grown->Buildings[22].Type, ctLodge);

    auto running = MakeGame(8);
    NewGame(*running);
    MemoAdd(running->Scr, "идет игра");
    Dispatch(*running, ControlId::BHod, EventKind::MouseMove);
    auto fresh = MakeGame(9);  // no game yet: the panels must stay off

    for (const BadFile& c : BadFiles) {
        SCOPED_TRACE(c.Name);
        // Every case starts from the good bytes again, so damage from one never reaches the next.
        std::vector<uint8_t> bytes = good;
        c.Spoil(bytes);
        const std::string path = dir / "bad.tvn";
        test::WriteAll(path, bytes);
        // The parser is asked directly first, then the same bytes are opened through the menu in
        // both games; the player must see the parser's words unchanged.
        EXPECT_EQ(ParseGame(bytes).Error, Refusal(c));
        for (Game* game : {running.get(), fresh.get()}) {
            const auto before = std::make_unique<Game>(*game);
            Open(*game, path);
            EXPECT_EQ(Texts(game->Scr), std::vector<std::string>{Refusal(c)});
            game->Scr.Messages.clear();
            test::ExpectSameGame(*game, *before);
        }
    }
    // The unspoilt file opens: the refusals come from the spoiling alone.
    test::WriteAll(dir / "good.tvn", good);
    Open(*fresh, dir / "good.tvn");
    EXPECT_TRUE(fresh->Scr.Messages.empty());
}

// ---- saving where no file can be written

// The tests may run as root, to whom every folder is writable: these failures
// come from paths that cannot hold a file at all.
TEST_F(FileCommands, ASaveThatCannotBeWrittenSaysSoAndKeepsTheOldFile) {
    NewGame(*g);
    const std::string old = dir / "old.tvn";
    const std::vector<uint8_t> oldBytes(100, 0x5A);
    test::WriteAll(old, oldBytes);
    const auto before = std::make_unique<Game>(*g);

    // None of these can hold the save: a missing folder, a path that runs through an ordinary
    // file, a folder, a place in /proc, and a device that can be opened but answers every write
    // with a full disk.
    for (const std::string& path : {dir / "no/such/folder.tvn", old + "/under-a-file.tvn", dir.Path().string(),
                                    std::string("/proc/tervania.tvn"), std::string("/dev/full")}) {
        Save(*g, path);
        EXPECT_EQ(Texts(g->Scr), std::vector<std::string>{CannotCreate}) << path;
        g->Scr.Messages.clear();
    }
    // A save that wrote a temporary and renamed it over the path would leave an ordinary file
    // where the device was.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full")) << "the device is not replaced";
    EXPECT_EQ(test::ReadAll(old), oldBytes) << "the old file is intact";
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"old.tvn"}) << "no temporary is left behind";
    test::ExpectSameGame(*g, *before);
}

// A write past the file size limit (ulimit -f) fails, and the system also
// sends SIGXFSZ, whose default action ends the program. The save runs in a
// child that leaves the signal as a program finds it at its start: the game
// must live on, say the file cannot be made and keep the old file, both where
// the save goes through a temporary and where the player may write the file
// but not its folder, so that it is written in place.
TEST_F(FileCommands, AFileSizeLimitFailsTheSaveButNotTheGame) {
    NewGame(*g);
    const test::Player player = test::ThePlayer();
    TempFolder shared("/tmp");  // reachable by the player
    ::chmod(shared.Path().c_str(), 0755);
    const std::vector<uint8_t> oldBytes(100, 0x5A);
    // A folder the player may not write keeps his game saved in place, but
    // the chronicle cannot be put beside it, and he is told so.
    constexpr int SaidSaved = 20, SaidCannotCreate = 21, SaidSavedWithoutChronicle = 22;
    // The modes are octal but are printed in decimal, so the trace and the folder names read 493
    // for 0755 and 365 for 0555.
    for (const mode_t folderMode : {0755, 0555}) {
        SCOPED_TRACE(folderMode);
        const std::string folder = shared / std::to_string(folderMode);
        const std::string old = folder + "/old.tvn";
        std::filesystem::create_directory(folder);
        test::WriteAll(old, oldBytes);
        // Files made by this process are handed to the player's user where that is another one. As
        // their owner he may write old.tvn, yet at 0555 he still may not add a name to the folder.
        if (player.Dropped) {
            ASSERT_EQ(::chown(old.c_str(), player.Uid, player.Gid), 0);
            ASSERT_EQ(::chown(folder.c_str(), player.Uid, player.Gid), 0);
        }
        ::chmod(folder.c_str(), folderMode);
        // The game's own save command, as the window gives it.
        const auto save = [&](rlim_t limit) {
            // The save happens in the child, so the messages and the lowered limit end with it: g
            // here stays as it was, and the second save starts with no message and the limit this
            // process has.
            return test::AsPlayer([&] {
                const rlimit small{limit, limit};
                // 98 says the limit could not be set, so no save was tried; 97, below, says the
                // game spoke but in none of the expected ways. Both fail the comparison with a
                // number that tells them apart.
                if (::setrlimit(RLIMIT_FSIZE, &small) != 0) return 98;
                Dispatch(*g, ControlId::MSave, EventKind::Click);
                FileChosen(*g, old);
                std::vector<std::string> said;
                for (const PendingMessage& m : g->Scr.Messages) said.push_back(m.Text);
                // The whole list is compared, so an extra message beside the expected one does not
                // pass for it.
                if (said == std::vector<std::string>{Saved}) return SaidSaved;
                if (said == std::vector<std::string>{CannotCreate}) return SaidCannotCreate;
                if (said == std::vector<std::string>{Saved, "Летопись не удается сохранить рядом с игрой! :("})
                    return SaidSavedWithoutChronicle;
                return 97;
            });
        };
        // The limit of 1000 bytes falls inside the 2525 to be written. A child ended by the signal
        // would give 128 + 25 = 153 in place of the code for the message.
        EXPECT_EQ(save(1000), SaidCannotCreate) << "the save is 2525 bytes; 153 is death by SIGXFSZ";
        // At 0555 there is no temporary to throw away, so the 100 old bytes have to outlast the
        // attempt on the file itself.
        EXPECT_EQ(test::ReadAll(old), oldBytes) << "the old file is intact";
        EXPECT_EQ(TempFolder::NamesIn(folder), std::vector<std::string>{"old.tvn"}) << "no temporary is left behind";

        // Only the chronicle needs a new name in the folder, so at 0555 the game is saved and the
        // chronicle is not. Lifting the limit works only if this process has no hard limit of its
        // own; otherwise the child returns 98.
        EXPECT_EQ(save(RLIM_INFINITY), folderMode == 0755 ? SaidSaved : SaidSavedWithoutChronicle)
            << "without the limit the same save succeeds";
        EXPECT_EQ(test::ReadAll(old).size(), 2525u);
        ::chmod(folder.c_str(), 0755);
    }
}

}  // namespace
}  // namespace tv
