// The saved-game file itself: its byte layout, reading it back, the limits of
// its size, and writing it so that a failure never costs the player a file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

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
    EXPECT_EQ(full.Error, "Игру открыть нельзя: в файле записана невозможная численность тервании (10000)! :(");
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

TEST(SaveFile, AtomicWriteReplacesTheFileAndKeepsItsLinkAndPermissions) {
    TempFolder dir;
    const std::string real = dir / "game.tvn";
    const std::string link = dir / "link.tvn";
    test::WriteAll(real, std::vector<uint8_t>(5000, 0xAA));
    ::chmod(real.c_str(), 0640);
    std::filesystem::create_symlink(real, link);

    const std::vector<uint8_t> bytes = {1, 2, 3};
    const WriteResult w = WriteFileAtomically(link, bytes);
    ASSERT_TRUE(w.Ok) << w.Error;
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link stays a link";
    EXPECT_EQ(test::ReadAll(real), bytes) << "shorter content leaves nothing of the longer one";
    struct stat st {};
    ::stat(real.c_str(), &st);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"game.tvn", "link.tvn"})) << "no temporary left";

    // A name without a folder lands in the working folder.
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    EXPECT_TRUE(WriteFileAtomically("here.tvn", bytes).Ok);
    std::filesystem::current_path(cwd);
    EXPECT_EQ(test::ReadAll(dir / "here.tvn"), bytes);
}

}  // namespace
}  // namespace tv
