// The marks of the squares where a waiting building may stand, and the hint
// that says why another square refuses: both agree with the click itself,
// on every square, for every type, in laid-out and random settlements. With
// the marks switched off, or nothing waiting, the map and the hint line are
// what they always were.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fixture.h"
#include "random_play.h"
#include "rules/commands/placement.h"
#include "rules/text.h"
#include "state_gen.h"

namespace tv {
namespace {

constexpr Amounts Plenty = {10000000, 1000000, 1000000, 1000000, 1000000};

std::string SquareHint(int x, int y) { return " (" + SquareNumbers(x, y) + ")  "; }

// For each buildable type chosen in `g`: a square is marked exactly when a
// click there puts the building up, and an unmarked square's hint tells the
// refusal the click writes.
void ExpectMarksAgreeWithTheClick(const Game& from, const std::string& where) {
    SCOPED_TRACE(where);
    auto g = MakeGame(1), scratch = MakeGame(1);
    test::play::detail::CopyGame(*g, from);
    test::SetStocks(*g, Plenty);
    int32_t marked = 0, refused = 0;
    for (int32_t type = ctHouse; type <= ctTownCentre; ++type) {
        test::Press(*g, ControlId::imOtmena);
        test::Press(*g, CellTypes[type].Button);
        ASSERT_TRUE(g->I.BuildPending) << CellTypeNames[type];
        const SquareMarks marks = PlacementMarks(*g);
        for (int x = 0; x < MapSize; ++x)
            for (int y = 0; y < MapSize; ++y) {
                test::play::detail::CopyGame(*scratch, *g);
                test::HoverSquare(*scratch, x, y);
                const std::string hint = scratch->Scr[ControlId::LText].Text;
                test::ClickSquare(*scratch, x, y);
                const bool built = scratch->S.BuildingCount > g->S.BuildingCount;
                ASSERT_EQ(marks[x][y], built) << CellTypeNames[type] << " on " << SquareNumbers(x, y);
                if (built) {
                    ++marked;
                    continue;
                }
                ++refused;
                // The click's refusal: below the prompt for a taken square, alone (or
                // with the cancel that follows a second town centre) for the rule.
                const std::vector<std::string>& memo = scratch->Scr.Memo;
                const std::string& said = from.S.Map[x][y].Type != ctEmpty ? memo.back() : memo.front();
                EXPECT_EQ(hint, SquareHint(x, y) + said) << CellTypeNames[type] << " on " << SquareNumbers(x, y);
            }
    }
    EXPECT_GT(marked, 0);
    EXPECT_GT(refused, 0);
}

TEST(PlacementMarks, AgreeWithTheClickOnEverySquareForEveryType) {
    struct Layout {
        const char* what;
        int32_t population;
        bool townCentre;
    };
    // Below and above the workshop's and the town centre's thresholds, with
    // and without a town centre already standing.
    const Layout layouts[] = {{"a small settlement", 25, false},
                              {"past the workshop's threshold", 61, false},
                              {"past the town centre's threshold", 201, false},
                              {"a town", 240, true}};
    for (const Layout& l : layouts) {
        auto g = test::NewGame(9);
        if (l.population > g->S.C.Population) test::AddSettlers(*g, prHunter, l.population - g->S.C.Population);
        test::PutBuilding(*g, ctField, 7, 7);
        test::PutBuilding(*g, ctHouse, 7, 8);
        test::PutTerrain(*g, 0, 0, ctMountains);  // a corner: two neighbours only
        if (l.townCentre) test::PutBuilding(*g, ctTownCentre, 10, 10);
        ExpectMarksAgreeWithTheClick(*g, l.what);
        if (HasFailure()) return;
    }
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        test::StateShape shape;
        shape.Settlers = int32_t(seed * 40);
        shape.Buildings = int32_t(seed * 17 % 150);
        shape.GameSeed = seed;
        auto g = test::RandomGame(seed, shape);
        ExpectMarksAgreeWithTheClick(*g, "random settlement " + std::to_string(seed));
        if (HasFailure()) return;
    }
}

TEST(PlacementMarks, OffOrWithNothingWaitingTheMapAndTheHintAreAsEver) {
    auto g = test::NewGame(5);
    test::SetStocks(*g, Plenty);
    // The hint over every square with nothing waiting.
    std::vector<std::string> hints;
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) {
            test::HoverSquare(*g, x, y);
            hints.push_back(g->Scr[ControlId::LText].Text + "|" + g->Scr[ControlId::LText2].Text);
        }
    EXPECT_EQ(PlacementMarks(*g), SquareMarks{});

    // A house waits: with the marks on, refused squares say why; off, every
    // square reads as with nothing waiting, and none is marked.
    test::Press(*g, ControlId::imHoom);
    ASSERT_TRUE(g->I.BuildPending);
    test::HoverSquare(*g, 0, 0);
    EXPECT_NE(g->Scr[ControlId::LText].Text + "|" + g->Scr[ControlId::LText2].Text, hints[0]);
    g->Aid.PlacementMarks = false;
    EXPECT_EQ(PlacementMarks(*g), SquareMarks{});
    size_t i = 0;
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) {
            test::HoverSquare(*g, x, y);
            EXPECT_EQ(g->Scr[ControlId::LText].Text + "|" + g->Scr[ControlId::LText2].Text, hints[i++]);
        }
    // Demolish and fortify wait too, but mark nothing.
    g->Aid.PlacementMarks = true;
    test::Press(*g, ControlId::imOtmena);
    test::Press(*g, ControlId::imPusto);
    EXPECT_EQ(PlacementMarks(*g), SquareMarks{});
    test::HoverSquare(*g, 0, 0);
    EXPECT_EQ(g->Scr[ControlId::LText].Text + "|" + g->Scr[ControlId::LText2].Text, hints[0]);
}

}  // namespace
}  // namespace tv
