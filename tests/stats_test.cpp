/*
 * Pins down the captions of the status panel and the counts and incomes behind them. The tests
 * change buildings and settlers directly in the state, then call a recount, RecomputeIncome or
 * RefreshStatusPanel and compare the result. Order matters: income relies on the homeless and
 * children as last counted, and only the selected building has its own income worked out again,
 * while the totals add up what the buildings hold.
 */
#include "fixture.h"

namespace tv {
namespace {

using test::NewGame;
using test::PutBuilding;
using test::Text;

// A stock is shown with its yearly change in brackets: the 25 settlers eat 100 each, hence -2500
// beside the food. The captions are compared whole, spaces included.
TEST(StatusPanel, EveryCaptionAfterANewGame) {
    auto g = NewGame(4);
    const struct {
        ControlId c;
        const char* text;
    } expected[] = {
        {ControlId::LGod, "ГОД: 0"},
        {ControlId::LFood, "40000+[-2500]"},
        {ControlId::LDerevo, "2000+[0]"},
        {ControlId::LKamen, "800+[0]"},
        {ControlId::LSchkura, "390+[0]"},
        {ControlId::LJelezo, "60+[0]"},
        {ControlId::LChel, "Численность тервании    25"},
        {ControlId::LRab, "Работающих    0"},
        {ControlId::LSvob, "Свободных    25"},
        {ControlId::LKinder, "Детей    0"},
        {ControlId::LBomj, "БОМЖей    0"},
        {ControlId::LRodilos, "Родилось    0"},
        {ControlId::LKill, "Умерло    0"},
        {ControlId::LLife, "Ср.прод.жизни    80 лет"},
        {ControlId::LSchet, "Счет: 0"},
    };
    for (const auto& e : expected) EXPECT_EQ(Text(*g, e.c), e.text);
    for (ControlId c : {ControlId::LHoom, ControlId::LPole, ControlId::LZakroma, ControlId::LLesopilka,
                        ControlId::LKamenolomny, ControlId::LStorojka, ControlId::LMasterskay,
                        ControlId::LSchkola, ControlId::LBolnica, ControlId::LSchahta, ControlId::LRabpos,
                        ControlId::LRybackay})
        EXPECT_EQ(Text(*g, c), "0");
}

TEST(StatusPanel, NegativeNumbersAndCountsOfEveryBuildingLabel) {
    auto g = NewGame(4);
    test::ClearLandscape(*g);
    const struct {
        TCellType type;
        ControlId label;
        int n;
    } counts[] = {
        {ctHouse, ControlId::LHoom, 3},       {ctField, ControlId::LPole, 1},
        {ctGranary, ControlId::LZakroma, 2},  {ctSawmill, ControlId::LLesopilka, 1},
        {ctQuarry, ControlId::LKamenolomny, 1}, {ctLodge, ControlId::LStorojka, 2},
        {ctWorkshop, ControlId::LMasterskay, 1}, {ctSchool, ControlId::LSchkola, 1},
        {ctHospital, ControlId::LBolnica, 1}, {ctMine, ControlId::LSchahta, 1},
        {ctWorkersSettlement, ControlId::LRabpos, 1}, {ctFishery, ControlId::LRybackay, 4},
    };
    int square = 0;
    // Fills the map row by row, 15 squares to a row: the 19 buildings take the first row and four
    // squares of the next, so the last stands at (3, 1).
    for (const auto& c : counts)
        for (int i = 0; i < c.n; ++i, ++square) PutBuilding(*g, c.type, square % 15, square / 15);
    g->S.C.Year = 7;
    g->S.C.Score = -12;
    g->S.C.Iron = -5;
    g->S.C.LifeExpectancy = 71;
    // Only the selected building is recomputed here, so the 4 iron expected below also needs the
    // other fisheries to hold their income already.
    RefreshStatusPanel(*g);
    for (const auto& c : counts) EXPECT_EQ(Text(*g, c.label), std::to_string(c.n));
    EXPECT_EQ(Text(*g, ControlId::LGod), "ГОД: 7");
    EXPECT_EQ(Text(*g, ControlId::LSchet), "Счет: -12");
    EXPECT_EQ(Text(*g, ControlId::LJelezo), "-5+[4]") << "four fisheries yield 1 iron each";
    EXPECT_EQ(Text(*g, ControlId::LLife), "Ср.прод.жизни    71 лет");
}

TEST(Recount, BuildingsByTypeWithHutsFisheriesAndTownCentreButNoCemetery) {
    auto g = NewGame(4);
    test::ClearLandscape(*g);
    PutBuilding(*g, ctCemetery, 0, 0);
    PutBuilding(*g, ctHut, 1, 0);
    PutBuilding(*g, ctHut, 2, 0);
    PutBuilding(*g, ctFishery, 3, 0);
    PutBuilding(*g, ctTownCentre, 4, 0);
    PutBuilding(*g, ctHouse, 5, 0);
    PutBuilding(*g, ctWorkersSettlement, 6, 0);
    // Set to a known value so that the last check can show the recount leaves it alone.
    g->S.C.ReservedCounter = 0;
    RecountBuildings(g->S);
    const TCounters& c = g->S.C;
    EXPECT_EQ(c.HutCount, 2);
    EXPECT_EQ(c.FisheryCount, 1);
    EXPECT_EQ(c.TownCentreCount, 1);
    EXPECT_EQ(c.BuildingCount(ctHouse), 1);
    EXPECT_EQ(c.BuildingCount(ctWorkersSettlement), 1);
    // The sum is the house and the workers' settlement. Huts, the fishery and the town centre have
    // counters of their own outside this array.
    int total = 0;
    for (int n : c.BuildingCounts) total += n;
    EXPECT_EQ(total, 2) << "the cemetery is counted nowhere";
    EXPECT_EQ(c.ReservedCounter, 0);
}

TEST(Recount, PopulationAndProfessionsFollowTheirDefinitions) {
    auto g = NewGame(4);
    g->S.Settlers[0].Employed = 1;
    g->S.Settlers[6].Employed = 1;
    const int32_t child = test::AddSettlers(*g, prChild, 3);
    test::AddSettlers(*g, prHomeless, 2);
    test::AddSettlers(*g, prDependent, 1);
    test::AddSettlers(*g, prDoctor, 2);
    g->S.Settlers[child].Age = 40;  // a child by trade whatever the age
    RecountPopulation(g->S);
    RecountProfessions(g->S);
    const TCounters& c = g->S.C;
    EXPECT_EQ(c.Population, 33);
    EXPECT_EQ(c.Working, 2);
    // 25 settlers at the start and 2 doctors, less the 2 employed. Children, the homeless and the
    // dependent count as neither working nor idle, though they are in the population: 25 + 3 + 2 +
    // 1 + 2 = 33.
    EXPECT_EQ(c.Idle, 25);
    EXPECT_EQ(c.Children, 3);
    EXPECT_EQ(c.Homeless, 2);
    EXPECT_EQ(c.ProfessionCount(prDoctor), 2);
    EXPECT_EQ(c.ProfessionCount(prPloughman), 6) << "employed settlers keep their trade";
}

TEST(Income, WorkerRatesOfEveryProducingType) {
    const struct {
        TCellType type;
        int32_t workers;
        // In the order food, wood, stone, hides, iron. The cases fix the rates per worker: 500
        // food in a field, 20 wood in a sawmill, 15 stone in a quarry, 5 iron in a mine. A lodge
        // yields 1000 food even when empty and 10 hides per worker; a fishery adds 400 food per
        // worker to its fixed goods.
        Amounts income;
    } cases[] = {
        {ctField, 4, {2000, 0, 0, 0, 0}},
        {ctSawmill, 3, {0, 60, 0, 0, 0}},
        {ctQuarry, 2, {0, 0, 30, 0, 0}},
        {ctLodge, 0, {1000, 0, 0, 0, 0}},
        {ctLodge, 5, {1000, 0, 0, 50, 0}},
        {ctMine, 6, {0, 0, 0, 0, 30}},
        {ctWorkersSettlement, 3, {0, 0, 30, 0, 21}},
        {ctFishery, 0, {0, 5, 5, 3, 1}},
        {ctFishery, 2, {800, 5, 5, 3, 1}},
        {ctWorkshop, 4, {0, 0, 0, 0, 0}},
        {ctHospital, 4, {0, 0, 0, 0, 0}},
        {ctHouse, 4, {0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        auto g = NewGame(4);
        test::ClearLandscape(*g);
        const int32_t k = PutBuilding(*g, c.type, 7, 7);
        // Written straight into the record, which leaves the income out of date. The building just
        // placed is the selected one, so the refresh brings it in line.
        g->S.Buildings[k].Workers = c.workers;
        RefreshStatusPanel(*g);
        EXPECT_EQ(g->S.Buildings[k].Income, c.income) << CellTypeNames[c.type] << " x" << c.workers;
        const TCounters& t = g->S.C;
        // The 25 settlers' food is added back to leave the building's share: a field with 4
        // workers gives 2000 - 2500 = -500 in total, and 2000 again here.
        EXPECT_EQ((Amounts{t.FoodIncome + 2500, t.WoodIncome, t.StoneIncome, t.HidesIncome, t.IronIncome}),
                  c.income)
            << CellTypeNames[c.type];
    }
}

TEST(Income, OnlyTheSelectedBuildingIsRecomputedTheTotalsAlwaysAre) {
    auto g = NewGame(4);
    test::ClearLandscape(*g);
    const int32_t field = PutBuilding(*g, ctField, 2, 2);
    PutBuilding(*g, ctHouse, 2, 3);
    g->S.Buildings[field].Workers = 3;
    g->S.Buildings[field].Income[rsIron] = 9;  // a part no rule of the field rewrites
    RefreshStatusPanel(*g);                    // the house is selected
    // The field has 3 workers, yet its food stays 0 because the house is selected. The total still
    // takes in the 9 iron stored in the field.
    EXPECT_EQ(g->S.Buildings[field].Income, (Amounts{0, 0, 0, 0, 9}));
    EXPECT_EQ(g->S.C.IronIncome, 9);
    g->S.C.SelCellX = 2;
    g->S.C.SelCellY = 2;
    RecomputeIncome(g->S);
    // Once selected, the field gets 3 * 500 = 1500 food. The iron stays, as only the part a field
    // yields is rewritten.
    EXPECT_EQ(g->S.Buildings[field].Income, (Amounts{1500, 0, 0, 0, 9}));
    EXPECT_EQ(g->S.C.FoodIncome, 1500 - 2500);
}

TEST(Income, ConsumptionByAdultsHomelessAndChildren) {
    const struct {
        int adults, homeless, children;
        // An adult eats 100, a homeless settler 120 and a child 50; in the last case that is 2500
        // + 360 + 200 = 3060.
        int32_t food;
    } cases[] = {
        {0, 0, 0, 0},
        {25, 0, 0, -2500},
        {25, 1, 0, -2620},
        {25, 0, 2, -2600},
        {25, 3, 4, -2500 - 360 - 200},
    };
    for (const auto& c : cases) {
        // MakeGame starts no game, so there are no first settlers or buildings to add to the food.
        // No recount is called either: the test needs AddSettlers to leave the counts up to date.
        auto g = MakeGame(1);
        test::AddSettlers(*g, prHunter, c.adults);
        test::AddSettlers(*g, prHomeless, c.homeless);
        test::AddSettlers(*g, prChild, c.children);
        RecomputeIncome(g->S);
        EXPECT_EQ(g->S.C.FoodIncome, c.food) << c.adults << "/" << c.homeless << "/" << c.children;
    }
}

TEST(Income, UsesHomelessAndChildrenAsLastCounted) {
    auto g = NewGame(4);
    g->S.Settlers[0].Profession = prHomeless;  // not recounted yet
    RecomputeIncome(g->S);
    // The changed settler still eats as an ordinary adult until the recount; after it, the sum is
    // 24 * 100 + 120 = 2520.
    EXPECT_EQ(g->S.C.FoodIncome, -2500);
    RecountProfessions(g->S);
    RecomputeIncome(g->S);
    EXPECT_EQ(g->S.C.FoodIncome, -2520);
}

}  // namespace
}  // namespace tv
