/*
 * Checks the basic rules of the game state: what a reset clears and keeps, where the squares lie
 * in pixels, what a newborn settler looks like, how random numbers are drawn and in which order
 * the counters are saved. Apart from the last, the tests start from a bare session with a fixed
 * seed and act on its state directly.
 */
#include <gtest/gtest.h>

#include "rules/game.h"
#include "rules/settlers.h"

namespace tv {
namespace {

// No new game is started here: the session gets only a seed, so that draws repeat from run to run,
// and the pixel positions of its squares.
std::unique_ptr<Game> Blank() {
    auto g = std::make_unique<Game>();
    g->Rand.Seed(7);
    SetUpCellGeometry(g->S);
    return g;
}

TEST(GameState, ResetClearsEverythingButHoverAndSelectsSquareOneOne) {
    auto g = Blank();
    TCounters& c = g->S.C;
    c.Year = 5; c.Food = 9; c.CensusIndex = 3; c.HoverCellX = 7; c.HoverCellY = 11; c.SelCellX = 0;
    c.BuildingCounts[2] = 4; c.ProfessionCounts[8] = 2; c.ReservedCounter = 1;
    g->S.Map[3][4].Type = ctHouse;
    g->S.Map[3][4].Building = 2;
    g->S.Buildings[0] = TBuilding{ctHouse, 20, 23, 4, 3, 4, 0, 0, {1, 2, 3, 4, 5}};
    g->S.BuildingCount = 1;
    g->S.Settlers[0] = TSettler{3, 0, 70, 20, prMiner, 1};
    g->I.BuildPending = g->I.CensusOpen = g->I.CemeteryExists = true;
    g->I.PendingType = ctHouse;
    g->I.NewBuilding.Housing = 20;

    ResetGameState(*g);

    // Comparing with a default TCounters covers the counters not named here too; the hover square
    // is the one exception.
    TCounters expected;
    expected.HoverCellX = 7;
    expected.HoverCellY = 11;
    EXPECT_EQ(c, expected);
    EXPECT_EQ(c.SelCellX, 1);
    EXPECT_EQ(c.SelCellY, 1);
    EXPECT_EQ(g->S.Map[3][4].Type, ctEmpty);
    EXPECT_EQ(g->S.Map[3][4].Building, 0);
    EXPECT_EQ(g->S.Map[3][4].PixelX, 3 * 31 + 1) << "geometry survives a reset";
    EXPECT_EQ(g->S.BuildingCount, 0);
    EXPECT_EQ(g->S.Buildings[0].Lifetime, -1);
    EXPECT_EQ(g->S.Buildings[224].Lifetime, -1);
    EXPECT_EQ(g->S.Settlers[0], (TSettler{0, 1, 0, 0, prChild, 0}));
    EXPECT_FALSE(g->I.AnyModeActive());
    EXPECT_FALSE(g->I.CemeteryExists);
    EXPECT_EQ(g->I.PendingType, 0);
    EXPECT_EQ(g->I.NewBuilding.Housing, 20) << "the prepared record is left alone";
}

TEST(GameState, CellGeometryLeavesGridLinesFree) {
    auto g = Blank();
    EXPECT_EQ(g->S.Map[0][0].PixelX, 1);
    // Squares are 31 pixels apart and start at 1: 14 * 31 + 1 = 435 and 13 * 31 + 1 = 404.
    EXPECT_EQ(g->S.Map[14][13].PixelX, 435);
    EXPECT_EQ(g->S.Map[14][13].PixelY, 404);
}

TEST(GameState, AddSettlerAppendsANewbornWithinTheNameTableOfItsSex) {
    auto g = Blank();
    for (int i = 0; i < 2000; ++i) AddSettler(*g);
    ASSERT_EQ(g->S.C.Population, 2000);
    int males = 0;
    for (int i = 0; i < 2000; ++i) {
        const TSettler& s = g->S.Settlers[i];
        EXPECT_EQ(s.Age, 0);
        EXPECT_EQ(s.Profession, prChild);
        EXPECT_EQ(s.Employed, 0);
        EXPECT_GE(s.LifeSpan, 60);
        EXPECT_LE(s.LifeSpan, 109);
        EXPECT_LT(s.Name, s.Male ? 36 : 17);
        males += s.Male;
    }
    // Even odds give about 1000 of 2000, with a standard deviation near 22, so these bounds are
    // very wide.
    EXPECT_GT(males, 800);
    EXPECT_LT(males, 1200);
}

TEST(GameState, RandomStaysInRangeAndZeroDrawsNothing) {
    auto g = Blank();
    const uint32_t before = g->Rand.State();
    EXPECT_EQ(Random(*g, 0), 0);
    // A draw from an empty range must not advance the generator, or later draws would shift.
    EXPECT_EQ(g->Rand.State(), before);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(Random(*g, 1), 0);
        const int32_t r = Random(*g, 15);
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 15);
    }
}

TEST(GameState, CounterWordsFollowTheSavedOrder) {
    TCounters c;
    // Each value is the index of its own word, so a misplaced counter shows at once. Year is word
    // 0 and gets 1, since 0 would look like a counter never written.
    c.Year = 1; c.Iron = 6; c.HoverCellX = 12; c.Population = 17; c.LifeExpectancy = 24;
    c.BuildingCount(ctHouse) = 25; c.BuildingCount(ctWorkersSettlement) = 35;
    c.TownCentreCount = 36; c.ReservedCounter = 38; c.FisheryCount = 39;
    c.ProfessionCount(prPloughman) = 40; c.ProfessionCount(prFisherman) = 48;
    const auto w = CounterWordsOf(c);
    for (int i : {6, 12, 17, 24, 25, 35, 36, 38, 39, 40, 48}) EXPECT_EQ(w[i], i) << "word " << i;
    EXPECT_EQ(w[0], 1);
    EXPECT_EQ(CountersFromWords(w), c);
}

}  // namespace
}  // namespace tv
