// The whole game: the saved part (counter block, map, buildings, settlers),
// the interaction in progress (never saved), the enumerations and the
// constant tables. No window toolkit here: the logic builds and runs headless.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tv {

inline constexpr int MapSize = 15;
inline constexpr int MaxBuildings = MapSize * MapSize;  // one building per square
inline constexpr int MaxSettlers = 10000;
inline constexpr int CellPitch = 31;   // a 30-pixel picture plus one grid line
inline constexpr int MapPixels = 466;  // grid lines at 0, 31, ..., 465

enum TCellType : int32_t {
    ctEmpty = 0,
    ctMountains = 1,
    ctForest = 2,
    ctLake = 3,
    ctCemetery = 4,
    ctHut = 5,
    ctHouse = 6,
    ctField = 7,
    ctGranary = 8,
    ctSawmill = 9,
    ctQuarry = 10,
    ctLodge = 11,
    ctWorkshop = 12,
    ctSchool = 13,
    ctHospital = 14,
    ctMine = 15,
    ctWorkersSettlement = 16,
    ctFishery = 17,
    ctTownCentre = 18,
};
inline constexpr int CellTypeCount = 19;

enum TProfession : int32_t {
    prChild = 0,
    prDependent = 1,
    prHomeless = 2,
    prPloughman = 3,
    prWoodcutter = 4,
    prStonecutter = 5,
    prHunter = 6,
    prCraftsman = 7,
    prDoctor = 8,
    prMiner = 9,
    prWorker = 10,
    prFisherman = 11,
};
inline constexpr int ProfessionCount = 12;
inline constexpr int TradeCount = 9;  // prPloughman .. prFisherman

enum TResource : int32_t { rsFood = 0, rsWood = 1, rsStone = 2, rsHides = 3, rsIron = 4 };
inline constexpr int ResourceCount = 5;

constexpr bool IsBuildingType(int32_t t) { return t >= ctCemetery && t <= ctTownCentre; }
constexpr bool IsPlayerBuilding(int32_t t) { return t >= ctHouse && t <= ctTownCentre; }
constexpr bool IsTrade(int32_t p) { return p >= prPloughman && p <= prFisherman; }

struct TMapCell {
    int32_t Type = ctEmpty;
    int32_t Building = 0;  // index in Buildings; meaningful only for building types
    int32_t PixelX = 0;    // never saved, never reset
    int32_t PixelY = 0;
};

struct TBuilding {
    int32_t Type = 0;
    int32_t Housing = 0;
    int32_t Lifetime = -1;
    int32_t Age = 0;
    int32_t CellX = 0;
    int32_t CellY = 0;
    int32_t MaxWorkers = 0;
    int32_t Workers = 0;
    std::array<int32_t, ResourceCount> Income{};  // food, wood, stone, hides, iron
    friend bool operator==(const TBuilding&, const TBuilding&) = default;
};

struct TSettler {
    int32_t Name = 0;
    uint8_t Male = 1;
    int32_t LifeSpan = 0;
    int32_t Age = 0;
    int32_t Profession = prChild;
    int32_t Employed = 0;
    friend bool operator==(const TSettler&, const TSettler&) = default;
};

