// The year turn as the player sees it: one press of "=ХОД=" and the stocks,
// the score, the granary limit, theft, famine, the memo of the year, the end
// of a settlement and the new game that follows.
#include <numeric>

#include "fixture.h"
#include "invariants.h"
#include "rules/commands/window.h"
#include "rules/events.h"
#include "rules/reign.h"
#include "rules/stats.h"
#include "rules/turn/yearturn.h"

namespace tv {
namespace {

using test::NewGame;
using test::PutBuilding;
using test::Text;

void EndYear(Game& g) { Dispatch(g, ControlId::BHod, EventKind::Click); }

// Nobody dies or is born for a good while: all men, long lives.
void Quieten(Game& g) {
    for (int32_t i = 0; i < g.S.C.Population; ++i) {
        g.S.Settlers[i].Male = 1;
        g.S.Settlers[i].LifeSpan = 300;
    }
}

int64_t SumOfLifeSpans(const Game& g) {
    int64_t sum = 0;
    for (int32_t i = 0; i < g.S.C.Population; ++i) sum += g.S.Settlers[i].LifeSpan;
    return sum;
}

TEST(YearTurn, FirstYearOfANewGameScoresTheFoodThenLosesItWithoutAGranary) {
    auto g = NewGame(11);
    EndYear(*g);
    const TCounters& c = g->S.C;
    EXPECT_EQ(c.Year, 1);
    // 40000 - 2500 food counted in the score, before the granary limit took it all.
    EXPECT_EQ(c.Score, 37500 / 100 + c.Population * 4 + 2000 / 50 + 800 / 50 + 390 / 30 + 60 / 15);
    EXPECT_EQ(c.Food, 0);
    EXPECT_EQ(c.DiedThisYear, 0);
    EXPECT_EQ(c.Population, 25 + c.BornThisYear);
    EXPECT_EQ(Text(*g, ControlId::LGod), "ГОД: 1");
    EXPECT_EQ(Text(*g, ControlId::LFood), "0+[" + std::to_string(c.FoodIncome) + "]");
    EXPECT_EQ(Text(*g, ControlId::LSchet), "Счет: " + std::to_string(c.Score));
    EXPECT_EQ(Text(*g, ControlId::LRodilos), "Родилось    " + std::to_string(c.BornThisYear));
    EXPECT_TRUE(g->Scr.Memo.empty());
    EXPECT_TRUE(test::AllInvariants(*g));
    EXPECT_TRUE(test::AfterYearTurn(*g));
}

TEST(YearTurn, TheScoreOfTheWorkedExample) {
    auto g = NewGame(1);
    TCounters& c = g->S.C;
    c.Food = 40000;
    TakeScore(g->S, 0);
    EXPECT_EQ(c.Score, 573);
    TakeScore(g->S, 2);
    EXPECT_EQ(c.Score, 573 - 30);
}

TEST(YearTurn, TheSecondYearWithoutAGranaryIsAFamine) {
    auto g = NewGame(11);
    Quieten(*g);
    EndYear(*g);
    const int64_t before = SumOfLifeSpans(*g);
    const int32_t population = g->S.C.Population;
    EndYear(*g);
    EXPECT_EQ(g->S.C.Food, 0);
    EXPECT_EQ(g->Scr.Memo, std::vector<std::string>{"В тервании ГОЛОД!"});
    EXPECT_EQ(g->S.C.Population, population) << "famine kills nobody this year";
    EXPECT_EQ(SumOfLifeSpans(*g), before - 4 * population) << "the drift gives one year back for the one it takes";
}

TEST(YearTurn, TheHomelessStealTheLastFoodAndTheFamineFollows) {
    auto g = NewGame(2);
    test::AddSettlers(*g, prHomeless, 200);  // at least one of 200 draws of 18 is a 4
    Quieten(*g);
    g->S.C.Food = 1 - g->S.C.FoodIncome;      // one food left after the year's income
    RefreshStatusPanel(*g);
    const int64_t before = SumOfLifeSpans(*g);
    EndYear(*g);
    EXPECT_EQ(g->S.C.Food, 0);
    EXPECT_EQ(g->Scr.Memo, std::vector<std::string>{"В тервании ГОЛОД!"});
    EXPECT_EQ(SumOfLifeSpans(*g), before - 4 * 225);
    EXPECT_EQ(g->S.C.Score, 225 * 4 - 200 * 15 + g->S.C.Wood / 50 + g->S.C.Stone / 50 + g->S.C.Hides / 30 +
                                g->S.C.Iron / 15)
        << "the homeless cost 15 points each";
}

TEST(YearTurn, GranariesHoldTwentyThousandFoodEachAfterTheScoreIsTaken) {
    for (int granaries : {0, 1, 2, 3, 6}) {
        auto g = NewGame(11);
        test::ClearLandscape(*g);
        for (int i = 0; i < granaries; ++i) PutBuilding(*g, ctGranary, i, 0);
        g->S.C.Food = 100000;
        RefreshStatusPanel(*g);
        const int32_t food = 100000 + g->S.C.FoodIncome;
        EndYear(*g);
        const TCounters& c = g->S.C;
        EXPECT_EQ(c.Food, std::min(food, granaries * 20000)) << granaries;
        EXPECT_EQ(c.Score, food / 100 + c.Population * 4 + 2000 / 50 + 800 / 50 + 390 / 30 + 60 / 15) << granaries;
    }
}

TEST(YearTurn, TheftTakesMultiplesOfTheHomelessAndLeavesNoStockBelowZero) {
    auto g = NewGame(4);
    TCounters& c = g->S.C;
    const std::array<int32_t, ResourceCount> start = {-50, 3000000, 2000000, 1000000, 500000};
    for (int r = 0; r < ResourceCount; ++r) c.Stock(r) = start[r];
    const uint32_t state = g->Rand.State();
    HomelessSteal(*g, 0);
    EXPECT_EQ(g->Rand.State(), state) << "no homeless, no draw";
    EXPECT_EQ(c.Food, 0) << "negative stocks end at 0 all the same";
    EXPECT_EQ(c.Wood, start[rsWood]);

    const int32_t homeless = 37;
    HomelessSteal(*g, homeless);
    const std::array<int32_t, ResourceCount> most = {299, 199, 99, 69, 19};
    for (int r = rsWood; r < ResourceCount; ++r) {
        const int32_t taken = start[r] - c.Stock(r);
        EXPECT_EQ(taken % homeless, 0) << r;
        EXPECT_LE(taken, most[r] * homeless * homeless) << r;
    }
    EXPECT_NE(c.Wood, start[rsWood]) << "37 draws of 18 give a 4 with this seed";
}

TEST(YearTurn, TheMemoHoldsCollapsesThenNewAdultsThenTheFamine) {
    auto g = NewGame(6);
    Quieten(*g);
    test::ClearLandscape(*g);
    const int32_t fishery = PutBuilding(*g, ctFishery, 3, 3);
    g->S.Buildings[fishery].Age = g->S.Buildings[fishery].Lifetime - 1;
    g->S.Settlers[4].Age = 15;
    g->S.Settlers[4].Profession = prChild;
    g->S.C.Food = 0;
    RecountProfessions(g->S);
    RecountPopulation(g->S);
    RefreshStatusPanel(*g);
    EndYear(*g);
    const std::vector<std::string> expected = {
        "Разрушена постройка: РЫБАЦКАЯ.",
        "У нас новый: " + std::string(ProfessionNames[g->S.Settlers[4].Profession]),
        "В тервании ГОЛОД!",
    };
    EXPECT_EQ(g->Scr.Memo, expected);
    EXPECT_EQ(g->S.C.SelCellX, 3) << "the selection is left on the fallen fishery's square";
    EXPECT_EQ(g->S.C.SelCellY, 3);
}

// A worked field, a workshop and a hospital fall in one turn: the first
// employed of each trade go, wherever they worked; the craftsmen's years
// leave every building that stands and the doctors' years every life; the
// lines come in record order and the selection is left on the last square.
TEST(YearTurn, AWorkedFieldAWorkshopAndAHospitalFallTogether) {
    auto g = NewGame(6);
    test::ClearLandscape(*g);
    const int32_t crafts = test::AddSettlers(*g, prCraftsman, 2);
    const int32_t doctors = test::AddSettlers(*g, prDoctor, 3);
    Quieten(*g);  // the craftsmen and doctors sent away bear no children either
    const struct {
        TCellType type;
        int x, y, hires;
        bool falls;
    } buildings[] = {
        {ctField, 4, 4, 1, false},   {ctHouse, 4, 5, 0, false},   {ctField, 2, 2, 3, true},
        {ctWorkshop, 6, 6, 2, true}, {ctHospital, 8, 8, 3, true}, {ctSchool, 10, 10, 0, false},
    };
    for (const auto& b : buildings) {
        PutBuilding(*g, b.type, b.x, b.y);
        if (b.hires == 0) continue;
        test::ClickSquare(*g, b.x, b.y);
        for (int i = 0; i < b.hires; ++i) test::Press(*g, ControlId::BPlus);
        test::Press(*g, ControlId::BOk);
    }
    for (const auto& b : buildings) {
        TBuilding& r = g->S.Buildings[g->S.Map[b.x][b.y].Building];
        if (b.falls) r.Age = r.Lifetime - 1;
    }
    // The ploughmen are settlers 0, 1, 3, 4, 5, 24: 0 works the surviving field, 1, 3, 4 the falling one.
    for (int32_t i : {0, 1, 3, 4}) ASSERT_EQ(g->S.Settlers[i].Employed, 1) << i;
    const int64_t spans = SumOfLifeSpans(*g);
    EndYear(*g);

    EXPECT_EQ(g->Scr.Memo, (std::vector<std::string>{"Разрушена постройка: ПОЛЕ.", "Разрушена постройка: МАСТЕРСКАЯ.",
                                                     "Разрушена постройка: БОЛЬНИЦА."}));
    ASSERT_EQ(g->S.BuildingCount, 3);
    // The craftsmen's two years are taken back from all, also from the school
    // put up after they were hired, which never had them.
    const std::pair<TCellType, int32_t> standing[] = {{ctField, 96}, {ctHouse, 23}, {ctSchool, 86 - 2}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(g->S.Buildings[k].Type, standing[k].first);
        EXPECT_EQ(g->S.Buildings[k].Lifetime, standing[k].second) << CellTypeNames[standing[k].first];
    }
    EXPECT_EQ(g->S.Buildings[0].Workers, 1) << "the field that stands keeps its count";
    for (int32_t i : {0, 1, 3}) EXPECT_EQ(g->S.Settlers[i].Employed, 0) << i;
    EXPECT_EQ(g->S.Settlers[4].Employed, 1) << "the fourth ploughman stays at work";
    for (int32_t i = crafts; i < doctors + 3; ++i) EXPECT_EQ(g->S.Settlers[i].Employed, 0) << i;
    EXPECT_EQ(g->S.C.Working, 1);
    EXPECT_EQ(SumOfLifeSpans(*g), spans - 3 * g->S.C.Population) << "the doctors' three years taken back";
    EXPECT_EQ(g->S.C.FoodIncome, 500 - 100 * g->S.C.Population);
    EXPECT_EQ(g->S.C.SelCellX, 8);
    EXPECT_EQ(g->S.C.SelCellY, 8);
    test::ExpectMapConsistent(*g);
    EXPECT_TRUE(test::AllInvariants(*g));
}

TEST(YearTurn, APendingBuildStaysChosenAndTheOpenDialogShowsTheSquareSelectedLast) {
    auto g = NewGame(6);
    test::ClearLandscape(*g);
    const int32_t field = PutBuilding(*g, ctField, 0, 0);
    test::ClickSquare(*g, 0, 0);  // opens the dialog of the field
    ASSERT_TRUE(g->I.BuildingDialogOpen);
    Quieten(*g);                                        // no newborns, whose huts would move the selection
    g->S.Settlers[3].LifeSpan = g->S.Settlers[3].Age;  // the first death of the game: a cemetery
    g->I.BuildPending = true;
    g->I.PendingType = ctHouse;
    g->I.NewBuilding = StartRecord(ctHouse);
    const TInteraction before = g->I;
    EndYear(*g);
    EXPECT_TRUE(g->I.BuildPending);
    EXPECT_EQ(g->I.PendingType, ctHouse);
    EXPECT_EQ(g->I.NewBuilding, before.NewBuilding);
    EXPECT_TRUE(g->I.BuildingDialogOpen);
    ASSERT_EQ(g->S.BuildingCount, 2);
    const TBuilding& cemetery = g->S.Buildings[1];
    ASSERT_EQ(cemetery.Type, ctCemetery);
    EXPECT_EQ(g->S.C.SelCellX, cemetery.CellX);
    EXPECT_EQ(Text(*g, ControlId::infoSrok), "Прослужить: 10000 лет");
    EXPECT_EQ(g->S.Buildings[field].Age, 1);
}

// Everybody due every year, and no women: the walk takes every other settler.
void Doom(Game& g) {
    for (int32_t i = 0; i < g.S.C.Population; ++i) {
        g.S.Settlers[i].Male = 1;
        g.S.Settlers[i].LifeSpan = 0;
    }
}

TEST(YearTurn, TheLastDeathEndsTheSettlementAndClosingTheBoxEndsTheReignBeforeANewGame) {
    auto g = NewGame(8);
    Doom(*g);
    test::SetStocks(*g, {999, 999, 999, 999, 999});
    const std::vector<int32_t> expected = {12, 6, 3, 1, 0};  // the skip rule spares every second one
    for (int32_t left : expected) {
        ASSERT_TRUE(g->Scr.Messages.empty());
        EndYear(*g);
        Doom(*g);
        EXPECT_EQ(g->S.C.Population, left);
    }
    ASSERT_EQ(g->Scr.Messages.size(), 1u);
    EXPECT_EQ(g->Scr.Messages[0].Text, "Ваша тервания ВЫМЕРЛА! :(");
    EXPECT_EQ(g->Scr.Messages[0].After, AfterMessage::NewGame);
    EXPECT_EQ(Text(*g, ControlId::LChel), "Численность тервании    0");
    EXPECT_TRUE(test::AfterYearTurn(*g));

    const int32_t year = g->S.C.Year;
    MessageClosed(*g);
    EXPECT_TRUE(g->Scr.Messages.empty());
    ASSERT_TRUE(g->Scr.Reign) << "\"Итоги правления\" first";
    EXPECT_EQ(g->Scr.Reign->Entry.Ending, ReignEnd::DiedOut);
    EXPECT_EQ(g->Scr.Reign->Entry.Years, year);
    EXPECT_EQ(g->S.C.Population, 0) << "the old settlement stays until the summary closes";
    EndYear(*g);
    EXPECT_EQ(g->S.C.Year, year) << "the window takes no input meanwhile";

    ReignClosed(*g, "");
    EXPECT_FALSE(g->Scr.Reign);
    EXPECT_EQ(g->S.C.Population, 25);
    EXPECT_EQ(g->S.C.Year, 0);
    EXPECT_EQ(g->S.C.Food, 40000);
    EXPECT_FALSE(g->I.CemeteryExists);
    EXPECT_EQ(g->S.BuildingCount, 0) << "nothing of the old map, its cemetery included";
    MessageClosed(*g);  // no box left: nothing happens
    EXPECT_EQ(g->S.C.Population, 25);
}

TEST(YearTurn, ABoxWithNothingAfterItOnlyCloses) {
    auto g = NewGame(8);
    g->Scr.Messages.push_back({"Игра удачно сохранена! :)", AfterMessage::Nothing});
    const int32_t food = g->S.C.Food;
    g->S.C.Food = 1;
    MessageClosed(*g);
    EXPECT_TRUE(g->Scr.Messages.empty());
    EXPECT_EQ(g->S.C.Food, 1);
    EXPECT_NE(food, 1);
}

TEST(YearTurn, AnEmptySettlementEndsAtOnce) {
    auto g = MakeGame(3);
    Enable(g->Scr, ControlId::BHod, true);  // as after opening a game saved before any game existed
    EndYear(*g);
    EXPECT_EQ(g->S.C.Year, 1);
    EXPECT_EQ(g->S.C.LifeExpectancy, 0);
    EXPECT_EQ(Text(*g, ControlId::LLife), "Ср.прод.жизни    0 лет");
    EXPECT_EQ(g->S.Settlers[0], TSettler{});
    ASSERT_EQ(g->Scr.Messages.size(), 1u);
    EXPECT_EQ(Text(*g, ControlId::STNum), "0");
}

}  // namespace
}  // namespace tv
