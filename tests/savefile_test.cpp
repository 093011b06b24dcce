// The saved-game file itself: its byte layout, reading it back, the limits of
// its size, and writing it so that a failure never costs the player a file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <optional>

#include "child_process.h"
#include "persist/savefile.h"
#include "save_fixture.h"
#include "temp_folder.h"

namespace tv {
namespace {

using test::Grow;
using test::TempFolder;

int32_t WordAt(const std::vector<uint8_t>& b, size_t offset) {
    return static_cast<int32_t>(uint32_t(b[offset]) | uint32_t(b[offset + 1]) << 8 | uint32_t(b[offset + 2]) << 16 |
                                uint32_t(b[offset + 3]) << 24);
}

TEST(SaveFile, EveryFieldRoundTripsAndTheImageIsStable) {
    auto s = std::make_unique<TGameState>();
    Grow(*s);
    const std::vector<uint8_t> bytes = SerializeGame(*s);
    ASSERT_EQ(bytes.size(), 2000u + 52 * 30 + 21 * 57);

    const ParseResult back = ParseGame(bytes);
    ASSERT_TRUE(back) << back.Error;
    EXPECT_TRUE(back.Error.empty());
    test::ExpectSameState(*back.State, *s, /*withGeometry=*/false);
    EXPECT_EQ(SerializeGame(*back.State), bytes);
}

TEST(SaveFile, FieldsSitAtTheirOffsetsLowestByteFirst) {
    auto s = std::make_unique<TGameState>();
    Grow(*s);
    const std::vector<uint8_t> b = SerializeGame(*s);

    EXPECT_EQ((std::vector<uint8_t>(b.begin(), b.begin() + 4)), (std::vector<uint8_t>{0x04, 0x03, 0x02, 0x01}));
    EXPECT_EQ(WordAt(b, 12 * 4), 13) << "HoverCellX";
    EXPECT_EQ(WordAt(b, 16 * 4), 41) << "CensusIndex";
    EXPECT_EQ(WordAt(b, 17 * 4), 57) << "Population";
    EXPECT_EQ(WordAt(b, 38 * 4), 0x7EADBEEF) << "ReservedCounter";
    EXPECT_EQ(WordAt(b, 48 * 4), s->C.ProfessionCounts[8]);
    // Cell (x, y) at 196 + (x * 15 + y) * 8: the column is the outer loop.
    const TBuilding& b7 = s->Buildings[7];
    const size_t cell = 196 + (b7.CellX * 15 + b7.CellY) * 8;
    EXPECT_EQ(WordAt(b, cell), b7.Type);
    EXPECT_EQ(WordAt(b, cell + 4), 7);
    EXPECT_EQ(WordAt(b, 196 + (0 * 15 + 1) * 8), ctMountains) << "cell (0, 1)";
    EXPECT_EQ(WordAt(b, 196 + (1 * 15 + 0) * 8), ctForest) << "cell (1, 0)";
    EXPECT_EQ(WordAt(b, 1996), 30);
    // Building 1: 13 words from 2052.
    EXPECT_EQ(WordAt(b, 2052), s->Buildings[1].Type);
    EXPECT_EQ(WordAt(b, 2052 + 8 * 4), s->Buildings[1].Income[0]);
    EXPECT_EQ(WordAt(b, 2052 + 12 * 4), s->Buildings[1].Income[4]);
    // Settler 1, 21 bytes: Name, the sex byte, LifeSpan, Age, Profession, Employed.
    const size_t p = 2000 + 52 * 30 + 21;
    EXPECT_EQ(WordAt(b, p), 1);
    EXPECT_EQ(b[p + 4], 1) << "the sex byte sits between Name and LifeSpan";
    EXPECT_EQ(WordAt(b, p + 5), 61);
    EXPECT_EQ(WordAt(b, p + 9), 17);
    EXPECT_EQ(WordAt(b, p + 13), 1);
    EXPECT_EQ(WordAt(b, p + 17), 0);
    EXPECT_EQ(b[p + 21 + 4], 0) << "settler 2 is a woman";
    EXPECT_EQ(WordAt(b, b.size() - 4), s->Settlers[56].Employed);
}

// A map built up to the last square, and the most settlers a game can hold.
TEST(SaveFile, TheLargestGameFitsAndOneSettlerMoreIsRefused) {
    auto s = std::make_unique<TGameState>();
    for (int k = 0; k < MaxBuildings; ++k) {
        TBuilding& b = s->Buildings[k];
        b.Type = ctHouse + k % 13;
        b.CellX = k / MapSize;
        b.CellY = k % MapSize;
        s->Map[b.CellX][b.CellY] = {b.Type, k};
    }
    s->BuildingCount = MaxBuildings;
    s->C.Population = MaxSavedPopulation;
    std::vector<uint8_t> bytes = SerializeGame(*s);
    ASSERT_EQ(bytes.size(), MaxSaveFileSize);
    EXPECT_TRUE(ParseGame(bytes));

    // Population 10000 never happens in play: births stop before it.
    s->C.Population = MaxSettlers;
    bytes = SerializeGame(*s);
    const ParseResult full = ParseGame(bytes);
    EXPECT_FALSE(full);
    EXPECT_EQ(full.Error,
              "Игру открыть нельзя: в файле записано больше жителей, чем бывает в тервании! :(\n"
              "Записано: 10000, а бывает от 0 до 9999.");
}

TEST(SaveFile, ReadingRefusesWhatCannotBeASave) {
    TempFolder dir;
    const std::string big = dir / "big.tvn";
    {
        std::ofstream out(big, std::ios::binary);
        out.seekp(static_cast<std::streamoff>(MaxSaveFileSize));
        out.put('\0');  // one byte more than the largest save
    }
    EXPECT_EQ(ReadSaveFile(big).St, ReadResult::Status::TooLarge);
    std::filesystem::resize_file(big, MaxSaveFileSize);
    const ReadResult largest = ReadSaveFile(big);
    EXPECT_EQ(largest.St, ReadResult::Status::Ok);
    EXPECT_EQ(largest.Bytes.size(), MaxSaveFileSize);

    ::mkfifo((dir / "pipe").c_str(), 0600);
    for (const std::string& path : {dir / "missing.tvn", dir.Path().string(), std::string("/dev/zero"), dir / "pipe"}) {
        const ReadResult r = ReadSaveFile(path);
        EXPECT_EQ(r.St, ReadResult::Status::CannotOpen) << path;
        EXPECT_TRUE(r.Bytes.empty()) << path;
    }

    const std::string empty = dir / "empty.tvn";
    test::WriteAll(empty, {});
    EXPECT_EQ(ReadSaveFile(empty).St, ReadResult::Status::Ok);
}

struct stat StatOf(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) st.st_ino = 0;  // gone
    return st;
}

TEST(SaveFile, AtomicWriteReplacesTheFileAndKeepsItsLinkAndPermissions) {
    const std::vector<uint8_t> bytes = {1, 2, 3};
    for (const mode_t mode : {0640, 0666, 0600, 0604}) {
        SCOPED_TRACE(mode);
        TempFolder dir;
        const std::string real = dir / "game.tvn";
        const std::string link = dir / "link.tvn";
        test::WriteAll(real, std::vector<uint8_t>(5000, 0xAA));
        ::chmod(real.c_str(), mode);
        std::filesystem::create_symlink(real, link);

        const WriteResult w = WriteFileAtomically(link, bytes);
        ASSERT_TRUE(w.Ok) << w.Error;
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link stays a link";
        EXPECT_EQ(test::ReadAll(real), bytes) << "shorter content leaves nothing of the longer one";
        EXPECT_EQ(StatOf(real).st_mode & 07777, mode);
        EXPECT_EQ(dir.Names(), (std::vector<std::string>{"game.tvn", "link.tvn"})) << "no temporary left";
    }

    // A name without a folder lands in the working folder; a new file gets
    // the permissions the umask leaves of 0666.
    TempFolder dir;
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    for (const mode_t mask : {022, 0, 077}) {
        std::filesystem::remove("here.tvn");
        const mode_t was = ::umask(mask);
        EXPECT_TRUE(WriteFileAtomically("here.tvn", bytes).Ok);
        ::umask(was);
        EXPECT_EQ(StatOf("here.tvn").st_mode & 07777, 0666 & ~mask) << mask;
    }
    std::filesystem::current_path(cwd);
    EXPECT_EQ(test::ReadAll(dir / "here.tvn"), bytes);
}

// The temporary's name must not grow with the target's: the longest name a
// folder takes is 255 bytes, such as 124 Russian letters and ".tvn".
TEST(SaveFile, TheLongestNamesAreSavedAndReplaced) {
    TempFolder dir;
    std::string russian;
    for (int i = 0; i < 124; ++i) russian += "ж";
    for (const std::string& name : {std::string(255, 'a'), russian + ".tvn"}) {
        SCOPED_TRACE(name.size());
        for (const uint8_t fill : {0x11, 0x22}) {  // made, then replaced
            const std::vector<uint8_t> bytes(3000, fill);
            const WriteResult w = WriteFileAtomically(dir / name, bytes);
            ASSERT_TRUE(w.Ok) << w.Error;
            EXPECT_EQ(test::ReadAll(dir / name), bytes);
            EXPECT_EQ(dir.Names(), std::vector<std::string>{name});
        }
        std::filesystem::remove(dir / name);
    }
}

// ---- temporaries that a killed save left behind

// The number of a process that has ended.
pid_t GonePid() {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

TEST(SaveFile, TemporariesOfOursWhoseSaveDiedAreRemovedAndNothingElse) {
    TempFolder dir;
    const std::string gone = std::to_string(GonePid());
    const auto ours = [](const std::string& pid, const std::string& n) {
        return ".tervania-" + pid + "-" + n + ".tmp";
    };
    enum class Kind : uint8_t { File, Folder, Link, FileOfNobody };
    const struct {
        std::string Name;
        Kind What;
        bool Removed;
    } cases[] = {
        {ours(gone, "0"), Kind::File, true},
        {ours(gone, "17"), Kind::File, true},
        {ours("1", "0"), Kind::File, false},                         // its process lives
        {ours(std::to_string(::getpid()), "5"), Kind::File, false},  // ours, and we live
        {ours("0" + gone, "0"), Kind::File, false},                  // not a name we make
        {ours(gone, "0") + "~", Kind::File, false},
        {ours(gone, "0").substr(1), Kind::File, false},
        {ours(gone, "-1"), Kind::File, false},
        {ours(gone, "1"), Kind::Folder, false},
        {ours(gone, "2"), Kind::Link, false},
        {ours(gone, "3"), Kind::FileOfNobody, false},  // not ours to remove
    };
    std::vector<std::string> left = {"game.tvn"};
    for (const auto& c : cases) {
        const std::string path = dir / c.Name;
        switch (c.What) {
            case Kind::File: test::WriteAll(path, {}); break;
            case Kind::Folder: std::filesystem::create_directory(path); break;
            case Kind::Link: std::filesystem::create_symlink("game.tvn", path); break;
            case Kind::FileOfNobody:
                if (::geteuid() != 0) continue;  // only root can give a file away
                test::WriteAll(path, {});
                ASSERT_EQ(::chown(path.c_str(), test::ThePlayer().Uid, test::ThePlayer().Gid), 0);
                break;
        }
        if (!c.Removed) left.push_back(c.Name);
    }
    std::sort(left.begin(), left.end());

    const std::vector<uint8_t> bytes = {4, 5, 6};
    ASSERT_TRUE(WriteFileAtomically(dir / "game.tvn", bytes).Ok);
    EXPECT_EQ(dir.Names(), left);
    EXPECT_EQ(test::ReadAll(dir / "game.tvn"), bytes);
}

// A child saving over and over, killed at moments spread over a save: whatever
// the kills leave, the next save leaves the folder holding the game alone.
TEST(SaveFile, SavesKilledHalfwayLeaveNothingBehindTheNextSave) {
    TempFolder dir;
    const std::string path = dir / "game.tvn";
    const std::vector<uint8_t> big(MaxSaveFileSize, 0x33);
    for (int run = 0; run < 20; ++run) {
        const pid_t pid = ::fork();
        if (pid == 0)
            for (;;) WriteFileAtomically(path, big);
        ::usleep(static_cast<useconds_t>(1000 + 700 * run));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    const std::vector<uint8_t> bytes = {7, 8, 9};
    ASSERT_TRUE(WriteFileAtomically(path, bytes).Ok);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"game.tvn"});
    EXPECT_EQ(test::ReadAll(path), bytes);
}

// ---- whose files may be saved

// A save goes ahead exactly when the player may open the file for writing
// himself. The player is not root here (see child_process.h); root is
// "someone else", and cases with his files run only when the tests do.
enum class Owner : uint8_t { Player, Root };

struct RightsCase {
    const char* Name;
    mode_t Folder;
    Owner FolderOwner;
    std::optional<mode_t> File;  // the old file's permissions; none: a new file
    Owner FileOwner;
    bool Saves;
    bool InPlace;  // no new file can be put in the folder: the old one is written over
};

const RightsCase RightsCases[] = {
    {"his read-only file", 0755, Owner::Player, 0444, Owner::Player, false, false},
    {"his file without any rights", 0755, Owner::Player, 0000, Owner::Player, false, false},
    {"root's file in a folder open to all", 0777, Owner::Root, 0644, Owner::Root, false, false},
    {"his file writable by all", 0755, Owner::Player, 0666, Owner::Player, true, false},
    {"root's file writable by all in a folder open to all", 0777, Owner::Root, 0666, Owner::Root, true, false},
    {"his file in a folder closed to him", 0555, Owner::Player, 0644, Owner::Player, true, true},
    {"root's file writable by all in root's folder", 0755, Owner::Root, 0666, Owner::Root, true, true},
    {"root's file writable by all in a sticky folder open to all", 01777, Owner::Root, 0666, Owner::Root, true, true},
    {"a new file in his folder", 0755, Owner::Player, std::nullopt, Owner::Player, true, false},
    {"a new file in a folder closed to him", 0555, Owner::Player, std::nullopt, Owner::Player, false, false},
};

TEST(SaveFile, OnlyAFileThePlayerMayWriteIsSaved) {
    const test::Player player = test::ThePlayer();
    TempFolder base("/tmp");  // a place the player reaches, whatever TMPDIR says
    ::chmod(base.Path().c_str(), 0755);
    const std::vector<uint8_t> oldBytes(5000, 0x5A), bytes = {1, 2, 3};
    const auto give = [&](const std::string& path, Owner owner) {
        if (player.Dropped && owner == Owner::Player) {
            ASSERT_EQ(::chown(path.c_str(), player.Uid, player.Gid), 0);
        }
    };
    int index = 0;
    for (const RightsCase& c : RightsCases) {
        SCOPED_TRACE(c.Name);
        if (!player.Dropped && (c.FolderOwner == Owner::Root || c.FileOwner == Owner::Root)) continue;
        const std::string folder = base / std::to_string(index++);
        const std::string path = folder + "/g.tvn";
        std::filesystem::create_directory(folder);
        if (c.File) {
            test::WriteAll(path, oldBytes);
            give(path, c.FileOwner);
            ::chmod(path.c_str(), *c.File);
        }
        give(folder, c.FolderOwner);
        ::chmod(folder.c_str(), c.Folder);
        const struct stat before = StatOf(path);

        constexpr int Saved = 20, Refused = 21;
        const int status = test::AsPlayer([&] {
            ::umask(022);
            return WriteFileAtomically(path, bytes).Ok ? Saved : Refused;
        });
        ::chmod(folder.c_str(), 0755);  // so that the folder can be looked into and removed

        EXPECT_EQ(status, c.Saves ? Saved : Refused);
        const bool exists = c.File || c.Saves;
        EXPECT_EQ(TempFolder::NamesIn(folder), exists ? std::vector<std::string>{"g.tvn"} : std::vector<std::string>{})
            << "nothing else is left";
        if (!exists) continue;
        const struct stat after = StatOf(path);
        EXPECT_EQ(after.st_mode & 07777, c.File.value_or(0644)) << "an old file keeps its permissions";
        if (c.File && (!c.Saves || c.InPlace)) {
            EXPECT_EQ(after.st_ino, before.st_ino) << "the very file stays";
            EXPECT_EQ(after.st_uid, before.st_uid);
            EXPECT_EQ(after.st_gid, before.st_gid);
        }
        ::chmod(path.c_str(), 0644);  // readable by whoever runs the tests
        EXPECT_EQ(test::ReadAll(path), c.Saves ? bytes : oldBytes);
    }
}

// Root writes any file, and saving keeps the file's owner and permissions as
// well as its place: a player's file stays his.
TEST(SaveFile, RootSavesAnyFileAndTheFileStaysItsOwners) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may save over another user's file";
    const test::Player player = test::ThePlayer();
    TempFolder dir;
    const std::string path = dir / "g.tvn";
    const std::vector<uint8_t> bytes = {1, 2, 3};
    for (const mode_t mode : {0444, 0000, 0640, 02660}) {
        SCOPED_TRACE(mode);
        test::WriteAll(path, std::vector<uint8_t>(100, 0x5A));
        ASSERT_EQ(::chown(path.c_str(), player.Uid, player.Gid), 0);
        ::chmod(path.c_str(), mode);
        const WriteResult w = WriteFileAtomically(path, bytes);
        ASSERT_TRUE(w.Ok) << w.Error;
        EXPECT_EQ(test::ReadAll(path), bytes);
        const struct stat st = StatOf(path);
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_EQ(st.st_uid, player.Uid);
        EXPECT_EQ(st.st_gid, player.Gid);
    }
}

}  // namespace
}  // namespace tv
