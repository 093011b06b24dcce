// Files that earlier versions of the game wrote, kept in tests/compat (see
// its README): every one of them still opens in this version, and a saved
// game with its chronicle plays on for a year. A sample of a kind of file
// this test does not know fails it, so that each new sample is tried too.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"
#include "persist/chroniclefile.h"
#include "persist/keptgames.h"
#include "persist/savefile.h"
#include "persist/settings.h"
#include "persist/settlementfile.h"
#include "persist/toptenfile.h"
#include "rules/commands/files.h"
#include "rules/commands/window.h"
#include "rules/keeping.h"
#include "temp_folder.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

const fs::path Samples = TERVANIA_SOURCE_DIR "/tests/compat";

// A saved game opens as the player opens it, with the years of the chronicle
// beside it when there is one, and plays a year on; what it saves then reads
// back.
void OpensAndPlaysAYear(const fs::path& sample) {
    TempFolder dir;
    const std::string game = dir / sample.filename().string();
    fs::copy_file(sample, game);
    const fs::path table = ChronicleFileFor(sample.string());
    if (fs::exists(table)) fs::copy_file(table, ChronicleFileFor(game));

    auto g = MakeGame(1);
    Dispatch(*g, ControlId::MOpen, EventKind::Click);
    FileChosen(*g, game);
    ASSERT_TRUE(g->Scr.Messages.empty()) << g->Scr.Messages.front().Text;
    const int32_t year = g->S.C.Year;
    EXPECT_EQ(g->Chron.Size() > 1, fs::exists(table)) << "the chronicle's earlier years come back with it";
    const size_t years = g->Chron.Size();

    test::Press(*g, ControlId::BHod);
    while (!g->Scr.Messages.empty()) MessageClosed(*g);
    EXPECT_EQ(g->S.C.Year, year + 1);
    EXPECT_EQ(g->Chron.Size(), years + 1);
    EXPECT_TRUE(ParseGame(SerializeGame(g->S)));
    EXPECT_TRUE(ParseChronicleTable(ChronicleTable(g->Chron.Years())));
}

// A table is read beside its game; here alone it must still be a table.
void IsATable(const fs::path& sample) {
    const TableResult t = ParseChronicleTable(test::ReadAll(sample.string()));
    EXPECT_TRUE(t) << int(t.Refusal) << " on line " << t.Line;
    EXPECT_FALSE(t.Years.empty());
}

// The settings of every version read as they were written; a file of this
// format is written back with every line it had, in its order (the settings
// added since then among them, at their defaults), and reads back the same.
void AreTheSettingsWritten(const fs::path& sample) {
    const std::vector<uint8_t> bytes = test::ReadAll(sample.string());
    const Settings s = ParseSettings(bytes);
    EXPECT_EQ(s.Zoom, 150);
    ASSERT_EQ(s.RecentGames.size(), 2u);
    EXPECT_EQ(s.RecentGames[0], "/home/игрок/Игры/поселок.tvn");
    EXPECT_EQ(s.PlacementMarks, Settings().PlacementMarks);
    EXPECT_EQ(s.FirstStepsShown, Settings().FirstStepsShown);
    if (sample.extension() == ".settings") {
        const std::vector<uint8_t> written = SettingsText(s);
        EXPECT_EQ(ParseSettings(written), s);
        const auto lines = [](const std::vector<uint8_t>& text) {
            std::vector<std::string> out;
            std::string line;
            for (const uint8_t b : text) {
                if (b != '\n')
                    line += char(b);
                else
                    out.push_back(std::exchange(line, {}));
            }
            return out;
        };
        const std::vector<std::string> had = lines(bytes), has = lines(written);
        auto next = has.begin();
        for (const std::string& line : had) {
            next = std::find(next, has.end(), line);
            ASSERT_NE(next, has.end()) << "a line not written back, or out of its order: " << line;
            ++next;
        }
    }
}

void IsAHeading(const fs::path& sample) { EXPECT_TRUE(ParseSettlementText(test::ReadAll(sample.string()))); }

// The top ten of every version reads whole; this version's own is written
// back to the same bytes.
void IsATopTen(const fs::path& sample) {
    const std::vector<uint8_t> bytes = test::ReadAll(sample.string());
    const TopTenParse t = ParseTopTen(bytes);
    ASSERT_TRUE(t) << int(t.Refusal) << " on line " << t.Line;
    EXPECT_FALSE(t.Table.empty());
    if (sample.filename() == "topten-" + std::to_string(TopTenVersion) + ".txt") {
        EXPECT_EQ(TopTenTable(t.Table), bytes) << "this version writes what it reads";
    }
}

// A kept settlement is listed under its heading, continues exactly as kept,
// chronicle included, and plays a year on in its slot.
void ContinuesAndPlaysAYear(const fs::path& sample) {
    TempFolder dir;
    const SettlementId id = *SettlementId::FromText("5e77a1e0c0ffee00d15ea5e0123abcde");
    fs::copy_file(sample, KeptPath(dir.Path(), id));
    const std::vector<SettlementHeading> list = ListKept(dir.Path());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], (SettlementHeading{id, 2, 30, 193, 1718000000123}));

    auto g = MakeGame(1);
    KeepIn(*g, dir.Path(), nullptr);
    ContinueSettlement(*g);
    ASSERT_TRUE(g->Scr.Messages.empty()) << g->Scr.Messages.front().Text;
    EXPECT_EQ(g->Settlement, id);
    EXPECT_EQ(g->Chron.Size(), 3u) << "years 0 to 2";
    test::Press(*g, ControlId::BHod);
    EXPECT_EQ(ListKept(dir.Path())[0].Year, 3);
}

// How each kind of sample is tried, by the end of its name.
const std::pair<std::string, std::function<void(const fs::path&)>> Kinds[] = {
    {".tvn", OpensAndPlaysAYear},         {".chronicle.csv", IsATable}, {".conf", AreTheSettingsWritten},
    {".settings", AreTheSettingsWritten}, {".settlement", IsAHeading},  {".kept", ContinuesAndPlaysAYear},
    {".txt", IsATopTen},
};

TEST(EarlierFiles, EverySampleStillOpens) {
    std::vector<std::string> tried;
    for (const auto& entry : fs::directory_iterator(Samples)) {
        const std::string name = entry.path().filename().string();
        if (name == "README.md") continue;
        SCOPED_TRACE(name);
        const auto kind =
            std::find_if(std::begin(Kinds), std::end(Kinds), [&](const auto& k) { return name.ends_with(k.first); });
        if (kind == std::end(Kinds)) {
            ADD_FAILURE() << "a sample of a kind this test does not try";
            continue;
        }
        kind->second(entry.path());
        tried.push_back(kind->first);
    }
    for (const auto& [suffix, check] : Kinds)
        EXPECT_NE(std::find(tried.begin(), tried.end(), suffix), tried.end()) << "no sample of " << suffix;
}

}  // namespace
}  // namespace tv
