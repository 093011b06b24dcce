/*
 * Exercises the removal of a building and the yearly wear that leads to it, checking what each
 * removal takes back from settlers, other buildings, income, captions and memo. The tests start
 * from a cleared map and set up buildings, worker counts and employment directly, without going
 * through the hiring dialog. Removal works on the selected square, and the records left behind are
 * closed up, so an index taken before a removal may name another building afterwards. Ageing and
 * collapse are separate calls: the first only adds years, the second removes what has served its
 * time.
 */
#include <vector>

#include "fixture.h"
#include "rules/buildings.h"
#include "rules/stats.h"
#include "rules/turn/wear.h"

namespace tv {
namespace {

using test::Memo;
using test::PutBuilding;

std::unique_ptr<Game> Settlement() {
    auto g = test::NewGame(12);
    test::ClearLandscape(*g);
    // Tests compare the whole memo, so it has to start empty.
    MemoClear(g->Scr);
    return g;
}

// DestroyBuilding takes its target from the selection, so the square is selected first and any
// earlier selection is lost.
void Destroy(Game& g, int x, int y) {
    g.S.C.SelCellX = x;
    g.S.C.SelCellY = y;
    DestroyBuilding(g);
}

// The loop sets only the settlers' flags. A test must set the matching Workers count on the
// building record itself, because the removal relies on both. The recount comes after the flags so
// that the totals include them.
void Employ(Game& g, std::initializer_list<int> settlers) {
    for (int i : settlers) g.S.Settlers[i].Employed = 1;
    RecountPopulation(g.S);
}

TEST(DestroyBuilding, ReleasesTheFirstEmployedOfTheTradeWhereverTheyWorked) {
    auto g = Settlement();
    // Ploughmen are settlers 0, 1, 3, 4, 5 and 24; 0 and 1 work on the other field.
    const int32_t other = PutBuilding(*g, ctField, 1, 1);
    const int32_t field = PutBuilding(*g, ctField, 5, 5);
    g->S.Buildings[other].Workers = 2;
    g->S.Buildings[field].Workers = 3;
    // Settler 6 is of another trade, so he must keep his job when the field goes.
    Employ(*g, {0, 1, 3, 4, 5, 6});
    Destroy(*g, 5, 5);
    EXPECT_EQ(Memo(*g), std::vector<std::string>{"Разрушена постройка: ПОЛЕ."});
    // The field had 3 workers, so the first three employed ploughmen by index are released, even
    // though 0 and 1 belong to the other field.
    for (int i : {0, 1, 3}) EXPECT_EQ(g->S.Settlers[i].Employed, 0) << i;
    for (int i : {4, 5, 6}) EXPECT_EQ(g->S.Settlers[i].Employed, 1) << i;
    EXPECT_EQ(g->S.Buildings[0].Workers, 2) << "the other field keeps its count";
    // Six were employed and three released; the three left are 4, 5 and settler 6.
    EXPECT_EQ(g->S.C.Working, 3);
    EXPECT_EQ(test::Text(*g, ControlId::LRab), "Работающих    3");
    EXPECT_EQ(test::Text(*g, ControlId::LPole), "1");
}

TEST(DestroyBuilding, AWorkshopTakesItsYearsFromEveryBuildingAHospitalFromEveryLife) {
    auto g = Settlement();
    const int32_t crafts = test::AddSettlers(*g, prCraftsman, 2);
    PutBuilding(*g, ctHouse, 0, 0);
    const int32_t workshop = PutBuilding(*g, ctWorkshop, 4, 4);
    PutBuilding(*g, ctSchool, 9, 9);
    g->S.Buildings[workshop].Workers = 2;
    Employ(*g, {crafts, crafts + 1});
    Destroy(*g, 4, 4);
    // Two craftsmen, so two years go: 23 becomes 21. Setting Workers directly never granted those
    // years, hence a result below the normal service life.
    EXPECT_EQ(g->S.Buildings[0].Lifetime, 23 - 2);
    // The school was record 2 and moved to 1 when the workshop's record was closed up.
    EXPECT_EQ(g->S.Buildings[1].Lifetime, 86 - 2);
    EXPECT_EQ(g->S.Settlers[crafts].Employed, 0);

    const int32_t docs = test::AddSettlers(*g, prDoctor, 4);
    const int32_t hospital = PutBuilding(*g, ctHospital, 6, 6);
    g->S.Buildings[hospital].Workers = 4;
    Employ(*g, {docs, docs + 1, docs + 2, docs + 3});
    std::vector<int32_t> spans;
    // Spans are copied before the removal, since each settler's loss is measured against his own
    // earlier value.
    for (int32_t i = 0; i < g->S.C.Population; ++i) spans.push_back(g->S.Settlers[i].LifeSpan);
    Destroy(*g, 6, 6);
    for (int32_t i = 0; i < g->S.C.Population; ++i) EXPECT_EQ(g->S.Settlers[i].LifeSpan, spans[i] - 4) << i;
    EXPECT_EQ(g->S.C.Working, 0);
}

TEST(DestroyBuilding, TheTownCentreTakesTenPlacesFromEveryHouse) {
    auto g = Settlement();
    PutBuilding(*g, ctHouse, 0, 0);
    PutBuilding(*g, ctHouse, 0, 1);
    PutBuilding(*g, ctTownCentre, 7, 7);
    // Set after the town centre is placed, so that placing it cannot alter the starting figure of
    // 30.
    for (int k : {0, 1}) g->S.Buildings[k].Housing = 30;
    Destroy(*g, 7, 7);
    EXPECT_EQ(Memo(*g), std::vector<std::string>{"Разрушена постройка: ГОРОДСКОЙ ЦЕНТР."});
    EXPECT_EQ(g->S.Buildings[0].Housing, 20);
    EXPECT_EQ(g->S.Buildings[1].Housing, 20);
    EXPECT_EQ(g->S.C.TownCentreCount, 0);
}

TEST(DestroyBuilding, CompactionKeepsEveryCellOnItsRecordAndTheIncomeDropsOut) {
    auto g = Settlement();
    const TCellType types[] = {ctLodge, ctHouse, ctField, ctLodge, ctGranary, ctSchool, ctLodge};
    // Record i stands at (2i, i), so every building has a distinct square to be found by later.
    for (int i = 0; i < 7; ++i) PutBuilding(*g, types[i], i * 2, i);
    // Three lodges bring 1000 each and 25 settlers eat 100 each; the field has no workers and adds
    // nothing.
    EXPECT_EQ(g->S.C.FoodIncome, 3000 - 2500);
    MemoAdd(g->Scr, "прежняя");
    Destroy(*g, 0, 0);  // the first record
    // The first removal has already moved this lodge's record, so it is found by its square.
    Destroy(*g, 6, 3);  // a lodge in the middle
    EXPECT_EQ(Memo(*g), (std::vector<std::string>{"прежняя", "Разрушена постройка: СТОРОЖКА.",
                                                  "Разрушена постройка: СТОРОЖКА."}));
    EXPECT_EQ(g->S.BuildingCount, 5);
    test::ExpectMapConsistent(*g);
    EXPECT_EQ(g->S.C.FoodIncome, 1000 - 2500);
    EXPECT_EQ(test::Text(*g, ControlId::LStorojka), "1");
    // Seven records less two leave indexes 0 to 4 in use, making 5 the first freed slot.
    EXPECT_EQ(g->S.Buildings[5], TBuilding{}) << "the freed slot reads as unused";
    test::ClickSquare(*g, 2, 1);
    EXPECT_EQ(Memo(*g)[0], "ДОМ: (квадрат 3:2)");
    test::HoverSquare(*g, 12, 6);
    EXPECT_EQ(test::Text(*g, ControlId::LText),
              " (13:7)  СТОРОЖКА. Здесь тебе и еды и шкур добудем. (прослужит: 17 лет)");
}

TEST(DestroyBuilding, AFullTableOfBuildingsShrinksWithoutReadingBeyondIt) {
    auto g = Settlement();
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) PutBuilding(*g, (x + y) % 2 ? ctHouse : ctSchool, x, y);
    ASSERT_EQ(g->S.BuildingCount, MaxBuildings);
    // Removing record 0 from a full table makes every other record move, with no spare slot after
    // the last one.
    Destroy(*g, 0, 0);
    EXPECT_EQ(g->S.BuildingCount, MaxBuildings - 1);
    EXPECT_EQ(g->S.Buildings[MaxBuildings - 1], TBuilding{});
    test::ExpectMapConsistent(*g);
    Destroy(*g, 14, 14);
    EXPECT_EQ(g->S.BuildingCount, MaxBuildings - 2);
    test::ExpectMapConsistent(*g);
}

TEST(Wear, BuildingsAgeButTheCemeteryNeverDoes) {
    auto g = Settlement();
    PutBuilding(*g, ctCemetery, 0, 0);
    PutBuilding(*g, ctHut, 1, 0);
    PutBuilding(*g, ctTownCentre, 2, 0);
    // No collapse runs here, so all three records keep their indexes however old they get.
    for (int year = 0; year < 3; ++year) AgeBuildings(g->S);
    EXPECT_EQ(g->S.Buildings[0].Age, 0);
    EXPECT_EQ(g->S.Buildings[1].Age, 3);
    EXPECT_EQ(g->S.Buildings[2].Age, 3);
}

TEST(Wear, WornOutBuildingsFallInScanOrderEachWithItsLine) {
    auto g = Settlement();
    // Huts take their service life from this value, so it must be set before they are placed.
    g->S.C.LifeExpectancy = 2;
    PutBuilding(*g, ctCemetery, 0, 0);
    PutBuilding(*g, ctHut, 3, 3);      // serves 2 years
    PutBuilding(*g, ctHouse, 4, 4);    // 23
    PutBuilding(*g, ctFishery, 5, 5);  // 5
    PutBuilding(*g, ctHut, 6, 6);      // 2
    MemoClear(g->Scr);
    std::vector<std::vector<std::string>> fallen;
    for (int year = 1; year <= 23; ++year) {
        MemoClear(g->Scr);
        // Ageing comes first, so a building with 2 years of service reaches age 2 and falls in the
        // second year, stored as fallen[1].
        AgeBuildings(g->S);
        CollapseWornOut(*g);
        fallen.push_back(Memo(*g));
        test::ExpectMapConsistent(*g);
    }
    const std::vector<std::string> none;
    EXPECT_EQ(fallen[0], none);
    // Both huts fall in one scan, although removing the first moves the record of the second.
    EXPECT_EQ(fallen[1], (std::vector<std::string>{"Разрушена постройка: ЛАЧУГА. Это хорошо! :)",
                                                   "Разрушена постройка: ЛАЧУГА. Это хорошо! :)"}));
    EXPECT_EQ(fallen[4], std::vector<std::string>{"Разрушена постройка: РЫБАЦКАЯ."});
    EXPECT_EQ(fallen[21], none);
    EXPECT_EQ(fallen[22], std::vector<std::string>{"Разрушена постройка: ДОМ."});
    EXPECT_EQ(g->S.BuildingCount, 1);
    EXPECT_EQ(g->S.Buildings[0].Type, ctCemetery);
    EXPECT_EQ(g->S.C.SelCellX, 4) << "the last fallen square stays selected";
    EXPECT_EQ(g->S.C.HutCount, 0);
}

TEST(Wear, AServiceCutBelowTheAgeWaitsForTheNextScan) {
    auto g = Settlement();
    const int32_t k = PutBuilding(*g, ctSchool, 2, 2);
    g->S.Buildings[k].Age = 10;
    // Age is already past the service life, so the collapse must accept a greater age, not just an
    // equal one.
    g->S.Buildings[k].Lifetime = 9;
    // Cutting the service life removes nothing by itself; the school stands until the scan runs.
    EXPECT_EQ(g->S.Map[2][2].Type, ctSchool);
    CollapseWornOut(*g);
    EXPECT_EQ(g->S.Map[2][2].Type, ctEmpty);
    EXPECT_EQ(Memo(*g), std::vector<std::string>{"Разрушена постройка: ШКОЛА."});
}

}  // namespace
}  // namespace tv
