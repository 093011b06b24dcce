// A search for a hut's square on a map with no empty square left is bound to
// miss 100 times; the game then skips those draws at once instead of making
// them. Whatever the map, the newborns of a year must end exactly where
// drawing every search pair by pair leaves them: the same huts on the same
// squares, the same selection and the same generator.
#include <gtest/gtest.h>

#include <memory>

#include "fixture.h"
#include "reference/yearturn_reference.h"
#include "rules/turn/population.h"
#include "save_fixture.h"

namespace tv {
namespace {

// A new game (25 adults, no housing: every newborn is homeless) on a map of
// mountains with `empty` empty squares left, spread over the map.
std::unique_ptr<Game> MountainsWithRoomFor(int empty, uint32_t seed) {
    auto g = test::NewGame(seed);
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) g->S.Map[x][y].Type = ctMountains;
    for (int k = 0; k < empty; ++k) g->S.Map[(k * 7) % MapSize][(k * 4 + k / MapSize) % MapSize].Type = ctEmpty;
    g->S.C.LifeExpectancy = 64;
    return g;
}

TEST(HutSearch, NewbornsOnAFullMapDrawAsIfEveryPairWereDrawn) {
    for (int empty : {0, 1, 2, 5}) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(::testing::Message() << empty << " empty squares, seed " << seed);
            auto g = MountainsWithRoomFor(empty, seed);
            auto plain = std::make_unique<Game>(*g);
            AddBirths(*g, 30);
            reference::AddBirths(*plain, 30);
            test::ExpectSameGame(*g, *plain);
            EXPECT_EQ(g->S.C.HutCount, g->S.BuildingCount);
        }
    }
}

TEST(HutSearch, TheCemeteryOnAFullMapDrawsAsIfEveryPairWereDrawn) {
    for (uint32_t seed : {4u, 5u}) {
        auto g = MountainsWithRoomFor(0, seed);
        auto plain = std::make_unique<Game>(*g);
        EXPECT_FALSE(FindEmptySquare(*g));
        EXPECT_FALSE(reference::SearchSquare(*plain));
        test::ExpectSameGame(*g, *plain);
    }
}

}  // namespace
}  // namespace tv
