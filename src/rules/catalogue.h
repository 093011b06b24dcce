// The building catalogue: what each type costs, what a new building of the
// type starts with, where it may stand, and the fixed texts and prices of
// construction. Read-only data, every table indexed by TCellType.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "screen/controls.h"
#include "state/state.h"

namespace tv {

using Amounts = std::array<int32_t, ResourceCount>;  // food, wood, stone, hides, iron

// ---- costs: the stocks needed to choose a type, and the price taken when it is placed
inline constexpr auto BuildingCost = std::to_array<Amounts>({
    {},                                 // ctEmpty
    {},                                 // ctMountains
    {},                                 // ctForest
    {},                                 // ctLake
    {},                                 // ctCemetery: put up by the year turn
    {},                                 // ctHut: put up by the homeless
    {5000, 300, 80, 80, 3},             // ctHouse
    {20000, 300, 80, 60, 0},            // ctField
    {200, 500, 500, 130, 0},            // ctGranary
    {5000, 80, 0, 60, 0},               // ctSawmill
    {2000, 200, 20, 40, 1},             // ctQuarry
    {3000, 300, 100, 20, 1},            // ctLodge
    {10000, 600, 600, 600, 400},        // ctWorkshop
    {6000, 400, 700, 150, 0},           // ctSchool
    {2000, 800, 1000, 500, 200},        // ctHospital
    {8000, 600, 300, 0, 50},            // ctMine
    {10000, 1000, 800, 800, 160},       // ctWorkersSettlement
    {0, 30, 5, 10, 0},                  // ctFishery
    {50000, 1500, 3000, 1000, 1500},    // ctTownCentre
});
static_assert(BuildingCost.size() == CellTypeCount);

// ---- starting records
constexpr TBuilding StartRecord(int32_t type, int32_t housing, int32_t lifetime, int32_t maxWorkers,
                                Amounts income = {}) {
    TBuilding b;
    b.Type = type;
    b.Housing = housing;
    b.Lifetime = lifetime;
    b.MaxWorkers = maxWorkers;
    b.Income = income;
    return b;
}

// The record a new building of each buildable type receives (a house gets the
// town centre's extra places at placement). Age, Workers and the square are 0.
inline constexpr auto BuildingStart = std::to_array<TBuilding>({
    TBuilding{},                                            // ctEmpty
    TBuilding{},                                            // ctMountains
    TBuilding{},                                            // ctForest
    TBuilding{},                                            // ctLake
    TBuilding{},                                            // ctCemetery: CemeteryRecord
    TBuilding{},                                            // ctHut: HutRecord
    StartRecord(ctHouse, 20, 23, 0),
    StartRecord(ctField, 0, 96, 80),
    StartRecord(ctGranary, 0, 52, 0),
    StartRecord(ctSawmill, 0, 12, 12),
    StartRecord(ctQuarry, 0, 21, 12),
    StartRecord(ctLodge, 0, 17, 12, {1000, 0, 0, 0, 0}),
    StartRecord(ctWorkshop, 0, 45, 15),
    StartRecord(ctSchool, 0, 86, 0),
    StartRecord(ctHospital, 0, 72, 30),
    StartRecord(ctMine, 0, 28, 12),
    StartRecord(ctWorkersSettlement, 15, 38, 17),
    StartRecord(ctFishery, 5, 5, 10, {100, 5, 5, 3, 1}),
    StartRecord(ctTownCentre, 40, 150, 0),
});
static_assert(BuildingStart.size() == CellTypeCount);

// The two structures the year turn puts up by itself, free and anywhere empty.
inline constexpr TBuilding CemeteryRecord = StartRecord(ctCemetery, 0, 10000, 0);
constexpr TBuilding HutRecord(int32_t lifeExpectancy) { return StartRecord(ctHut, 0, lifeExpectancy, 0); }

// ---- construction constants
inline constexpr int32_t TownCentreHouseBonus = 10;  // places a town centre adds to every house
inline constexpr int32_t WorkshopPopulation = 60;    // a workshop needs more settlers than this
inline constexpr int32_t TownCentrePopulation = 200; // so does a town centre
inline constexpr Amounts FortifyRequired = {10000, 3000, 2000, 500, 250};  // to choose fortify
inline constexpr Amounts FortifyPrice = {10000, 3000, 2000, 500, 200};     // paid when it succeeds
inline constexpr int32_t FortifyYears = 30;

// ---- the buttons that choose a type, and the prompt each choice shows
inline constexpr auto BuildButton = std::to_array<ControlId>({
    ControlId::Count, ControlId::Count, ControlId::Count, ControlId::Count, ControlId::Count,
    ControlId::Count,
    ControlId::imHoom, ControlId::imPol, ControlId::imZakroma, ControlId::imLesopilka,
    ControlId::imKamenolomny, ControlId::imStorojka, ControlId::imMasterskay, ControlId::imSchkola,
    ControlId::imBolnica, ControlId::imSchahta, ControlId::imRabpos, ControlId::imRybackay,
    ControlId::imGorcentr,
});
static_assert(BuildButton.size() == CellTypeCount);

// Index into PromptMessages of the prompt shown when the type is chosen.
inline constexpr auto BuildPrompt = std::to_array<int8_t>({
    -1, -1, -1, -1, -1, -1,
    2, 3, 4, 5, 6, 7, 8, 8, 9, 8, 8, 8, 8,
});
static_assert(BuildPrompt.size() == CellTypeCount);

// The type a building button chooses, or ctEmpty for any other control.
int32_t TypeOfButton(ControlId c);

// Every stock at least the matching amount; a negative stock fails even a zero amount.
bool Affordable(const TCounters& c, const Amounts& cost);

// ---- placement rules
enum class RuleKind : int8_t {
    None,             // any empty square
    Beside,           // a side neighbour is of type A or B
    BesideLeftRight,  // the left or right neighbour is of type A
    PopulationAbove,  // Population > Threshold
    TownCentre,       // Population > Threshold, and no town centre stands yet
};

struct PlacementRule {
    RuleKind Kind = RuleKind::None;
    int32_t A = ctEmpty;
    int32_t B = ctEmpty;
    int32_t Threshold = 0;
    std::string_view Refusal;
};

inline constexpr std::string_view OnlyOneTownCentre = "Городской центр может быть только один!";

inline constexpr auto PlacementRules = std::to_array<PlacementRule>({
    {}, {}, {}, {}, {}, {},  // not buildable by the player
    {RuleKind::Beside, ctField, ctTownCentre, 0,
     "Дом надо строить возле поля или городского центра! Наши жители очень любят такие места! :)"},
    {},  // ctField
    {RuleKind::Beside, ctHouse, ctHouse, 0, "Сооружайте закрома возле домов, так надежней!"},
    {RuleKind::Beside, ctForest, ctForest, 0,
     "В этом месте нет леса для заготовки... постройте поближе к лесу!"},
    {RuleKind::Beside, ctMountains, ctMountains, 0, "Каменоломню нужно строить в горном районе."},
    {RuleKind::Beside, ctForest, ctForest, 0,
     "Зверья в лесу больше! Так что лучше строить сторожку возле леса."},
    {RuleKind::PopulationAbove, ctEmpty, ctEmpty, WorkshopPopulation,
     "Надо строить на свободном месте и наше население должно быть более 60 человек!!!"},
    {},  // ctSchool
    {RuleKind::Beside, ctTownCentre, ctTownCentre, 0,
     "Больници могут быть только рядом с городским центром! Нет городского центра, нет и больниц! Вот! :)"},
    {RuleKind::BesideLeftRight, ctMountains, ctMountains, 0,
     "Шахту можно построить только слева или справа от гор!"},
    {RuleKind::Beside, ctMountains, ctMountains, 0, "Рабочий поселок нужно строить в горном районе."},
    {RuleKind::Beside, ctLake, ctLake, 0, "Чтобы ловить рыбу, поблизости должно быть озеро!"},
    {RuleKind::TownCentre, ctEmpty, ctEmpty, TownCentrePopulation,
     "Надо строить на свободном месте и наше население должно быть более двухсот человек!!!"},
});
static_assert(PlacementRules.size() == CellTypeCount);

struct PlacementVerdict {
    bool Allowed = true;
    std::string_view Refusal;  // when not allowed
    bool CancelsBuild = false; // a second town centre: the build is dropped too
};

// The type's own condition for the square (x, y); the caller has already
// found the square empty. Neighbours off the map do not exist.
PlacementVerdict TestPlacementRule(const TGameState& s, int32_t type, int x, int y);

// ---- texts
inline constexpr auto BuildSuccess = std::to_array<std::string_view>({
    "", "", "", "", "", "",
    "Дом построен, а значит наши терванисты не станут БОМЖами! :)",
    "Поле распахано! Теперь отправьте на него работать свободных пахарей!",
    "Закрома построены! Будет где хранить урожай! :)",
    "Лесопилка сооружена! Отправьте лесорубов на заготовку древесины, нам еще так много предстоит построить!",
    "У нас есть каменоломня, отправьте туда работать камнетесов.",
    "Теперь наши охотники могут приносить нам добычу и шкуры! :)",
    "Вот это да-а-а! Мастерская! Теперь наши здания будут дольше служить, вот только туда бы работать послать мастеров?! ;)",
    "У нас есть школа! Теперь наши терванисты смогут переучиваться на другие специальности.",
    "У нас появилась больница! Очень хорошо для общества! :)",
    "Шахта построена!",
    "Рабочий поселок готов! Часть наших терванистов могут жить теперь там!",
    "Рыбацкая построена!",
    "Ну-у-у! Теперь у нас есть город! Вместимость наших домов возрасла на 10 мест",
});
static_assert(BuildSuccess.size() == CellTypeCount);

inline constexpr std::string_view DestroyedPrefix = "Разрушена постройка: ";
inline constexpr auto DestroyedName = std::to_array<std::string_view>({
    "", "", "", "",
    "",  // the cemetery neither wears out nor can be demolished
    "ЛАЧУГА. Это хорошо! :)",
    "ДОМ.", "ПОЛЕ.", "ЗАКРОМА.", "ЛЕСОПИЛКА.", "КАМЕНОЛОМНЯ.", "СТОРОЖКА.", "МАСТЕРСКАЯ.",
    "ШКОЛА.", "БОЛЬНИЦА.", "ШАХТА.", "РАБОЧИЙ ПОСЕЛОК.", "РЫБАЦКАЯ.", "ГОРОДСКОЙ ЦЕНТР.",
});
static_assert(DestroyedName.size() == CellTypeCount);

// ---- consistency of the tables
namespace detail {
constexpr bool CatalogueConsistent() {
    for (int t = 0; t < CellTypeCount; ++t) {
        const bool buildable = IsPlayerBuilding(t);
        if (buildable != (BuildButton[t] != ControlId::Count)) return false;
        if (buildable != (BuildPrompt[t] >= 0)) return false;
        if (buildable != !BuildSuccess[t].empty()) return false;
        if (buildable && (BuildingStart[t].Type != t || BuildingStart[t].Lifetime <= 0)) return false;
        if ((IsBuildingType(t) && t != ctCemetery) == DestroyedName[t].empty()) return false;
    }
    return true;
}
}  // namespace detail
static_assert(detail::CatalogueConsistent(), "every buildable type has its button, prompt, record and texts");

}  // namespace tv
