/*
 * Sets up small boards with a known map and stock, then drives the game through its buttons and
 * map clicks to check building, demolishing, fortifying and describing squares. Most tests follow
 * one path: Board lays out the squares, a button press leaves an action pending, a click on a
 * square carries it out or refuses it, and the memo, labels, counters and map are compared. A
 * pending action survives most refusals, so the order of clicks within a test matters. Squares are
 * zero-based in the code and one-based in the texts, so square (3,3) reads as 4:4.
 */
#include <vector>

#include "fixture.h"
#include "rules/buildings.h"
#include "rules/commands/placement.h"

namespace tv {
namespace {

using test::ClickSquare;
using test::Memo;
using test::Press;
using test::PutBuilding;
using test::Text;

// In the order food, wood, stone, hides, iron. A refused build is recognised by the food still
// standing at exactly this figure, and a finished one by the price missing from it.
constexpr Amounts Plenty = {1000000, 100000, 100000, 100000, 100000};

// One square to lay out before the test acts. Board tells buildings from terrain by the type, so a
// list can mix both.
struct Placed {
    int x, y;
    TCellType type;
};

// A game with an empty map, plenty in stock, the given squares laid out and
// at least `population` settlers.
std::unique_ptr<Game> Board(const std::vector<Placed>& around = {}, int population = 25) {
    // The landscape is cleared before anything is laid out, so the squares a test names are the
    // only neighbours a placement rule can find.
    auto g = test::NewGame(8);
    test::ClearLandscape(*g);
    for (const Placed& p : around) {
        if (IsBuildingType(p.type))
            PutBuilding(*g, p.type, p.x, p.y);
        else
            test::PutTerrain(*g, p.x, p.y, p.type);
    }
    // Counts on a new game having 25 settlers: for 61 it adds 36 hunters, for 25 or fewer it adds
    // nobody. The workshop and town centre thresholds are met exactly only while that start holds.
    if (population > 25) test::AddSettlers(*g, prHunter, population - 25);
    // Stocks are set and the memo emptied last, so neither carries anything over from the setup
    // into what a test compares.
    test::SetStocks(*g, Plenty);
    MemoClear(g->Scr);
    return g;
}

// Takes the button from the type table, as a player would press it. The stocks are tested at this
// step and the price is stored for the later click, so they must be set before the call.
void Choose(Game& g, int32_t type) { Press(g, CellTypes[type].Button); }

// One attempt to build: the type, the square clicked, what stands around it, the population, and
// the memo line expected if the rule refuses.
struct RuleCase {
    const char* what;
    TCellType build;
    int x, y;
    std::vector<Placed> around;
    int population;
    const char* refusal;  // nullptr: the building goes up
};

const char* const HouseNo =
    "Дом надо строить возле поля или городского центра! Наши жители очень любят такие места! :)";
const char* const MineNo = "Шахту можно построить только слева или справа от гор!";

// Neighbours count only across a shared side, so a diagonal field does not admit a house. The
// population rules are strict: 60 settlers refuse a workshop and 61 allow it, 200 refuse a town
// centre and 201 allow it.
TEST(Placement, EveryRuleItsEdgesAndItsRefusal) {
    // Coordinates run from 0 to 14, and the edge cases catch a neighbour lookup that wraps or runs
    // over into the next line. For a house on (3,0), the field on (3,14) catches wrapping, while
    // (2,14) is the cell just before it if the map is numbered x*15+y: 44 before 45. The left and
    // right columns do the same for y*15+x: (14,6) is 104 and (0,7) is 105.
    const RuleCase cases[] = {
        {"house beside a field", ctHouse, 0, 5, {{1, 5, ctField}}, 25, nullptr},
        {"house beside the town centre", ctHouse, 7, 7, {{7, 8, ctTownCentre}}, 25, nullptr},
        {"house with a diagonal field", ctHouse, 0, 5, {{1, 6, ctField}}, 25, HouseNo},
        {"top row does not reach the bottom", ctHouse, 3, 0, {{3, 14, ctField}, {2, 14, ctField}}, 25,
         HouseNo},
        {"bottom row does not reach the top", ctHouse, 3, 14, {{3, 0, ctField}, {4, 0, ctField}}, 25,
         HouseNo},
        {"left column does not reach the right", ctHouse, 0, 7, {{14, 7, ctField}, {14, 6, ctField}}, 25,
         HouseNo},
        {"right column does not reach the left", ctHouse, 14, 7, {{0, 7, ctField}, {0, 8, ctField}}, 25,
         HouseNo},
        {"house in the corner beside a field", ctHouse, 14, 14, {{14, 13, ctField}}, 25, nullptr},
        {"field anywhere, a corner too", ctField, 0, 0, {}, 25, nullptr},
        {"granary beside a house", ctGranary, 5, 5, {{5, 4, ctHouse}}, 25, nullptr},
        {"granary alone", ctGranary, 5, 5, {{6, 6, ctHouse}}, 25,
         "Сооружайте закрома возле домов, так надежней!"},
        {"sawmill beside forest", ctSawmill, 5, 5, {{4, 5, ctForest}}, 25, nullptr},
        {"sawmill beside mountains", ctSawmill, 5, 5, {{4, 5, ctMountains}}, 25,
         "В этом месте нет леса для заготовки... постройте поближе к лесу!"},
        {"quarry beside mountains", ctQuarry, 5, 5, {{5, 6, ctMountains}}, 25, nullptr},
        {"quarry beside forest", ctQuarry, 5, 5, {{5, 6, ctForest}}, 25,
         "Каменоломню нужно строить в горном районе."},
        {"lodge beside forest", ctLodge, 0, 0, {{1, 0, ctForest}}, 25, nullptr},
        {"lodge beside a lake", ctLodge, 0, 0, {{1, 0, ctLake}}, 25,
         "Зверья в лесу больше! Так что лучше строить сторожку возле леса."},
        {"workshop at 60 settlers", ctWorkshop, 5, 5, {}, 60,
         "Надо строить на свободном месте и наше население должно быть более 60 человек!!!"},
        {"workshop at 61 settlers", ctWorkshop, 5, 5, {}, 61, nullptr},
        {"school anywhere", ctSchool, 9, 9, {}, 25, nullptr},
        {"hospital beside the town centre", ctHospital, 5, 5, {{6, 5, ctTownCentre}}, 25, nullptr},
        {"hospital without one", ctHospital, 5, 5, {{6, 5, ctHouse}}, 25,
         "Больници могут быть только рядом с городским центром! Нет городского центра, нет и больниц! "
         "Вот! :)"},
        {"mine left of mountains", ctMine, 4, 5, {{5, 5, ctMountains}}, 25, nullptr},
        {"mine right of mountains", ctMine, 6, 5, {{5, 5, ctMountains}}, 25, nullptr},
        {"mine above mountains", ctMine, 5, 4, {{5, 5, ctMountains}}, 25, MineNo},
        {"mine below mountains", ctMine, 5, 6, {{5, 5, ctMountains}}, 25, MineNo},
        {"mine on the left edge, mountains at the far right", ctMine, 0, 5, {{14, 4, ctMountains}}, 25,
         MineNo},
        {"workers' settlement beside mountains", ctWorkersSettlement, 5, 5, {{5, 4, ctMountains}}, 25,
         nullptr},
        {"workers' settlement beside a lake", ctWorkersSettlement, 5, 5, {{5, 4, ctLake}}, 25,
         "Рабочий поселок нужно строить в горном районе."},
        {"fishery beside a lake", ctFishery, 5, 5, {{5, 6, ctLake}}, 25, nullptr},
        {"fishery beside forest", ctFishery, 5, 5, {{5, 6, ctForest}}, 25,
         "Чтобы ловить рыбу, поблизости должно быть озеро!"},
        {"town centre at 200 settlers", ctTownCentre, 5, 5, {}, 200,
         "Надо строить на свободном месте и наше население должно быть более двухсот человек!!!"},
        {"town centre at 201 settlers", ctTownCentre, 5, 5, {}, 201, nullptr},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = Board(c.around, c.population);
        Choose(*g, c.build);
        ASSERT_TRUE(g->I.BuildPending);
        // Read after the board is laid out, so the neighbours placed there are not taken for the
        // new building.
        const int32_t before = g->S.BuildingCount;
        ClickSquare(*g, c.x, c.y);
        if (c.refusal) {
            // The memo holds the refusal alone: a refusal by rule replaces the prompt, unlike the
            // one for an occupied square, which is added below it.
            EXPECT_EQ(Memo(*g), std::vector<std::string>{c.refusal});
            EXPECT_EQ(g->S.Map[c.x][c.y].Type, ctEmpty);
            EXPECT_EQ(g->S.BuildingCount, before);
            EXPECT_EQ(g->S.C.Food, Plenty[rsFood]);
            EXPECT_TRUE(g->I.BuildPending) << "a refused square leaves the build pending";
        } else {
            EXPECT_EQ(g->S.Map[c.x][c.y].Type, c.build);
            EXPECT_EQ(g->S.BuildingCount, before + 1);
            EXPECT_FALSE(g->I.BuildPending);
        }
        // Runs for both outcomes, since a refusal too must leave the map and the building list in
        // agreement.
        test::ExpectMapConsistent(*g);
    }
}

// The price is fixed when the type is chosen and taken at the click without another look at the
// stocks, so a stock may go below zero.
TEST(Placement, ABuildPaysTheStoredPriceAndReportsSuccess) {
    auto g = Board({{3, 4, ctField}});
    Choose(*g, ctHouse);
    test::SetStocks(*g, {100, 0, 0, 0, 0});  // fallen since the choice: not tested again
    ClickSquare(*g, 3, 3);
    const TCounters& c = g->S.C;
    // The house costs 5000 food, 300 wood, 80 stone, 80 hides and 3 iron. From 100 food and
    // nothing else that leaves 100 - 5000 = -4900 food, and the bare negative price for the rest.
    EXPECT_EQ((Amounts{c.Food, c.Wood, c.Stone, c.Hides, c.Iron}), (Amounts{-4900, -300, -80, -80, -3}));
    EXPECT_EQ(Memo(*g), std::vector<std::string>{"Дом построен, а значит наши терванисты не станут БОМЖами! :)"});
    EXPECT_EQ(g->I.PendingType, 0);
    EXPECT_EQ(c.BuildingCount(ctHouse), 1);
    EXPECT_EQ(Text(*g, ControlId::LHoom), "1");
    // The label shows the stock and, in brackets, its expected change. That change is negative
    // here because nobody works the field.
    EXPECT_EQ(Text(*g, ControlId::LFood), "-4900+[-2500]");
    // A map square holds an index into the building list, so the record is reached through the
    // square and not by assuming its position in the list.
    const TBuilding& b = g->S.Buildings[g->S.Map[3][3].Building];
    EXPECT_EQ(b.Housing, 20);
    EXPECT_EQ(b.Lifetime, 23);
    EXPECT_EQ(g->Scr.Cell[3][3], ctHouse);
    // The same square again: the build was used up by the first click, so this one must not try to
    // build.
    ClickSquare(*g, 3, 3);
    EXPECT_EQ(Memo(*g)[0], "ДОМ: (квадрат 4:4)") << "with nothing pending a click describes";
}

TEST(Placement, EveryTypeGoesUpWithItsSuccessTextAndPrice) {
    // Each entry supplies just what its type's rule asks for, a neighbour or a population, so that
    // every build succeeds on (5,5).
    const struct {
        TCellType type;
        std::vector<Placed> around;
        int population;
    } cases[] = {
        {ctHouse, {{5, 4, ctField}}, 25},
        {ctField, {}, 25},
        {ctGranary, {{5, 4, ctHouse}}, 25},
        {ctSawmill, {{5, 4, ctForest}}, 25},
        {ctQuarry, {{5, 4, ctMountains}}, 25},
        {ctLodge, {{5, 4, ctForest}}, 25},
        {ctWorkshop, {}, 61},
        {ctSchool, {}, 25},
        {ctHospital, {{5, 4, ctTownCentre}}, 25},
        {ctMine, {{4, 5, ctMountains}}, 25},
        {ctWorkersSettlement, {{5, 4, ctMountains}}, 25},
        {ctFishery, {{5, 4, ctLake}}, 25},
        {ctTownCentre, {}, 201},
    };
    // Kept for a check after the loop. Inside it the expected text comes from the type table, so a
    // wrong table entry would agree with itself; the town centre's line is also compared with a
    // literal.
    std::vector<std::string> townCentreMemo;
    for (const auto& c : cases) {
        SCOPED_TRACE(CellTypeNames[c.type]);
        auto g = Board(c.around, c.population);
        Choose(*g, c.type);
        ClickSquare(*g, 5, 5);
        ASSERT_EQ(g->S.Map[5][5].Type, c.type);
        EXPECT_EQ(Memo(*g), std::vector<std::string>{SaidOf(CellTypes[c.type], CellTypes[c.type].Built).Text()});
        if (c.type == ctTownCentre) townCentreMemo = Memo(*g);
        for (int r = 0; r < ResourceCount; ++r)
            EXPECT_EQ(g->S.C.Stock(r), Plenty[r] - CellTypes[c.type].Cost[r]) << "resource " << r;
        const TBuilding& b = g->S.Buildings[g->S.Map[5][5].Building];
        // The new record takes its lifetime and worker limit from the type's start record, and
        // begins with no age and no workers.
        EXPECT_EQ(b.Lifetime, StartRecord(c.type).Lifetime);
        EXPECT_EQ(b.MaxWorkers, StartRecord(c.type).MaxWorkers);
        EXPECT_EQ(b.Age, 0);
        EXPECT_EQ(b.Workers, 0);
        EXPECT_EQ(g->I.PendingType, 0);
    }
    EXPECT_EQ(townCentreMemo, std::vector<std::string>{
                                  "Ну-у-у! Теперь у нас есть город! Вместимость наших домов возрасла на 10 мест"});
}

TEST(Placement, ANewFisheryYieldsNoFoodUntilFishermenWork) {
    auto g = Board({{5, 4, ctLake}});
    Choose(*g, ctFishery);
    ClickSquare(*g, 5, 5);
    const TBuilding& b = g->S.Buildings[g->S.Map[5][5].Building];
    // The first amount is food, and it is zero until someone works there, while the other four are
    // yielded from the start. The wood label below shows both effects: 100000 less a price of 30
    // is 99970, with 5 to come.
    EXPECT_EQ(b.Income, (Amounts{0, 5, 5, 3, 1}));
    EXPECT_EQ(b.Housing, 5);
    EXPECT_EQ(b.Lifetime, 5);
    EXPECT_EQ(Text(*g, ControlId::LDerevo), "99970+[5]");
}

// A square counts as occupied whether it holds terrain, a hut, the cemetery or a player's
// building, and the refusal is the same for each.
TEST(Placement, OccupiedSquaresAddTheirRefusalBelowThePrompt) {
    auto g = Board({{2, 2, ctForest}, {3, 3, ctHut}, {4, 4, ctCemetery}, {6, 6, ctHouse}});
    Choose(*g, ctField);
    ClickSquare(*g, 2, 2);
    // Clicked twice on purpose: each refusal adds a line, so the prompt stays on top and the same
    // text appears twice.
    ClickSquare(*g, 2, 2);
    EXPECT_EQ(Memo(*g), (std::vector<std::string>{"Где распахать поле?", "Здесь нельзя строить!",
                                                  "Здесь нельзя строить!"}));
    for (auto [x, y] : {std::pair{3, 3}, std::pair{4, 4}, std::pair{6, 6}}) {
        // Only the last memo line is compared here, because the lines of the earlier refusals are
        // still above it.
        ClickSquare(*g, x, y);
        EXPECT_EQ(Memo(*g).back(), "Здесь нельзя строить!");
    }
    EXPECT_TRUE(g->I.BuildPending);
    EXPECT_EQ(g->S.C.Food, Plenty[rsFood]);
    // The pending field has outlived all the refusals, and an empty square still accepts it
    // without choosing again.
    ClickSquare(*g, 9, 9);
    EXPECT_EQ(g->S.Map[9][9].Type, ctField);
}

TEST(Placement, TownCentreRaisesHousesAndOnlyOneMayStand) {
    // The field on (0,1) touches the three houses on (0,0), (0,2) and (1,1). The 201 settlers are
    // one above the town centre's threshold, so a later refusal cannot come from the population.
    auto g = Board({{0, 1, ctField}}, 201);
    for (int y : {0, 2}) PutBuilding(*g, ctHouse, 0, y);
    PutBuilding(*g, ctHouse, 1, 1);
    Choose(*g, ctTownCentre);
    ClickSquare(*g, 7, 7);
    ASSERT_EQ(g->S.Map[7][7].Type, ctTownCentre);
    // Building the centre rewrites the houses already standing, from 20 places to 30, and the
    // centre itself brings 40. All records are walked because the change reaches each house, not
    // only those near the centre.
    for (int32_t k = 0; k < g->S.BuildingCount; ++k) {
        const TBuilding& b = g->S.Buildings[k];
        if (b.Type == ctHouse) { EXPECT_EQ(b.Housing, 30); }
        if (b.Type == ctTownCentre) { EXPECT_EQ(b.Housing, 40); }
    }
    EXPECT_EQ(g->S.C.TownCentreCount, 1);

    Choose(*g, ctHouse);
    // Square (7,8) touches the centre, which satisfies the house rule without a field.
    ClickSquare(*g, 7, 8);
    EXPECT_EQ(g->S.Buildings[g->S.Map[7][8].Building].Housing, 30) << "a later house starts with 30";

    // A second centre can still be chosen; it is the click that refuses it. Unlike other rule
    // refusals, this one also cancels the build, hence the second memo line.
    Choose(*g, ctTownCentre);
    // Copied after the choice, so the comparison covers the click alone.
    const TCounters before = g->S.C;
    ClickSquare(*g, 10, 10);
    EXPECT_EQ(Memo(*g), (std::vector<std::string>{"Городской центр может быть только один!", "Действие отменено!"}));
    EXPECT_FALSE(g->I.BuildPending);
    EXPECT_EQ(g->S.Map[10][10].Type, ctEmpty);
    EXPECT_EQ(g->S.C.Food, before.Food);
    ClickSquare(*g, 10, 10);
    EXPECT_EQ(Memo(*g), std::vector<std::string>{"Здесть пока ничего нет."}) << "the click only describes";
}

// The selected square wins over the one written in the record: the record says (2,9), the
// selection (11,4), and both the map and the stored record end up with (11,4). Whoever calls
// AddBuilding must therefore set the selection first, and recount the buildings afterwards.
TEST(Placement, AddBuildingPutsTheRecordOnTheSelectedSquare) {
    auto g = Board();
    TBuilding r = StartRecord(ctSchool);
    r.CellX = 2;
    r.CellY = 9;
    g->S.C.SelCellX = 11;
    g->S.C.SelCellY = 4;
    // The revision must grow with the change, besides the screen cell being updated.
    const uint64_t revision = g->Scr.MapRevision;
    AddBuilding(*g, r);
    EXPECT_EQ(g->S.Map[11][4].Type, ctSchool);
    EXPECT_EQ(g->S.Map[2][9].Type, ctEmpty);
    EXPECT_EQ(g->S.Buildings[0].CellX, 11);
    EXPECT_EQ(g->S.Buildings[0].CellY, 4);
    EXPECT_EQ(g->Scr.Cell[11][4], ctSchool);
    EXPECT_GT(g->Scr.MapRevision, revision);
    EXPECT_EQ(g->S.C.BuildingCount(ctSchool), 0) << "AddBuilding recounts nothing";
    test::ExpectMapConsistent(*g);
}

TEST(Demolish, OnlyPlayerBuildingsComeDownWithTheirLineBelowThePrompt) {
    auto g = Board({{1, 1, ctHut}, {2, 2, ctCemetery}, {3, 3, ctForest}, {4, 5, ctField}, {4, 4, ctHouse}});
    Press(*g, ControlId::imPusto);
    // A hut, the cemetery, forest and an empty square. Each refusal replaces the memo, so it
    // always holds one line, and the demolition stays pending for the next click.
    for (auto [x, y] : {std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 3}, std::pair{9, 9}}) {
        ClickSquare(*g, x, y);
        EXPECT_EQ(Memo(*g), std::vector<std::string>{"Здесь мы ничего не можем разрушить!"});
        EXPECT_TRUE(g->I.DemolishPending);
    }
    // The refusals have overwritten the prompt. Cancelling and pressing the button again brings it
    // back, so the success line can be seen to go below it.
    MemoClear(g->Scr);
    Press(*g, ControlId::imOtmena);
    Press(*g, ControlId::imPusto);
    // Taken just before the click, to show that demolishing neither costs nor returns anything.
    const Amounts stocks{g->S.C.Food, g->S.C.Wood, g->S.C.Stone, g->S.C.Hides, g->S.C.Iron};
    ClickSquare(*g, 4, 4);
    EXPECT_EQ(Memo(*g), (std::vector<std::string>{"Теперь щелкните по сооружению, которое Вы хотите разрушить!",
                                                  "Разрушена постройка: ДОМ."}));
    EXPECT_FALSE(g->I.DemolishPending);
    EXPECT_EQ(g->S.Map[4][4].Type, ctEmpty);
    EXPECT_EQ(g->Scr.Cell[4][4], ctEmpty);
    EXPECT_EQ((Amounts{g->S.C.Food, g->S.C.Wood, g->S.C.Stone, g->S.C.Hides, g->S.C.Iron}), stocks)
        << "nothing is refunded";
    EXPECT_EQ(Text(*g, ControlId::LHoom), "0");
    test::ExpectMapConsistent(*g);
}

// The threshold and the price differ: stocks equal to FortifyRequired end with 50 iron and zero of
// everything else once FortifyPrice is paid, so 250 iron must be in hand although 200 is taken.
TEST(Fortify, ChooseAtTheThresholdPayTwoHundredIronAddThirtyYears) {
    auto g = Board({{4, 5, ctField}});
    const int32_t k = PutBuilding(*g, ctHouse, 4, 4);
    g->S.Buildings[k].Age = 20;
    // One iron short of the threshold. The refusal comes at the button press, so nothing becomes
    // pending.
    test::SetStocks(*g, {10000, 3000, 2000, 500, 249});
    Press(*g, ControlId::imUkrepit);
    EXPECT_EQ(Memo(*g), std::vector<std::string>{"У нас недостаточно ресурсов! :("});
    EXPECT_FALSE(g->I.FortifyPending);

    test::SetStocks(*g, FortifyRequired);
    Press(*g, ControlId::imUkrepit);
    EXPECT_EQ(Memo(*g), std::vector<std::string>{"Теперь щелкните по сооружению, которое Вы хотите укрепить!"});
    EXPECT_EQ(g->I.PendingCost, FortifyPrice);
    // One press serves both clicks: the empty square (0,0) refuses and leaves the order pending,
    // then the field on (4,5) uses it up.
    for (auto [x, y] : {std::pair{0, 0}, std::pair{4, 5}}) {
        ClickSquare(*g, x, y);
        if (x == 0) {
            EXPECT_EQ(Memo(*g), std::vector<std::string>{"Здесь мы ничего не можем укрепить!"});
            EXPECT_TRUE(g->I.FortifyPending);
        }
    }
    EXPECT_EQ(Memo(*g), std::vector<std::string>{"Постройка была удачно укреплена! :)"});
    EXPECT_FALSE(g->I.FortifyPending);
    const TCounters& c = g->S.C;
    EXPECT_EQ((Amounts{c.Food, c.Wood, c.Stone, c.Hides, c.Iron}), (Amounts{0, 0, 0, 0, 50}));
    EXPECT_EQ(Text(*g, ControlId::LJelezo), "50+[0]");
    const TBuilding& field = g->S.Buildings[g->S.Map[4][5].Building];
    EXPECT_EQ(field.Lifetime, 96 + 30);

    // The first fortification left only 50 iron and ended the pending order, so the stocks are
    // refilled and the button is pressed again.
    test::SetStocks(*g, FortifyRequired);
    Press(*g, ControlId::imUkrepit);
    ClickSquare(*g, 4, 4);
    // The house lasts 23 years and is 20 old. Thirty more years make 23 + 30 - 20 = 33 left, so
    // the gain adds to the remaining 3 years and does not replace them.
    EXPECT_EQ(g->S.Buildings[k].Lifetime - g->S.Buildings[k].Age, 33);
}

TEST(MapClick, IgnoredWhileTheDialogOrCensusIsOpen) {
    // Either flag alone must block the map, so each is raised in a game of its own.
    for (bool census : {false, true}) {
        auto g = Board();
        // A field is left pending, so a click that got through would build on the empty square and
        // be noticed.
        Choose(*g, ctField);
        (census ? g->I.CensusOpen : g->I.BuildingDialogOpen) = true;
        test::HoverSquare(*g, 9, 9);
        // Copied after the hover and before the handler is called directly, so any difference
        // comes from the click itself.
        const TCounters before = g->S.C;
        const auto memo = Memo(*g);
        imPoleClick(*g);
        EXPECT_EQ(g->S.C, before) << "not even the selection moves";
        EXPECT_EQ(Memo(*g), memo);
        EXPECT_EQ(g->S.Map[9][9].Type, ctEmpty);
    }
}

TEST(Describe, TerrainHutsAndTheCemeteryInOneLine) {
    auto g = Board({{1, 0, ctMountains}, {2, 0, ctForest}, {3, 0, ctLake}, {4, 0, ctCemetery}, {5, 0, ctHut}});
    // The number is the column in row 0 where that kind of square was laid out; column 0 is left
    // empty.
    const std::pair<int, const char*> cases[] = {
        {0, "Здесть пока ничего нет."},
        {1, "Здесь находятся горы, источник камня и железа."},
        {2, "Лес дает нам древисину, шкуры и еду!"},
        {3, "Озеро - это прекрасное место для отдыха... и рыбки наловить можно!"},
        {4, "Кладбище - пристанище мертвых! Без него, ну никак нельзя."},
        {5, "Лачуги сооружают себе БОМЖи не спрашивая никого можно или нет! И нет надежды их выгнать от "
            "сюда... :("},
    };
    for (auto [x, text] : cases) {
        // An old line is planted before each click, so the comparison also proves that a
        // description replaces the memo.
        MemoAdd(g->Scr, "старое");
        ClickSquare(*g, x, 0);
        EXPECT_EQ(Memo(*g), std::vector<std::string>{text});
        EXPECT_EQ(g->S.C.SelCellX, x);
        EXPECT_EQ(g->S.C.SelCellY, 0);
    }
    EXPECT_FALSE(g->I.BuildingDialogOpen);
}

TEST(Describe, BuildingsWithoutWorkersShowTitlePurposeAndYearsLeft) {
    auto g = Board({{2, 10, ctField}, {9, 9, ctTownCentre}});
    const int32_t house = PutBuilding(*g, ctHouse, 2, 11);
    g->S.Buildings[house].Age = 5;
    // Set by hand to differ from the 20 places a house starts with, so the text must come from
    // this building's record. The years left are the lifetime less the age: 23 - 5 = 18.
    g->S.Buildings[house].Housing = 30;
    PutBuilding(*g, ctGranary, 14, 14);
    PutBuilding(*g, ctSchool, 0, 0);
    ClickSquare(*g, 2, 11);
    EXPECT_EQ(Memo(*g), (std::vector<std::string>{"ДОМ: (квадрат 3:12)", "Могут жить: 30 человек",
                                                  "Прослужит: 18 лет"}));
    ClickSquare(*g, 14, 14);
    EXPECT_EQ(Memo(*g), (std::vector<std::string>{"ЗАКРОМА: (квадрат 15:15)", "Служит для хранения урожая.",
                                                  "Прослужит: 52 лет"}));
    ClickSquare(*g, 0, 0);
    EXPECT_EQ(Memo(*g),
              (std::vector<std::string>{"ШКОЛА: (квадрат 1:1)",
                                        "Когда построена школа, Вы можете переучивать терванистов на другие "
                                        "специальности, ну-у, естественно, за 'скромную плату' :)",
                                        "Прослужит: 86 лет"}));
    ClickSquare(*g, 9, 9);
    EXPECT_EQ(Memo(*g), (std::vector<std::string>{"ГОРОДСКОЙ ЦЕНТР: (квадрат 10:10)",
                                                  "Дает дополнительно 40 мест жилья! и увеличивает кол. мест в ДОМАХ!",
                                                  "Прослужит: 150 лет"}));
    // These types take no workers, so the memo is all they show and the dialog stays closed.
    EXPECT_FALSE(g->I.BuildingDialogOpen);
}

// Types that employ workers open a dialog titled with the type and the one-based square: (13,6)
// becomes 14:7. The old memo is cleared as well.
TEST(Describe, WorkerBuildingsOpenTheDialogWithTheirTitle) {
    const std::pair<TCellType, const char*> cases[] = {
        {ctField, "ПОЛЕ: (квадрат "},           {ctSawmill, "ЛЕСОПИЛКА: (квадрат "},
        {ctQuarry, "КАМЕНОЛОМНЯ: (квадрат "},   {ctLodge, "СТОРОЖКА: (квадрат "},
        {ctWorkshop, "МАСТЕРСКАЯ: (квадрат "},  {ctHospital, "БОЛЬНИЦА: (квадрат "},
        {ctMine, "ШАХТА: (квадрат "},           {ctWorkersSettlement, "РАБОЧИЙ ПОСЕЛОК: (квадрат "},
        {ctFishery, "РЫБАЦКАЯ: (квадрат "},
    };
    for (auto [type, prefix] : cases) {
        SCOPED_TRACE(CellTypeNames[type]);
        auto g = Board();
        PutBuilding(*g, type, 13, 6);
        // Hidden first, so that finding it visible later proves the click showed it.
        g->Scr[ControlId::Panel5].Visible = false;
        MemoAdd(g->Scr, "старое");
        ClickSquare(*g, 13, 6);
        EXPECT_TRUE(g->I.BuildingDialogOpen);
        EXPECT_TRUE(g->Scr[ControlId::GB1].Visible);
        EXPECT_TRUE(g->Scr[ControlId::Panel5].Visible);
        EXPECT_EQ(Text(*g, ControlId::GB1), std::string(prefix) + "14:7)");
        EXPECT_EQ(Text(*g, ControlId::infoMaxrab),
                  "Максимальное кол.рабочих: " + std::to_string(StartRecord(type).MaxWorkers));
        // The hospital alone among these types explains itself in the memo; for the others the
        // planted line must be gone and nothing written in its place.
        if (type == ctHospital)
            EXPECT_EQ(Memo(*g), (std::vector<std::string>{
                                    "Больница служит для увеличения продолжительности жизни наших терванистов!",
                                    "Каждый работающий врач повышает продолжительность жизни на один год!!! :)"}));
        else
            EXPECT_TRUE(Memo(*g).empty());
        // The open dialog blocks the map and the construction buttons.
        ClickSquare(*g, 0, 0);
        // The selection still names the building whose dialog is open, so the click on (0,0) was
        // dropped before it could move it.
        EXPECT_EQ(g->S.C.SelCellX, 13);
        Choose(*g, ctField);
        EXPECT_EQ(Memo(*g), std::vector<std::string>{"Сначало закончите начатое действие или отмените его..."});
    }
}

// Walks one game from before its start to a worked field, relying on button presses and screen
// texts, with each step building on the state left by the one before.
TEST(PlayersRoad, FromStartUpToAWorkedField) {
    auto g = MakeGame(31);
    Press(*g, ControlId::imPol);
    EXPECT_FALSE(g->I.BuildPending) << "no game yet: the building panel is disabled";
    Press(*g, ControlId::MNew);
    // Done after the new game has made its map, so that (6,2) is sure to be empty.
    test::ClearLandscape(*g);
    Press(*g, ControlId::imPol);
    EXPECT_EQ(Memo(*g), std::vector<std::string>{"Где распахать поле?"});
    // Hovering and clicking are sent separately here, so the hint can be read in between. The
    // click goes to whichever square was hovered last.
    test::HoverSquare(*g, 6, 2);
    EXPECT_EQ(Text(*g, ControlId::LText), " (7:3)  Здесь пока нет ничего, что имело бы значение!");
    Dispatch(*g, ControlId::imPole, EventKind::Click);
    EXPECT_EQ(Memo(*g),
              std::vector<std::string>{"Поле распахано! Теперь отправьте на него работать свободных пахарей!"});
    EXPECT_EQ(Text(*g, ControlId::LPole), "1");
    EXPECT_EQ(Text(*g, ControlId::LFood), "20000+[-2500]");
    EXPECT_EQ(g->Scr.Cell[6][2], ctField);
    ClickSquare(*g, 6, 2);
    ASSERT_TRUE(g->Scr[ControlId::GB1].Visible);
    EXPECT_EQ(Text(*g, ControlId::GB1), "ПОЛЕ: (квадрат 7:3)");
    Press(*g, ControlId::BPlus);
    EXPECT_EQ(g->S.Settlers[0].Employed, 1) << "the lowest-index idle ploughman";
    EXPECT_EQ(Text(*g, ControlId::infoFood), " Еды   500");
    // One ploughman brings 500 food, so the expected change rises from -2500 to -2000, while the
    // stock itself does not move yet.
    EXPECT_EQ(Text(*g, ControlId::LFood), "20000+[-2000]");
    Press(*g, ControlId::BOk);
    EXPECT_FALSE(g->Scr[ControlId::GB1].Visible);
    // With the dialog closed the map answers again, and the hint now gives the income of the
    // worked field, food first.
    test::HoverSquare(*g, 6, 2);
    EXPECT_EQ(Text(*g, ControlId::LText2), " доход: (500-0-0-0-0)");
    test::ExpectMapConsistent(*g);
}

}  // namespace
}  // namespace tv