// The 49-word counter block, saved word by word in exactly this order.
struct TCounters {
    int32_t Year = 0;                                    // 0
    int32_t Score = 0;                                   // 1
    int32_t Food = 0;                                    // 2
    int32_t Wood = 0;                                    // 3
    int32_t Stone = 0;                                   // 4
    int32_t Hides = 0;                                   // 5
    int32_t Iron = 0;                                    // 6
    int32_t FoodIncome = 0;                              // 7
    int32_t WoodIncome = 0;                              // 8
    int32_t StoneIncome = 0;                             // 9
    int32_t HidesIncome = 0;                             // 10
    int32_t IronIncome = 0;                              // 11
    int32_t HoverCellX = 0;                              // 12
    int32_t HoverCellY = 0;                              // 13
    int32_t SelCellX = 1;                                // 14
    int32_t SelCellY = 1;                                // 15
    int32_t CensusIndex = 0;                             // 16
    int32_t Population = 0;                              // 17
    int32_t Working = 0;                                 // 18
    int32_t Idle = 0;                                    // 19
    int32_t Children = 0;                                // 20
    int32_t Homeless = 0;                                // 21
    int32_t BornThisYear = 0;                            // 22
    int32_t DiedThisYear = 0;                            // 23
    int32_t LifeExpectancy = 0;                          // 24
    std::array<int32_t, 11> BuildingCounts{};            // 25..35: ctHouse..ctWorkersSettlement
    int32_t TownCentreCount = 0;                         // 36
    int32_t HutCount = 0;                                // 37
    int32_t ReservedCounter = 0;                         // 38
    int32_t FisheryCount = 0;                            // 39
    std::array<int32_t, TradeCount> ProfessionCounts{};  // 40..48: prPloughman..prFisherman

    // Counts by type and trade, as the rules name them.
    // The count word of a building type, or nullptr for the types nobody
    // counts: the terrain and the cemetery.
    int32_t* CountWord(int32_t type);
    // The count word of a counted building type: the hut, ctHouse..ctTownCentre.
    int32_t& BuildingCount(int32_t type);
    int32_t BuildingCount(int32_t type) const { return const_cast<TCounters*>(this)->BuildingCount(type); }
    // The count word of a trade, prPloughman..prFisherman.
    int32_t& ProfessionCount(int32_t trade);
    int32_t ProfessionCount(int32_t trade) const { return const_cast<TCounters*>(this)->ProfessionCount(trade); }

    int32_t& Stock(int r);
    int32_t Stock(int r) const { return const_cast<TCounters*>(this)->Stock(r); }
    int32_t& Income(int r);
    int32_t Income(int r) const { return const_cast<TCounters*>(this)->Income(r); }

    friend bool operator==(const TCounters&, const TCounters&) = default;
};
inline constexpr int CounterWords = 49;
static_assert(sizeof(TCounters) == CounterWords * sizeof(int32_t), "the counter block is 49 words");

// The counter block as its 49 words, word 0 first (for the saved-game file).
std::array<int32_t, CounterWords> CounterWordsOf(const TCounters& c);
TCounters CountersFromWords(const std::array<int32_t, CounterWords>& w);

// The saved part of the game.
struct TGameState {
    TCounters C;
    TMapCell Map[MapSize][MapSize];  // Map[x][y], x the column
    TBuilding Buildings[MaxBuildings];
    int32_t BuildingCount = 0;
    TSettler Settlers[MaxSettlers];
};

// The interaction in progress; never saved.
struct TInteraction {
    int32_t PendingType = 0;
    std::array<int32_t, ResourceCount> PendingCost{};
    TBuilding NewBuilding{};
    bool BuildPending = false;
    bool DemolishPending = false;
    bool FortifyPending = false;
    bool BuildingDialogOpen = false;
    bool CensusOpen = false;
    bool CemeteryExists = false;
    // Census filters live as long as the program: a new or opened game keeps them.
    std::array<uint8_t, TradeCount> CensusFilter{};
    uint8_t CensusShowAll = 1;

    bool AnyModeActive() const {
        return BuildPending || DemolishPending || FortifyPending || BuildingDialogOpen || CensusOpen;
    }
    friend bool operator==(const TInteraction&, const TInteraction&) = default;
};

// The pixel position of every square of the map picture (PixelX, PixelY):
// fixed, never saved and never reset.
void SetUpCellGeometry(TGameState& s);

// Constant tables.
extern const std::array<std::string_view, 36> MaleNames;
extern const std::array<std::string_view, 17> FemaleNames;
extern const std::array<std::string_view, ProfessionCount> ProfessionNames;
extern const std::array<std::string_view, 10> PromptMessages;

}  // namespace tv
