// The game's year turn, which walks the settlers once however many die, must
// end every year exactly where the plain one-death-at-a-time turn of
// reference/yearturn_reference.h ends: the same state, memo, captions,
// painted map, message boxes and generator.
#include <gtest/gtest.h>

#include "compare.h"

#include <memory>
#include <sstream>

#include "invariants.h"
#include "reference/yearturn_reference.h"
#include "rules/events.h"
#include "rules/turn/population.h"
#include "state_gen.h"

namespace tv {
namespace {

using test::StateShape;

// Captions are left out where a phase alone is compared: the removal of the
// dead refreshes them after every death, and the year's refresh at the end
// writes every one of them again.
::testing::AssertionResult SameGame(const Game& a, const Game& b, bool captions = true) {
    std::ostringstream diff;
    auto note = [&](const auto&... parts) { ((diff << parts), ...), diff << '\n'; };
    if (auto same = test::SameState(a.S, b.S); !same) note(same.message());
    const TInteraction &ia = a.I, &ib = b.I;
    if (ia.CemeteryExists != ib.CemeteryExists || ia.AnyModeActive() != ib.AnyModeActive() ||
        ia.PendingType != ib.PendingType || !(ia.NewBuilding == ib.NewBuilding) ||
        ia.CensusFilter != ib.CensusFilter || ia.CensusShowAll != ib.CensusShowAll)
        note("interaction state");
    for (int c = 0; c < ControlCount && captions; ++c) {
        const ControlState &sa = a.Scr.Ctl[c], &sb = b.Scr.Ctl[c];
        if (sa.Text != sb.Text || sa.Visible != sb.Visible || sa.Enabled != sb.Enabled || !(sa.Color == sb.Color))
            note("control ", c, ": \"", sa.Text, "\" vs \"", sb.Text, "\"");
    }
    if (a.Scr.Memo != b.Scr.Memo) note("memo: ", a.Scr.Memo.size(), " vs ", b.Scr.Memo.size(), " lines");
    if (a.Scr.Cell != b.Scr.Cell) note("painted map");
    if (a.Scr.Messages.size() != b.Scr.Messages.size()) note("message boxes");
    for (size_t m = 0; m < a.Scr.Messages.size() && m < b.Scr.Messages.size(); ++m)
        if (a.Scr.Messages[m].Text != b.Scr.Messages[m].Text || a.Scr.Messages[m].After != b.Scr.Messages[m].After)
            note("message box ", m);
    if (a.Rand.State() != b.Rand.State()) note("generator state");
    if (diff.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << diff.str();
}

// Runs `years` turns from the same state both ways, comparing after each, and
// returns how many settlers died in all (so a case can show it tested deaths).
int32_t RunBothWays(uint32_t seed, const StateShape& shape, int years) {
    auto fast = test::RandomGame(seed, shape);
    auto plain = std::make_unique<Game>(*fast);
    int32_t died = 0;
    for (int year = 1; year <= years; ++year) {
        Dispatch(*fast, ControlId::BHod, EventKind::Click);
        reference::YearTurn(*plain);
        EXPECT_TRUE(SameGame(*fast, *plain)) << "seed " << seed << ", year " << year;
        EXPECT_TRUE(test::AllInvariants(*fast)) << "seed " << seed << ", year " << year;
        EXPECT_TRUE(test::AfterYearTurn(*fast)) << "seed " << seed << ", year " << year;
        if (::testing::Test::HasFailure()) break;
        died += fast->S.C.DiedThisYear;
        if (!fast->Scr.Messages.empty()) break;  // died out: both wait for the box
    }
    return died;
}

TEST(YearTurnDifferential, SmallSettlementsOfEveryShape) {
    int32_t died = 0;
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        StateShape shape;
        shape.GameSeed = seed * 7919u;
        shape.Settlers = int32_t(seed % 60);  // none, one, a few
        shape.Buildings = int32_t(seed % 40);
        shape.Cemetery = seed % 3 != 0;
        shape.CemeteryFlagWithout = seed % 9 == 0;
        shape.Famine = seed % 4 == 0;
        shape.HousingUsedUp = seed % 5 < 2;
        shape.HomelessShare = int32_t(seed % 4) * 10;
        shape.DeathShare = 5 + int32_t(seed % 7) * 10;
        shape.CensusPastEnd = seed % 2 == 0;
        shape.FullMap = seed % 11 == 0;
        // a full map stays full through the collapses; the selection stays where the player left it
        shape.WornOutShare = shape.FullMap || seed % 3 == 0 ? 0 : 12;
        shape.StaleIncomeShare = seed % 3 == 1 ? 60 : 5;
        shape.SelectStale = seed % 2 == 1;
        died += RunBothWays(seed, shape, 3);
        if (HasFailure()) return;
    }
    EXPECT_GT(died, 500);
}

TEST(YearTurnDifferential, LargeSettlementsWithFamineFullMapsAndNoCemeteryYet) {
    struct Case {
        int32_t Settlers;
        bool FullMap, Cemetery, Famine, HousingUsedUp;
        int32_t DeathShare, HomelessShare;
    };
    const Case cases[] = {
        {9999, true, false, true, true, 35, 10},    // famine year, no square for the first cemetery
        {9999, false, false, false, true, 35, 0},   // first cemetery of a big game, at the table's limit
        {9990, false, true, true, false, 30, 20},   // many homeless thieves, births near the limit
        {6000, true, true, false, true, 20, 5},     // full map: huts find no square
        {3000, false, true, true, true, 50, 5},     // half the settlement dies
        {1500, false, false, false, false, 5, 0},
    };
    uint32_t seed = 5000;
    for (const Case& k : cases) {
        StateShape shape;
        shape.Settlers = k.Settlers;
        shape.Buildings = 225;
        shape.FullMap = k.FullMap;
        shape.Cemetery = k.Cemetery;
        shape.Famine = k.Famine;
        shape.HousingUsedUp = k.HousingUsedUp;
        shape.DeathShare = k.DeathShare;
        shape.HomelessShare = k.HomelessShare;
        shape.CensusPastEnd = true;
        shape.WornOutShare = k.FullMap ? 0 : 12;
        shape.StaleIncomeShare = 30;
        shape.GameSeed = ++seed * 31u;
        const int32_t died = RunBothWays(seed, shape, 2);
        if (HasFailure()) return;
        EXPECT_GT(died, k.Settlers / 50) << "seed " << seed;
    }
}

TEST(YearTurnDifferential, TheDeathWalkAloneLeavesTheStateOfRemovingTheDeadOneByOne) {
    int32_t died = 0;
    for (uint32_t seed = 1; seed <= 150; ++seed) {
        StateShape shape;
        shape.GameSeed = seed;
        shape.Settlers = seed % 10 == 0 ? 4000 : int32_t(seed % 80);
        shape.Buildings = int32_t(seed * 7 % 120);
        shape.Cemetery = seed % 3 != 0;
        shape.FullMap = seed % 13 == 0;
        shape.DeathShare = 10 + int32_t(seed % 5) * 15;
        shape.StaleIncomeShare = seed % 2 ? 50 : 5;
        shape.SelectStale = seed % 4 < 2;
        auto fast = test::RandomGame(seed, shape);
        auto plain = std::make_unique<Game>(*fast);
        BuryTheDead(*fast);
        reference::DeathWalk(*plain);
        ASSERT_TRUE(SameGame(*fast, *plain, false)) << "seed " << seed;
        died += fast->S.C.DiedThisYear;
    }
    EXPECT_GT(died, 2000);
}

}  // namespace
}  // namespace tv
