#include <set>

#include "fixture.h"
#include "rules/commands/newgame.h"
#include "rules/commands/window.h"

namespace tv {
namespace {

using test::NewGame;
using test::Text;

// Disabled at start-up and enabled by a new game; one test checks each side.
constexpr ControlId GamePanels[] = {ControlId::Panel2, ControlId::Panel4, ControlId::Panel1,
                                    ControlId::Panel3, ControlId::imPole};

TEST(StartUp, BareGridDisabledPanelsAndTheGameTitle) {
    auto g = MakeGame(5);
    EXPECT_EQ(Text(*g, ControlId::LGod), "Тервания 2");
    for (ControlId c : GamePanels) EXPECT_FALSE(g->Scr[c].Enabled);
    EXPECT_FALSE(g->Scr[ControlId::BHod].Enabled);
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) EXPECT_EQ(g->Scr.Cell[x][y], BareGrid);
    EXPECT_EQ(g->S.C.Population, 0);
    // The last column starts at pixel 435: 14 steps of 31, plus 1.
    EXPECT_EQ(g->S.Map[14][14].PixelX, 14 * 31 + 1);
    EXPECT_EQ(g->S.C.SelCellX, 1);
    EXPECT_FALSE(g->Scr[ControlId::PHelp].Visible);
}

// Opening an open panel must not toggle it shut, and closing a closed one must not bring it back.
TEST(StartUp, HelpPanelOpensTwiceAndAlwaysCloses) {
    auto g = MakeGame(5);
    NHelpClick(*g);
    NHelpClick(*g);
    EXPECT_TRUE(g->Scr[ControlId::PHelp].Visible);
    BitBtn2Click(*g);
    EXPECT_FALSE(g->Scr[ControlId::PHelp].Visible);
    BitBtn2Click(*g);
    EXPECT_FALSE(g->Scr[ControlId::PHelp].Visible);
}

TEST(StartUp, SunsCycleThroughFourFramesEachAtItsOwnPace) {
    auto g = MakeGame(5);
    // The first call of each timer shows frame 0. The second sun moves on even ticks only, so over
    // ticks 0, 2, 4, 6, 8 it shows 0, 1, 2, 3, 0, and the odd ticks check that the first timer
    // leaves it alone.
    for (int tick = 0; tick < 10; ++tick) {
        TimerSolTimer(*g);
        EXPECT_EQ(g->Scr.SunFrame[0], tick % 4);
        if (tick % 2 == 0) TimerSol_2Timer(*g);
        EXPECT_EQ(g->Scr.SunFrame[1], (tick / 2) % 4);
    }
}

TEST(NewGame, StartingStocksCountersAndPanels) {
    auto g = NewGame(3);
    const TCounters& c = g->S.C;
    EXPECT_EQ(c.Year, 0);
    EXPECT_EQ(c.Score, 0);
    EXPECT_EQ((Amounts{c.Food, c.Wood, c.Stone, c.Hides, c.Iron}), (Amounts{40000, 2000, 800, 390, 60}));
    EXPECT_EQ(c.LifeExpectancy, 80);
    EXPECT_EQ(c.Population, 25);
    EXPECT_EQ(c.Working, 0);
    EXPECT_EQ(c.Idle, 25);
    EXPECT_EQ(c.Children, 0);
    EXPECT_EQ(c.Homeless, 0);
    // The five trades add up to the whole population: 6 + 7 + 5 + 4 + 3 = 25.
    EXPECT_EQ(c.ProfessionCount(prPloughman), 6);
    EXPECT_EQ(c.ProfessionCount(prWoodcutter), 7);
    EXPECT_EQ(c.ProfessionCount(prStonecutter), 5);
    EXPECT_EQ(c.ProfessionCount(prHunter), 4);
    EXPECT_EQ(c.ProfessionCount(prFisherman), 3);
    for (int p : {prCraftsman, prDoctor, prMiner, prWorker}) EXPECT_EQ(c.ProfessionCount(p), 0);
    EXPECT_EQ(g->S.BuildingCount, 0);
    EXPECT_EQ(c.SelCellX, 1);
    EXPECT_EQ(c.SelCellY, 1);
    for (ControlId ctl : GamePanels) EXPECT_TRUE(g->Scr[ctl].Enabled);
    EXPECT_TRUE(g->Scr[ControlId::BHod].Enabled);
    EXPECT_EQ(Text(*g, ControlId::LFood), "40000+[-2500]");
    EXPECT_EQ(Text(*g, ControlId::LGod), "ГОД: 0");
}

TEST(NewGame, SettlersAreAdultsOfTheFixedTradesNobodyEmployed) {
    // Position matters: settler i must have trades[i]. The trades are not fully grouped, with a
    // fisherman at index 2 and a woodcutter at 19.
    constexpr TProfession trades[25] = {
        prPloughman,   prPloughman,   prFisherman,   prPloughman,   prPloughman,
        prPloughman,   prWoodcutter,  prWoodcutter,  prWoodcutter,  prWoodcutter,
        prWoodcutter,  prWoodcutter,  prStonecutter, prStonecutter, prStonecutter,
        prStonecutter, prStonecutter, prHunter,      prHunter,      prWoodcutter,
        prHunter,      prHunter,      prFisherman,   prFisherman,   prPloughman};
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        auto g = NewGame(seed);
        for (int i = 0; i < 25; ++i) {
            const TSettler& s = g->S.Settlers[i];
            EXPECT_EQ(s.Profession, trades[i]) << i;
            EXPECT_GE(s.Age, 19);
            EXPECT_LE(s.Age, 25);
            // The shortest life span, 60, lies well above the greatest starting age, 25, so nobody
            // starts at the end of his life.
            EXPECT_GE(s.LifeSpan, 60);
            EXPECT_LE(s.LifeSpan, 109);
            EXPECT_EQ(s.Employed, 0);
        }
    }
}

