#include <vector>

#include "fixture.h"
#include "rules/commands/hints.h"

namespace tv {
namespace {

using test::Memo;
using test::Press;

// Each entry is above the dearest price, the town centre's 50000, 1500, 3000, 1000 and 1500, so no
// choice here fails for want of stocks.
constexpr Amounts Plenty = {1000000, 100000, 100000, 100000, 100000};
const std::vector<std::string> FinishFirst = {"Сначало закончите начатое действие или отмените его..."};
const std::vector<std::string> NoResources = {"У нас не хватает ресурсов на эту постройку :("};

std::unique_ptr<Game> Rich() {
    auto g = test::NewGame(6);
    test::SetStocks(*g, Plenty);
    return g;
}

TEST(BuildMode, EachButtonChoosesItsTypeWithItsPrompt) {
    // The rows must stay in the order of the type numbers from ctHouse on, because the loop counts
    // type up by one per row: the third row, imZakroma, is checked against ctHouse + 2.
    const std::pair<ControlId, const char*> prompts[] = {
        {ControlId::imHoom, "Куда прикажете поставить дом?"},
        {ControlId::imPol, "Где распахать поле?"},
        {ControlId::imZakroma, "Для закромов выбирайте место получше, чтоб не пропало ничего!"},
        {ControlId::imLesopilka, "Выберите место для лесопилки возле леса!"},
        {ControlId::imKamenolomny, "Выберите место в горах для каменоломни"},
        {ControlId::imStorojka, "Сторожку лучше строить ближе к лесу!"},
        {ControlId::imMasterskay, "Покажите место, где построить"},
        {ControlId::imSchkola, "Покажите место, где построить"},
        {ControlId::imBolnica, "Отметьте на карте место под больницу."},
        {ControlId::imSchahta, "Покажите место, где построить"},
        {ControlId::imRabpos, "Покажите место, где построить"},
        {ControlId::imRybackay, "Покажите место, где построить"},
        {ControlId::imGorcentr, "Покажите место, где построить"},
    };
    int32_t type = ctHouse;
    for (auto [button, prompt] : prompts) {
        auto g = Rich();
        Press(*g, button);
        EXPECT_EQ(Memo(*g), std::vector<std::string>{prompt});
        EXPECT_TRUE(g->I.BuildPending);
        EXPECT_EQ(g->I.PendingType, type);
        EXPECT_EQ(g->I.PendingCost, CellTypes[type].Cost);
        EXPECT_EQ(g->I.NewBuilding, StartRecord(type));
        EXPECT_EQ(g->S.C.Food, Plenty[rsFood]) << "nothing is paid yet";
        ++type;
    }
    // The loop compares the stored price with the table it came from, so a wrong number in the
    // table would pass there; these literals pin three prices.
    const Amounts house = CellTypes[ctHouse].Cost;
    EXPECT_EQ(house, (Amounts{5000, 300, 80, 80, 3}));
    EXPECT_EQ(CellTypes[ctTownCentre].Cost, (Amounts{50000, 1500, 3000, 1000, 1500}));
    EXPECT_EQ(CellTypes[ctFishery].Cost, (Amounts{0, 30, 5, 10, 0}));
}

// The price is an inclusive bound. A house costs 5000, 300, 80, 80, 3: exactly that is enough,
// while 4999 food with the rest in full is refused, then 299 wood, and so on.
TEST(BuildMode, ExactStocksSufficeOneUnitLessOfAnyRefuses) {
    for (int t = ctHouse; t <= ctTownCentre; ++t) {
        SCOPED_TRACE(CellTypeNames[t]);
        auto g = test::NewGame(6);
        test::SetStocks(*g, CellTypes[t].Cost);
        Press(*g, CellTypes[t].Button);
        EXPECT_TRUE(g->I.BuildPending);
        // The first round starts with the choice accepted above still pending, so its refusal must
        // also drop that one. For the fishery, which costs no food, this round sets food to -1.
        for (int r = 0; r < ResourceCount; ++r) {
            Amounts less = CellTypes[t].Cost;
            less[r] -= 1;  // below zero for a free resource: a debt blocks every building
            test::SetStocks(*g, less);
            Press(*g, CellTypes[t].Button);
            EXPECT_EQ(Memo(*g), NoResources) << "resource " << r;
            EXPECT_FALSE(g->I.BuildPending);
        }
    }
}

TEST(BuildMode, AnotherBuildingReplacesThePendingOneAnUnaffordableOneDropsIt) {
    auto g = Rich();
    Press(*g, ControlId::imHoom);
    Press(*g, ControlId::imPol);
    EXPECT_EQ(Memo(*g), std::vector<std::string>{"Где распахать поле?"});
    EXPECT_EQ(g->I.PendingType, ctField);
    Press(*g, ControlId::imPol);
    EXPECT_EQ(Memo(*g), std::vector<std::string>{"Где распахать поле?"});
    EXPECT_TRUE(g->I.BuildPending);

    // Stocks fall to the price of a house, so the town centre with its 50000 food is refused, and
    // the house chosen a moment before goes with it.
    test::SetStocks(*g, CellTypes[ctHouse].Cost);
    Press(*g, ControlId::imHoom);
    Press(*g, ControlId::imGorcentr);
    EXPECT_EQ(Memo(*g), NoResources);
    EXPECT_FALSE(g->I.BuildPending);
    EXPECT_EQ(g->I.NewBuilding.Lifetime, 0) << "the prepared record is cleared";
    test::ClickSquare(*g, 0, 0);
    EXPECT_NE(g->S.Map[0][0].Type, ctHouse);
    EXPECT_EQ(g->S.BuildingCount, 0) << "the click after is an ordinary one";
}

TEST(BuildMode, ModesThatMustBeFinishedOrCancelledFirst) {
    struct Case {
        const char* what;
        void (*set)(TInteraction&);
        // False for a pending building alone, because a new building choice replaces the old one
        // instead of waiting for it.
        bool blocksBuilding;  // demolish and fortify are blocked by every mode
    };
    const Case cases[] = {
        {"build pending", [](TInteraction& i) { i.BuildPending = true; }, false},
        {"demolish pending", [](TInteraction& i) { i.DemolishPending = true; }, true},
        {"fortify pending", [](TInteraction& i) { i.FortifyPending = true; }, true},
        {"dialog open", [](TInteraction& i) { i.BuildingDialogOpen = true; }, true},
        {"census open", [](TInteraction& i) { i.CensusOpen = true; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto g = Rich();
        c.set(g->I);
        // Flags are compared with this copy and not with false, since in two of the cases one of
        // them is the very mode that was set.
        const TInteraction before = g->I;
        for (ControlId b : {ControlId::imPusto, ControlId::imUkrepit}) {
            Press(*g, b);
            EXPECT_EQ(Memo(*g), FinishFirst);
            EXPECT_EQ(g->I.DemolishPending, before.DemolishPending);
            EXPECT_EQ(g->I.FortifyPending, before.FortifyPending);
        }
        Press(*g, ControlId::imSchkola);
        if (c.blocksBuilding) {
            EXPECT_EQ(Memo(*g), FinishFirst);
            EXPECT_EQ(g->I.BuildPending, before.BuildPending);
        } else {
            EXPECT_EQ(g->I.PendingType, ctSchool);
        }
    }
}

TEST(BuildMode, DemolishIsFreeFortifyStoresItsPrice) {
    auto g = test::NewGame(6);
    Press(*g, ControlId::imPusto);
    EXPECT_EQ(Memo(*g), std::vector<std::string>{"Теперь щелкните по сооружению, которое Вы хотите разрушить!"});
    EXPECT_TRUE(g->I.DemolishPending);
    Press(*g, ControlId::imOtmena);

    // Choosing and cancelling a house leaves its type and record behind, which gives the last two
    // checks something that fortifying could overwrite.
    Press(*g, ControlId::imHoom);
    const TBuilding prepared = g->I.NewBuilding;
    Press(*g, ControlId::imOtmena);
    test::SetStocks(*g, FortifyRequired);
    Press(*g, ControlId::imUkrepit);
    EXPECT_TRUE(g->I.FortifyPending);
    // Having and paying differ: fortifying asks for 250 iron in stock, but the price stored is
    // 200.
    EXPECT_EQ(g->I.PendingCost, (Amounts{10000, 3000, 2000, 500, 200}));
    EXPECT_EQ(g->I.PendingType, ctHouse) << "fortify leaves the chosen type alone";
    EXPECT_EQ(g->I.NewBuilding, prepared);
}

TEST(Cancel, ClearsEveryPendingActionButNotTheCensusOrAnIdleMemo) {
    auto g = Rich();
    MemoAdd(g->Scr, "строка");
    Press(*g, ControlId::imOtmena);
    EXPECT_EQ(Memo(*g), std::vector<std::string>{"строка"}) << "nothing pending: nothing happens";

    // The settlement goes first, so that the two later choices and the cancels have the chance to
    // disturb its type before the check below.
    for (ControlId choice : {ControlId::imRabpos, ControlId::imPusto, ControlId::imUkrepit}) {
        Press(*g, choice);
        Press(*g, ControlId::imOtmena);
        EXPECT_EQ(Memo(*g), std::vector<std::string>{"Действие отменено!"});
        EXPECT_FALSE(g->I.BuildPending || g->I.DemolishPending || g->I.FortifyPending);
    }
    EXPECT_EQ(g->I.PendingType, ctWorkersSettlement) << "the choice's data stays, without effect";

    Press(*g, ControlId::imHoom);
    // An open census shuts the cancel button out: the house stays pending and its prompt stays in
    // the memo.
    g->I.CensusOpen = true;
    Press(*g, ControlId::imOtmena);
    EXPECT_TRUE(g->I.BuildPending);
    EXPECT_EQ(Memo(*g), std::vector<std::string>{"Куда прикажете поставить дом?"});
}

TEST(Cancel, HintOfTheCancelButton) {
    auto g = test::NewGame(6);
    imOtmenaMouseMove(*g);
    EXPECT_EQ(test::Text(*g, ControlId::LText), " Щёлкни сюда, если хочешь отменить действие...");
}

TEST(Catalogue, ButtonsMapToTheirTypesAndNothingElseDoes) {
    for (int t = ctHouse; t <= ctTownCentre; ++t) EXPECT_EQ(TypeOfButton(CellTypes[t].Button), t);
    // ctEmpty is the answer for a control that chooses no building type.
    for (ControlId c : {ControlId::imPusto, ControlId::imOtmena, ControlId::LHoom, ControlId::imLachuga})
        EXPECT_EQ(TypeOfButton(c), ctEmpty);
    EXPECT_EQ(HutRecord(73).Lifetime, 73);
    EXPECT_EQ(HutRecord(73).Type, ctHut);
    EXPECT_EQ(CemeteryRecord.Lifetime, 10000);
    EXPECT_EQ(CemeteryRecord.Income, (Amounts{}));
}

}  // namespace
}  // namespace tv
