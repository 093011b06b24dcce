// Faults that random play found, each reproduced here the way a player meets it.
#include <gtest/gtest.h>

#include <climits>

#include "fixture.h"
#include "invariants.h"
#include "persist/savefile.h"
#include "rules/commands/files.h"
#include "rules/events.h"
#include "rules/stats.h"
#include "temp_folder.h"

namespace tv {
namespace {

using test::Press;

// A new game with a school and plenty in stock, whose ploughmen work a
// field, with the trade choice open for settler 2, a fisherman without work.
// `shape` may change settler 3 first.
template <class Shape>
std::unique_ptr<Game> ChoosingATradeForSettler2(Shape&& shape) {
    auto g = test::NewGame(7);
    test::ClearLandscape(*g);
    test::PutBuilding(*g, ctSchool, 5, 5);
    test::PutBuilding(*g, ctField, 1, 1);
    test::SetStocks(*g, {100000, 10000, 10000, 10000, 10000});
    shape(g->S.Settlers[3]);
    RecountProfessions(g->S);
    RecountPopulation(g->S);
    RefreshStatusPanel(*g);
    test::ClickSquare(*g, 1, 1);
    for (int i = 0; i < 6; ++i) Press(*g, ControlId::BPlus);
    Press(*g, ControlId::BOk);
    Press(*g, ControlId::BPerepis);
    Press(*g, ControlId::Button2);
    Press(*g, ControlId::Button2);
    Press(*g, ControlId::BPereuchit);
    return g;
}

int32_t EmployedPloughmen(const Game& g) {
    int32_t n = 0;
    for (int32_t i = 0; i < g.S.C.Population; ++i)
        n += g.S.Settlers[i].Employed != 0 && g.S.Settlers[i].Profession == prPloughman;
    return n;
}

// A saved game is a plain dump: a damaged or edited file may carry any granary
// count, with or without granaries on its map. The winter cut of the food then
// must not overflow into a negative stock.
TEST(FoundByRandomPlay, AnyGranaryCountInAnOpenedFileLeavesTheFoodAtLeastZero) {
    test::TempFolder dir;
    for (const int32_t granaries : {107375, 200000, INT32_MAX, -1, -3, INT32_MIN}) {
        SCOPED_TRACE(granaries);
        auto g = test::NewGame();
        g->S.C.BuildingCount(ctGranary) = granaries;  // as the file has it
        ASSERT_TRUE(WriteFileAtomically(dir / "edited.tvn", SerializeGame(g->S)).Ok);

        auto player = MakeGame(5);
        Press(*player, ControlId::MOpen);
        FileChosen(*player, dir / "edited.tvn");
        ASSERT_TRUE(player->Scr.Messages.empty());
        ASSERT_EQ(player->S.C.BuildingCount(ctGranary), granaries) << "the file's count stands";

        Press(*player, ControlId::BHod);
        EXPECT_GE(player->S.C.Food, 0);
        EXPECT_EQ(player->S.C.Food, granaries > 0 ? 40000 - 2500 : 0)
            << "a count beyond any capacity keeps it all; no granary keeps nothing";
    }
}

// The trade is chosen while the years go on. The census place may then hold
// somebody else, moved up by the year's deaths: a ploughman at work, a
// homeless settler, a child. None of them can learn a trade, so none is given
// one; the player is told why, and the choice closes.
TEST(FoundByRandomPlay, ATradeChosenAfterAYearGoesToNobodyWhoCouldNotHaveBeenRetrained) {
    const struct {
        const char* who;
        int32_t profession;
        int32_t age;
        const char* line;
    } cases[] = {
        {"a ploughman at work", prPloughman, 25, "Этот человек сейчас не может переучиться, он работает!"},
        {"homeless", prHomeless, 25, "Это же БОМЖ! Как его чему-то научишь?!"},
        {"a child", prChild, 3, "Нельзя учить ребенка! Он еще мал..."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.who);
        auto g = ChoosingATradeForSettler2([&c](TSettler& s) {
            s.Profession = c.profession;
            s.Age = c.age;
            s.LifeSpan = 90;
        });
        ASSERT_TRUE(g->Scr[ControlId::Panel9].Visible);
        ASSERT_EQ(g->S.Settlers[3].Employed, c.profession == prPloughman ? 1 : 0);
        g->S.Settlers[0].LifeSpan = g->S.Settlers[0].Age + 1;  // dies this year: settler 3 moves up to 2
        Press(*g, ControlId::BHod);
        ASSERT_EQ(g->S.C.DiedThisYear, 1);
        ASSERT_EQ(g->S.C.CensusIndex, 2);
        const TSettler before = g->S.Settlers[2];
        ASSERT_EQ(before.Profession, c.profession);

        Press(*g, ControlId::Button9);  // miner
        EXPECT_EQ(g->S.Settlers[2], before) << "he keeps his trade";
        EXPECT_EQ(g->Scr.Memo.empty() ? "" : g->Scr.Memo.back(), c.line);
        EXPECT_FALSE(g->Scr[ControlId::Panel9].Visible) << "the choice closes";
        EXPECT_TRUE(g->Scr[ControlId::Panel7].Enabled);
        EXPECT_TRUE(g->Scr[ControlId::MSave].Enabled);
        EXPECT_TRUE(test::AllInvariants(*g));
        EXPECT_LE(g->S.Buildings[1].Workers, EmployedPloughmen(*g)) << "every worker of the field is a ploughman";
    }
}

}  // namespace
}  // namespace tv