TEST(NewGame, LandscapeWithinItsBoundsAndEverySquarePainted) {
    // Collected over all 300 maps, as a single map need not reach every edge. The other bounds
    // must hold for each map by itself.
    std::set<int> edgeHits;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        auto g = NewGame(seed);
        int count[4] = {};
        for (int x = 0; x < MapSize; ++x)
            for (int y = 0; y < MapSize; ++y) {
                const int t = g->S.Map[x][y].Type;
                // Must come before the count, which has room only for types 0 to 3. A fatal
                // failure here keeps a larger type from writing past the array.
                ASSERT_LE(t, ctLake);
                ++count[t];
                EXPECT_EQ(g->Scr.Cell[x][y], t);
                // A corner counts for one edge only, the first that matches: (14, 0) is recorded
                // as 1 and not as 2.
                if (t != ctEmpty && (x == 0 || x == 14 || y == 0 || y == 14))
                    edgeHits.insert(x == 0 ? 0 : x == 14 ? 1 : y == 0 ? 2 : 3);
            }
        EXPECT_GE(count[ctMountains], 1);
        EXPECT_LE(count[ctMountains], 9);
        EXPECT_GE(count[ctForest], 4);
        EXPECT_LE(count[ctForest], 11);
        EXPECT_GE(count[ctLake], 1);
        EXPECT_LE(count[ctLake], 4);
    }
    EXPECT_EQ(edgeHits.size(), 4u) << "every edge of the map can receive terrain";
}

TEST(NewGame, ASecondGameDrawsOnAndForgetsEverythingOfTheFirst) {
    auto g = NewGame(11);
    // From here to the hover square the first game is left in disorder, with a building, open
    // dialogs and active modes, so that there is something to forget.
    test::ClearLandscape(*g);
    test::PutBuilding(*g, ctField, 4, 4);
    g->S.C.SelCellX = 4;
    g->S.C.SelCellY = 4;
    g->I.BuildingDialogOpen = true;
    g->Scr[ControlId::GB1].Visible = true;
    g->Scr[ControlId::Panel7].Visible = true;
    g->I.CensusOpen = true;
    g->I.BuildPending = true;
    g->I.CemeteryExists = true;
    g->S.C.HoverCellX = 9;

    MNewClick(*g);

    EXPECT_FALSE(g->I.AnyModeActive());
    EXPECT_FALSE(g->I.CemeteryExists);
    EXPECT_FALSE(g->Scr[ControlId::GB1].Visible);
    EXPECT_FALSE(g->Scr[ControlId::Panel7].Visible);
    EXPECT_EQ(g->S.BuildingCount, 0);
    EXPECT_EQ(g->S.C.HoverCellX, 9) << "the pointer's square survives";
    test::ExpectMapConsistent(*g);
    // The same seed gives the map of a first game. The second game above must differ from it in at
    // least one square, as it went on from where the generator stood.
    auto fresh = NewGame(11);
    bool sameAsFreshFirst = true;
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y)
            sameAsFreshFirst &= g->S.Map[x][y].Type == fresh->S.Map[x][y].Type;
    EXPECT_FALSE(sameAsFreshFirst) << "the generator is not seeded again";
}

TEST(NewGame, MemoAndHelpPanelAreLeftAsTheyWere) {
    auto g = MakeGame(2);
    MemoAdd(g->Scr, "прежняя строка");
    NHelpClick(*g);
    MNewClick(*g);
    // Still one line: a new game neither clears the memo nor writes to it.
    ASSERT_EQ(g->Scr.Memo.size(), 1u);
    EXPECT_TRUE(g->Scr[ControlId::PHelp].Visible);
}

}  // namespace
}  // namespace tv
