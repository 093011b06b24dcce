// The forecast against the real year turn: whatever the turn leaves to no
// chance (the wear, the stocks, the granary limit, the famine, the places to
// live, the mothers and the housed once the drift of life spans is known)
// is foretold exactly, over random settlements of every shape and over the
// years of randomly played games; what chance decides is foretold by the
// rules' own odds, which the rules themselves bear out.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "compare.h"
#include "fixture.h"
#include "random_play.h"
#include "rules/forecast.h"
#include "rules/text.h"
#include "rules/turn/population.h"
#include "rules/turn/wear.h"
#include "rules/turn/yearturn.h"
#include "state_gen.h"

namespace tv {
namespace {

using test::StateShape;

std::unique_ptr<Game> Copy(const Game& g) { return std::make_unique<Game>(g); }

void EndYear(Game& g) { Dispatch(g, ControlId::BHod, EventKind::Click); }

// The memo line of a building of `type` pulled down.
std::string FallenLine(int32_t type) { return Tr(DestroyedLine, CellTypes[type].Destroyed); }

// The memo lines of the buildings a turn pulled down, in its order.
std::vector<std::string> FallenLines(const Game& g) {
    const std::string prefix = Format(Tr(DestroyedLine), {""});
    std::vector<std::string> fallen;
    for (const std::string& line : g.Scr.Memo)
        if (line.starts_with(prefix)) fallen.push_back(line);
    return fallen;
}

// The lines a turn writes for the falls foretold for turn `turn`.
std::vector<std::string> ForetoldLines(const YearForecast& f, int32_t turn) {
    std::vector<std::string> lines;
    for (const Fall& fall : f.Falls)
        if (fall.Turn == turn)
            lines.push_back(FallenLine(fall.Type));
    return lines;
}

// The figures of the real turn up to its births, its phases run one by one
// in BHodClick's order; the rest of the turn is run too, and the whole must
// end where "=ХОД=" ends, so that these are the real turn's figures.
struct RealTurn {
    int32_t Mothers = 0, Housed = 0, Places = 0, Homeless = 0, Died = 0, Population = 0;
    bool CemeterySearchMissed = false;  // squares were free, yet the draws found none
};

RealTurn PhasesOfTheTurn(const Game& before) {
    RealTurn r;
    auto g = Copy(before);
    StartYear(*g);
    PayIncomes(g->S.C);
    AgeBuildings(g->S);
    CollapseWornOut(*g);
    DriftLifeSpans(*g);
    AgeSettlers(g->S);
    BuryTheDead(*g);
    r.Died = g->S.C.DiedThisYear;
    bool cemetery = false;
    for (int32_t k = 0; k < g->S.BuildingCount; ++k) cemetery = cemetery || g->S.Buildings[k].Type == ctCemetery;
    r.CemeterySearchMissed = !before.I.CemeteryExists && r.Died > 0 && !cemetery && EmptySquares(g->S) > 0;
    NewAdults(*g);
    RecountProfessions(g->S);
    r.Homeless = g->S.C.Homeless;
    HomelessSteal(*g, r.Homeless);
    r.Mothers = FamineAndMothers(*g);
    r.Housed = g->S.C.Working + g->S.C.Idle;
    r.Places = HousingPlaces(g->S);
    r.Population = g->S.C.Population;
    Births(*g, r.Mothers);
    TakeScore(g->S, r.Homeless);
    SpoilBeyondGranaries(g->S.C);
    RefreshYearViews(*g);
    CheckExtinction(*g);
    auto whole = Copy(before);
    EndYear(*whole);
    EXPECT_TRUE(test::SameState(g->S, whole->S)) << "the phases run here are not the turn's";
    EXPECT_EQ(g->Rand.State(), whole->Rand.State());
    return r;
}

// Holds the forecast made from `before` against the turn that follows it.
void ExpectTheNextTurnForetold(const Game& before, const std::string& where) {
    SCOPED_TRACE(where);
    const YearForecast f = ForecastYear(before);
    auto after = Copy(before);
    EndYear(*after);
    const TCounters& c = after->S.C;

    // The wear: the same buildings, in the same order, from the same squares.
    EXPECT_EQ(FallenLines(*after), ForetoldLines(f, 1));
    for (const Fall& fall : f.Falls) {
        if (fall.Turn != 1) continue;
        // Gone from its square, though a newborn's hut may stand there now.
        const TMapCell& now = after->S.Map[fall.X][fall.Y];
        EXPECT_TRUE(now.Type != fall.Type || (now.Type == ctHut && after->S.Buildings[now.Building].Age == 0))
            << SquareNumbers(fall.X, fall.Y);
    }

    // The stocks: exact when nobody can steal; a theft only takes away.
    const bool thieves = before.S.C.Homeless > 0;
    const bool famine =
        std::find(after->Scr.Memo.begin(), after->Scr.Memo.end(), Tr("В тервании ГОЛОД!")) != after->Scr.Memo.end();
    for (int r = 0; r < ResourceCount; ++r) {
        if (thieves)
            EXPECT_LE(c.Stock(r), f.Stocks[r]) << "resource " << r;
        else
            EXPECT_EQ(c.Stock(r), f.Stocks[r]) << "resource " << r;
    }
    if (thieves)
        EXPECT_TRUE(famine || !f.Famine);
    else
        EXPECT_EQ(famine, f.Famine);
    EXPECT_EQ(f.GranaryRoom, int64_t{c.BuildingCount(ctGranary)} * GranaryCapacity);
    EXPECT_EQ(HousingPlaces(after->S), f.Places) << "huts and the cemetery give no places";

    // The people: exact once the drift of the two life spans is known.
    const RealTurn real = PhasesOfTheTurn(before);
    if (real.CemeterySearchMissed) return;
    auto drifted = Copy(before);
    DriftLifeSpans(*drifted);
    const YearForecast d = ForecastYear(*drifted);
    EXPECT_EQ(d.Dying, real.Died);
    EXPECT_EQ(d.Population, real.Population);
    EXPECT_EQ(d.Homeless, real.Homeless);
    EXPECT_EQ(d.Mothers, real.Mothers);
    EXPECT_EQ(d.Housed, real.Housed);
    EXPECT_EQ(d.Places, real.Places);
}

StateShape ShapeOf(uint32_t seed) {
    StateShape shape;
    shape.GameSeed = seed * 7919u;
    shape.Settlers = int32_t(seed * 37 % 400);
    shape.Buildings = int32_t(seed % 60);
    shape.Cemetery = seed % 3 != 0;
    shape.Famine = seed % 4 == 0;
    shape.HousingUsedUp = seed % 5 < 2;
    shape.HomelessShare = seed % 3 == 0 ? 0 : int32_t(seed % 4) * 8;
    shape.DeathShare = 5 + int32_t(seed % 7) * 8;
    shape.FullMap = seed % 13 == 0;
    shape.WornOutShare = seed % 3 == 0 ? 30 : 10;
    shape.StaleIncomeShare = seed % 5 == 1 ? 40 : 0;
    shape.SelectStale = seed % 2 == 1;
    return shape;
}

TEST(Forecast, TheNextTurnOfSettlementsOfEveryShape) {
    for (uint32_t seed = 1; seed <= 160; ++seed) {
        auto g = test::RandomGame(seed, ShapeOf(seed));
        ExpectTheNextTurnForetold(*g, "settlement " + std::to_string(seed));
        if (HasFailure()) return;
    }
}

// Games played by the random player, foretold before every year it ends:
// settlements as players grow, neglect and ruin them, pending builds and
// refused squares included.
TEST(Forecast, TheNextTurnOfRandomlyPlayedGames) {
    using namespace test::play;
    int32_t turns = 0;
    for (uint32_t seed = 21; seed <= 23; ++seed) {
        Player player(seed);
        const Outcome o = test::play::Run(seed, 2500, [&](Session& s, int64_t i) -> std::optional<Action> {
            const Action a = player.Next(s.G());
            const Game& g = s.G();
            const bool modal = !g.Scr.Messages.empty() || g.Scr.File != FileRequest::None;
            if (a.Kind == Op::Click && a.Control == ControlId::BHod && !modal && IsLive(g.Scr, a.Control)) {
                ++turns;
                ExpectTheNextTurnForetold(g, "seed " + std::to_string(seed) + ", action " + std::to_string(i));
                if (::testing::Test::HasFailure()) return std::nullopt;
            }
            return a;
        });
        ASSERT_FALSE(o.Failed()) << o.Why;
        if (HasFailure()) return;
    }
    EXPECT_GT(turns, 60);
}

// The wear of the two turns after the next holds as long as nobody is hired
// or fired and no working craftsman dies (a death the drift may bring on).
// The huts of the coming years' newborns are chance, and may fall too: the
// huts are left out of the later turns here.
TEST(Forecast, TheWearOfTheTurnsAfter) {
    int32_t foretold = 0;
    for (uint32_t seed = 1; seed <= 80; ++seed) {
        StateShape shape = ShapeOf(seed);
        shape.Buildings = 40 + int32_t(seed % 40);
        auto g = test::RandomGame(seed, shape);
        for (int32_t i = 0; i < g->S.C.Population; ++i)
            if (g->S.Settlers[i].Profession == prCraftsman) g->S.Settlers[i].Employed = 0;
        const YearForecast f = ForecastYear(*g);
        for (int32_t turn = 1; turn <= WearTurnsAhead && g->Scr.Messages.empty(); ++turn) {
            EndYear(*g);
            const std::string hut = FallenLine(ctHut);
            std::vector<std::string> real = FallenLines(*g), foretoldNow = ForetoldLines(f, turn);
            if (turn > 1) {
                std::erase(real, hut);
                std::erase(foretoldNow, hut);
            }
            EXPECT_EQ(real, foretoldNow) << "settlement " << seed << ", turn " << turn;
            foretold += int32_t(foretoldNow.size());
        }
        if (HasFailure()) return;
    }
    EXPECT_GT(foretold, 200);
}

// ------------------------------------------------------------------ the odds

// The mean of `figure` over `runs` plays of a random step from the same state
// with as many different generators.
template <class Step, class Figure>
double MeanOver(int runs, const Game& from, Step step, Figure figure) {
    double sum = 0;
    auto g = MakeGame(1);
    for (int i = 0; i < runs; ++i) {
        test::play::detail::CopyGame(*g, from);
        g->Rand.Seed(uint32_t(i) * 2654435761u + 1u);
        step(*g);
        sum += figure(*g);
    }
    return sum / runs;
}

TEST(Forecast, TheBirthsFoundByTheRulesOwnOdds) {
    struct Case {
        int32_t Mothers, Places, Housed;
    };
    // Room for all, for a few, for none; mothers too few for any child.
    const Case cases[] = {{12, 100, 20}, {12, 23, 20}, {12, 0, 25}, {30, 40, 38}, {2, 0, 0}, {3, 0, 0}};
    for (const Case& k : cases) {
        auto g = test::NewGame(4);
        test::ClearLandscape(*g);
        TCounters& c = g->S.C;
        c.Working = 0;
        c.Idle = k.Housed;
        g->S.Buildings[0] = StartRecord(ctTownCentre);
        g->S.Buildings[0].Housing = k.Places;
        g->S.BuildingCount = 1;
        g->S.Map[0][0].Type = ctTownCentre;
        const BirthOdds odds = BirthsExpected(k.Mothers, c.Population, k.Places - k.Housed);
        const int runs = 6000;
        const double born = MeanOver(
            runs, *g, [&](Game& x) { Births(x, k.Mothers); }, [](const Game& x) { return double(x.S.C.BornThisYear); });
        const double homeless = MeanOver(
            runs, *g, [&](Game& x) { Births(x, k.Mothers); },
            [](const Game& x) {
                int32_t n = 0;
                for (int32_t i = 0; i < x.S.C.Population; ++i) n += x.S.Settlers[i].Profession == prHomeless;
                return double(n);
            });
        SCOPED_TRACE(::testing::Message()
                     << k.Mothers << " mothers, " << k.Places << " places, " << k.Housed << " housed");
        EXPECT_NEAR(born, odds.Expected, 0.02 * odds.Most + 0.05);
        EXPECT_NEAR(homeless, odds.ExpectedHomeless, 0.02 * odds.Most + 0.05);
        EXPECT_EQ(odds.Most, std::max(k.Mothers - 2, 0));
        EXPECT_EQ(odds.MostHomeless, std::max(0, odds.Most - std::max(k.Places - k.Housed, 0)));
    }
    EXPECT_EQ(MothersForABirth(), 3);
    // A year whose births would fill the settler table has none.
    EXPECT_EQ(BirthsExpected(12, MaxSettlers - 1, 0).Most, 0);
    EXPECT_EQ(BirthsExpected(12, MaxSettlers - 4, 0).Most, 3);
}

TEST(Forecast, WhatTheHomelessStealByTheRulesOwnOdds) {
    auto g = test::NewGame(6);
    for (int32_t homeless : {1, 7, 40}) {
        const std::array<double, ResourceCount> expected = TheftExpected(homeless);
        for (int r = 0; r < ResourceCount; ++r) {
            const int32_t plenty = 1 << 30;
            const double taken = MeanOver(
                8000, *g,
                [&](Game& x) {
                    x.S.C.Stock(r) = plenty;
                    HomelessSteal(x, homeless);
                },
                [&](const Game& x) { return double(plenty - x.S.C.Stock(r)); });
            EXPECT_NEAR(taken, expected[r], 0.08 * expected[r] + 1.5) << homeless << " homeless, resource " << r;
        }
    }
    EXPECT_EQ(TheftExpected(0), (std::array<double, ResourceCount>{}));
}

}  // namespace
}  // namespace tv
