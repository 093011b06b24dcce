// Every building type's numbers written out here as literals, and each one
// checked by playing the type through the controls: chosen with its button on
// exactly its price, put up on a square its rule allows, filled with workers
// until the dialog says every place is taken, fortified on exactly the stocks
// fortifying needs, and pulled down. The game's own tables are never read, so
// a number changed in them fails here even where every other test follows
// the tables.
#include <array>
#include <string>
#include <vector>

#include "fixture.h"

namespace tv {
namespace {

using test::ClickSquare;
using test::Memo;
using test::Press;

// What each worker adds to one resource of his building's yearly income.
struct Yield {
    int32_t Resource = -1;  // -1: none
    int32_t PerWorker = 0;
};

struct TypeFacts {
    TCellType Type;
    ControlId Button;
    Amounts Cost;  // food, wood, stone, hides, iron
    int32_t Housing, Lifetime, MaxWorkers;
    Amounts Income;  // of the new record, before any worker
    int32_t Trade;   // who works there, or -1
    const char* Plural;
    std::array<Yield, 2> Yields;
    TCellType Beside;  // what the placement rule wants next to the square, or ctEmpty
    bool LeftOf;       // the mine: beside means to the left or right only
    int32_t Population;
    const char* Destroyed;
};

constexpr int32_t None = -1;
constexpr std::array<Yield, 2> Nothing{};

// clang-format off
const TypeFacts Catalogue[] = {
    {ctHouse, ControlId::imHoom, {5000, 300, 80, 80, 3}, 20, 23, 0, {0, 0, 0, 0, 0},
     None, "", Nothing, ctField, false, 25, "ДОМ."},
    {ctField, ControlId::imPol, {20000, 300, 80, 60, 0}, 0, 96, 80, {0, 0, 0, 0, 0},
     prPloughman, "пахарей", {{{rsFood, 500}}}, ctEmpty, false, 25, "ПОЛЕ."},
    {ctGranary, ControlId::imZakroma, {200, 500, 500, 130, 0}, 0, 52, 0, {0, 0, 0, 0, 0},
     None, "", Nothing, ctHouse, false, 25, "ЗАКРОМА."},
    {ctSawmill, ControlId::imLesopilka, {5000, 80, 0, 60, 0}, 0, 12, 12, {0, 0, 0, 0, 0},
     prWoodcutter, "лесорубов", {{{rsWood, 20}}}, ctForest, false, 25, "ЛЕСОПИЛКА."},
    {ctQuarry, ControlId::imKamenolomny, {2000, 200, 20, 40, 1}, 0, 21, 12, {0, 0, 0, 0, 0},
     prStonecutter, "камнетесов", {{{rsStone, 15}}}, ctMountains, false, 25, "КАМЕНОЛОМНЯ."},
    {ctLodge, ControlId::imStorojka, {3000, 300, 100, 20, 1}, 0, 17, 12, {1000, 0, 0, 0, 0},
     prHunter, "охотников", {{{rsHides, 10}}}, ctForest, false, 25, "СТОРОЖКА."},
    {ctWorkshop, ControlId::imMasterskay, {10000, 600, 600, 600, 400}, 0, 45, 15, {0, 0, 0, 0, 0},
     prCraftsman, "мастеров", Nothing, ctEmpty, false, 61, "МАСТЕРСКАЯ."},
    {ctSchool, ControlId::imSchkola, {6000, 400, 700, 150, 0}, 0, 86, 0, {0, 0, 0, 0, 0},
     None, "", Nothing, ctEmpty, false, 25, "ШКОЛА."},
    {ctHospital, ControlId::imBolnica, {2000, 800, 1000, 500, 200}, 0, 72, 30, {0, 0, 0, 0, 0},
     prDoctor, "врачей", Nothing, ctTownCentre, false, 25, "БОЛЬНИЦА."},
    {ctMine, ControlId::imSchahta, {8000, 600, 300, 0, 50}, 0, 28, 12, {0, 0, 0, 0, 0},
     prMiner, "шахтеров", {{{rsIron, 5}}}, ctMountains, true, 25, "ШАХТА."},
    {ctWorkersSettlement, ControlId::imRabpos, {10000, 1000, 800, 800, 160}, 15, 38, 17, {0, 0, 0, 0, 0},
     prWorker, "рабочих", {{{rsStone, 10}, {rsIron, 7}}}, ctMountains, false, 25, "РАБОЧИЙ ПОСЕЛОК."},
    {ctFishery, ControlId::imRybackay, {0, 30, 5, 10, 0}, 5, 5, 10, {100, 5, 5, 3, 1},
     prFisherman, "рыбаков", {{{rsFood, 400}}}, ctLake, false, 25, "РЫБАЦКАЯ."},
    {ctTownCentre, ControlId::imGorcentr, {50000, 1500, 3000, 1000, 1500}, 40, 150, 0, {0, 0, 0, 0, 0},
     None, "", Nothing, ctEmpty, false, 201, "ГОРОДСКОЙ ЦЕНТР."},
};
// clang-format on

constexpr Amounts FortifyNeeds = {10000, 3000, 2000, 500, 250};
constexpr Amounts FortifyTakes = {10000, 3000, 2000, 500, 200};
constexpr int32_t FortifyYears = 30;
constexpr int32_t AdultEats = 100;
constexpr int32_t SettlerLifeSpan = 80;  // of the settlers test::AddSettlers adds

Amounts Stocks(const Game& g) {
    const TCounters& c = g.S.C;
    return {c.Food, c.Wood, c.Stone, c.Hides, c.Iron};
}

// The income with `workers` at work: the starting record with the worked parts
// rewritten.
Amounts IncomeWith(const TypeFacts& t, int32_t workers) {
    Amounts income = t.Income;
    for (const Yield& y : t.Yields)
        if (y.Resource >= 0) income[y.Resource] = y.PerWorker * workers;
    return income;
}

// An empty map with what the rule wants beside (5, 5) and `t.Population`
// settlers, none of them of the type's own trade.
std::unique_ptr<Game> BoardFor(const TypeFacts& t) {
    auto g = test::NewGame(8);
    test::ClearLandscape(*g);
    const int bx = t.LeftOf ? 4 : 5, by = t.LeftOf ? 5 : 4;
    if (IsBuildingType(t.Beside))
        test::PutBuilding(*g, t.Beside, bx, by);
    else if (t.Beside != ctEmpty)
        test::PutTerrain(*g, bx, by, t.Beside);
    const int32_t other = t.Trade == prHunter ? prPloughman : prHunter;
    for (int32_t i = 0; i < g->S.C.Population; ++i) g->S.Settlers[i].Profession = other;
    test::AddSettlers(*g, other, t.Population - g->S.C.Population);
    MemoClear(g->Scr);
    return g;
}

TEST(Catalogue, EveryTypeBuiltWorkedFortifiedAndPulledDownAsItsNumbersSay) {
    for (const TypeFacts& t : Catalogue) {
        SCOPED_TRACE(CellTypeNames[t.Type]);
        auto g = BoardFor(t);

        // Chosen on exactly its price, it goes up and takes all of it.
        test::SetStocks(*g, t.Cost);
        Press(*g, t.Button);
        ASSERT_TRUE(g->I.BuildPending);
        EXPECT_EQ(g->I.PendingType, t.Type);
        const TBuilding& prepared = g->I.NewBuilding;
        EXPECT_EQ(prepared.Type, t.Type);
        EXPECT_EQ(prepared.Housing, t.Housing);
        EXPECT_EQ(prepared.Lifetime, t.Lifetime);
        EXPECT_EQ(prepared.MaxWorkers, t.MaxWorkers);
        EXPECT_EQ(prepared.Income, t.Income);
        ClickSquare(*g, 5, 5);
        ASSERT_EQ(g->S.Map[5][5].Type, t.Type);
        EXPECT_EQ(Stocks(*g), (Amounts{0, 0, 0, 0, 0}));
        const int32_t k = g->S.Map[5][5].Building;
        const TBuilding& b = g->S.Buildings[k];
        EXPECT_EQ(b.Housing, t.Housing);
        EXPECT_EQ(b.Lifetime, t.Lifetime);
        EXPECT_EQ(b.MaxWorkers, t.MaxWorkers);
        EXPECT_EQ(b.Age, 0);
        EXPECT_EQ(b.Workers, 0);
        EXPECT_EQ(b.Income, IncomeWith(t, 0)) << "recomputed at once for its workers, none yet";

        // Filled with its trade until every place is taken.
        int32_t lifetime = t.Lifetime;
        if (t.Trade != None) {
            ClickSquare(*g, 5, 5);
            ASSERT_TRUE(g->I.BuildingDialogOpen);
            Press(*g, ControlId::BPlus);
            EXPECT_EQ(Memo(*g).back(), std::string("В нашей тервании больше нет не занятых ") + t.Plural + "!");
            const int32_t first = test::AddSettlers(*g, t.Trade, t.MaxWorkers + 1);
            for (int32_t i = 0; i <= t.MaxWorkers; ++i) Press(*g, ControlId::BPlus);
            EXPECT_EQ(Memo(*g).back(), "Здесь все рабочие места заняты!");
            EXPECT_EQ(b.Workers, t.MaxWorkers);
            EXPECT_EQ(g->S.Settlers[first + t.MaxWorkers].Employed, 0);
            EXPECT_EQ(b.Income, IncomeWith(t, t.MaxWorkers));
            const TCounters& c = g->S.C;
            EXPECT_EQ((Amounts{c.FoodIncome, c.WoodIncome, c.StoneIncome, c.HidesIncome, c.IronIncome}),
                      [&] {
                          Amounts total = b.Income;
                          total[rsFood] -= c.Population * AdultEats;
                          return total;
                      }());
            // A craftsman gives every building a year, a doctor every settler.
            if (t.Type == ctWorkshop) lifetime += t.MaxWorkers;
            EXPECT_EQ(b.Lifetime, lifetime);
            EXPECT_EQ(g->S.Settlers[first].LifeSpan,
                      SettlerLifeSpan + (t.Type == ctHospital ? t.MaxWorkers : 0));
            Press(*g, ControlId::BOk);
        }

        // Fortified on exactly what fortifying needs; one unit less of any refuses.
        for (int r = 0; r < ResourceCount; ++r) {
            Amounts less = FortifyNeeds;
            less[r] -= 1;
            test::SetStocks(*g, less);
            Press(*g, ControlId::imUkrepit);
            EXPECT_FALSE(g->I.FortifyPending) << "resource " << r;
        }
        test::SetStocks(*g, FortifyNeeds);
        Press(*g, ControlId::imUkrepit);
        ClickSquare(*g, 5, 5);
        EXPECT_EQ(b.Lifetime, lifetime + FortifyYears);
        Amounts left{};
        for (int r = 0; r < ResourceCount; ++r) left[r] = FortifyNeeds[r] - FortifyTakes[r];
        EXPECT_EQ(Stocks(*g), left);

        // Pulled down, free of charge, with its workers sent away.
        Press(*g, ControlId::imPusto);
        ClickSquare(*g, 5, 5);
        EXPECT_EQ(Memo(*g).back(), std::string("Разрушена постройка: ") + t.Destroyed);
        EXPECT_EQ(g->S.Map[5][5].Type, ctEmpty);
        EXPECT_EQ(g->S.C.Working, 0);
        EXPECT_EQ(Stocks(*g), left);
        test::ExpectMapConsistent(*g);
    }
}

}  // namespace
}  // namespace tv
