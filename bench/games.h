// The games the benchmarks play: settlements at the size the rules allow
// (225 buildings, up to 9999 settlers), made by the tests' state generator so
// that a benchmark measures exactly the states the tests hold the rules on.
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "persist/keptgames.h"
#include "rules/events.h"
#include "rules/keeping.h"
#include "state_gen.h"

namespace tv::bench {

inline constexpr int32_t FullSettlement = MaxSettlers - 1;  // births stop before the table is full

[[noreturn]] inline void Fail(const char* what) {
    std::fprintf(stderr, "bench: %s\n", what);
    std::abort();
}

// A year as most years go in a grown settlement: every square built on (225
// buildings of the generator's mix, the cemetery among them), a few deaths,
// a few buildings worn out, a few homeless, food enough.
inline test::StateShape TypicalYear(int32_t settlers) {
    test::StateShape shape;
    shape.Settlers = settlers;
    shape.FullMap = true;
    shape.Buildings = MaxBuildings;
    shape.Cemetery = true;
    shape.DeathShare = 2;
    shape.WornOutShare = 3;
    shape.HomelessShare = 3;
    shape.StaleIncomeShare = 0;
    shape.GameSeed = 2024;
    return shape;
}

inline std::unique_ptr<Game> TypicalYearGame(int32_t settlers) {
    auto g = test::RandomGame(7, TypicalYear(settlers));
    if (g->S.BuildingCount != MaxBuildings) Fail("the typical settlement does not have 225 buildings");
    return g;
}

// The heaviest year the rules allow: 9999 settlers on a map built over
// square by square, a famine, about a third of the settlers dying (working
// doctors and craftsmen among them, so that years of life and of service
// are taken back), the first death of the game putting up the cemetery on a
// square freed by this year's collapses, and many children coming of age.
inline test::StateShape WorstYear(uint32_t gameSeed) {
    test::StateShape shape;
    shape.Settlers = FullSettlement;
    shape.FullMap = true;
    shape.Buildings = MaxBuildings;
    shape.Cemetery = false;
    shape.Famine = true;
    shape.HousingUsedUp = true;
    shape.DeathShare = 30;
    shape.WornOutShare = 4;
    shape.HomelessShare = 8;
    shape.StaleIncomeShare = 10;
    shape.GameSeed = gameSeed;
    return shape;
}

// What the worst year did, to show that it is the year it claims to be.
struct WorstYearFacts {
    int32_t Died = 0;
    int32_t DoctorsDied = 0;            // doctors and craftsmen are made by retraining only,
    int32_t CraftsmenDied = 0;          // never by the turn: the drop in their number died
    int32_t WorkingDoctorsLost = 0;     // doctors at work before and not after: died, or
    int32_t WorkingCraftsmenLost = 0;   // sent away when their building fell
    bool CemeteryPut = false;
    bool Famine = false;
};

inline int32_t AtWork(const Game& g, int32_t trade) {
    int32_t n = 0;
    for (int32_t i = 0; i < g.S.C.Population; ++i) n += g.S.Settlers[i].Profession == trade && g.S.Settlers[i].Employed;
    return n;
}

inline WorstYearFacts YearFacts(const Game& before, const Game& after) {
    WorstYearFacts f;
    f.Died = after.S.C.DiedThisYear;
    f.DoctorsDied = before.S.C.ProfessionCount(prDoctor) - after.S.C.ProfessionCount(prDoctor);
    f.CraftsmenDied = before.S.C.ProfessionCount(prCraftsman) - after.S.C.ProfessionCount(prCraftsman);
    f.WorkingDoctorsLost = AtWork(before, prDoctor) - AtWork(after, prDoctor);
    f.WorkingCraftsmenLost = AtWork(before, prCraftsman) - AtWork(after, prCraftsman);
    for (int32_t k = 0; k < after.S.BuildingCount; ++k)
        if (after.S.Buildings[k].Type == ctCemetery) f.CemeteryPut = true;
    for (const std::string& line : after.Scr.Memo)
        if (line == "В тервании ГОЛОД!") f.Famine = true;
    return f;
}

// The worst year's state before its turn. The cemetery's square is drawn at
// random among the few that the collapses free; the game seed is the first
// for which the search finds one, so that the year is as heavy as it can be.
inline std::unique_ptr<Game> WorstYearGame(WorstYearFacts* facts = nullptr) {
    for (uint32_t seed = 1; seed < 100; ++seed) {
        auto before = test::RandomGame(11, WorstYear(seed));
        auto after = std::make_unique<Game>(*before);
        Dispatch(*after, ControlId::BHod, EventKind::Click);
        const WorstYearFacts f = YearFacts(*before, *after);
        if (!f.CemeteryPut) continue;
        if (!f.Famine || f.Died < FullSettlement / 4 || f.WorkingDoctorsLost == 0 || f.WorkingCraftsmenLost == 0)
            Fail("the worst year is not the year it should be");
        if (facts) *facts = f;
        return before;
    }
    Fail("no seed lets the worst year put up its cemetery");
}

// The pixel at the middle of square (x, y) of the map picture.
inline int SquareCentre(int i) { return i * CellPitch + 1 + CellPitch / 2; }

// A chronicle of `years` years from the counters `from`, every figure
// wandering from year to year as a settlement's do (stocks and counts never
// below 0, incomes either way).
inline Chronicle WanderingChronicle(size_t years, TCounters from) {
    Chronicle c;
    uint32_t r = 12345;
    for (size_t i = 0; i < years; ++i) {
        std::array<int32_t, CounterWords> words = CounterWordsOf(from);
        for (const FigureSpec& f : Figures) {
            int32_t& w = words[size_t(f.Word)];
            if (f.Id == Figure::Year) {
                w = int32_t(i);
                continue;
            }
            r = r * 1103515245u + 12345u;
            w += int32_t(r >> 16 & 0xFF) - 127;
            const bool income = f.Id >= Figure::FoodIncome && f.Id <= Figure::IronIncome;
            if (!income && w < 0) w = -w;
        }
        from = CountersFromWords(words);
        c.Record(from);
    }
    return c;
}

// A folder of its own, removed at exit.
class TempFolder {
public:
    explicit TempFolder(const std::filesystem::path& under) {
        std::string pattern = (under / "tervania-bench.XXXXXX").string();
        if (!mkdtemp(pattern.data())) Fail("cannot make a temporary folder");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string File(const char* name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// On the disk, under the system's temporary folder.
inline const TempFolder& DiskFolder() {
    static const TempFolder folder(std::filesystem::temp_directory_path());
    return folder;
}

// In memory (tmpfs), where flushing a file to the disk costs nothing: what
// writing costs the game itself, without waiting for the disk.
inline const TempFolder& MemoryFolder() {
    static const TempFolder folder(std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                        : std::filesystem::temp_directory_path());
    return folder;
}

// `g` a settlement that the program keeps in `folder` after every year, as
// it keeps a player's, with a chronicle of `years` years (a kept settlement
// holds its whole chronicle).
inline void KeptAsTheProgramKeepsIt(Game& g, const std::string& folder, size_t years) {
    g.Chron = WanderingChronicle(years, g.S.C);
    g.Settlement = NewSettlementId();
    KeepIn(g, folder, FolderLocks(folder));
}

// The slot the year turn wrote, or a failure.
inline void ExpectKept(const Game& before, const Game& after) {
    if (after.Kept.Revision == before.Kept.Revision || !after.Scr.Messages.empty())
        Fail("the year was not kept");
}

}  // namespace tv::bench
