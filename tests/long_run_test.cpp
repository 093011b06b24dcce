// Long seeded games played by a simple scripted player who builds, hires,
// fires and retrains through the controls as a person would, with the
// invariants of the state checked after every action and every year.
#include <algorithm>
#include <random>

#include "fixture.h"
#include "invariants.h"
#include "rules/commands/window.h"
#include "rules/events.h"
#include "rules/reign.h"
#include "rules/workforce.h"

namespace tv {
namespace {

// The player keeps a reference to the game, so the Game must outlive it. Its own choices are drawn
// from r_, and its progress through the wishes is kept in next_ from year to year.
class ScriptedPlayer {
public:
    ScriptedPlayer(Game& g, uint32_t seed) : g_(g), r_(seed) {}

    // One year: build what is most needed, hire, now and then fire or
    // retrain, end the year.
    void PlayYear() {
        // A reference, so each test below sees the counters as the previous build left them. The
        // sum of places is taken once, before this year's building.
        const TCounters& c = g_.S.C;
        int32_t places = 0;
        for (int32_t k = 0; k < g_.S.BuildingCount; ++k) places += g_.S.Buildings[k].Housing;
        int built = 0;
        if (c.FoodIncome < 1500 && Build(ctField)) ++built;
        // Keeps ten places spare: with 25 idle settlers and no children, a house is tried while
        // there are fewer than 35 places.
        if (places < c.Working + c.Idle + c.Children + 10 && Build(ctHouse)) ++built;
        // One granary per 20000 of food expected: for a sum of 37500, one granary is too few and
        // two are enough.
        if (c.Food + c.FoodIncome > c.BuildingCount(ctGranary) * 20000 && Build(ctGranary)) ++built;
        // Wishes only fill what the needs above left of three buildings a year.
        for (size_t i = 0; i < kWishes.size() && built < 3; ++i) {
            const size_t wish = (next_ + i) % kWishes.size();
            if (Build(kWishes[wish])) {
                ++built;
                next_ = wish + 1;
            }
        }
        // Hiring follows building, so that this year's new buildings can get workers before the
        // year ends.
        HireEverywhere();
        // Fires in years 3, 10, 17 and retrains in years 1, 4, 7, 10, so year 10 does both. The
        // year must be read before BHod is clicked.
        if (c.Year % 7 == 3) FireSomebody();
        if (c.Year % 3 == 1) RetrainSomebody();
        Click(ControlId::BHod);
        while (!g_.Scr.Messages.empty()) MessageClosed(g_);  // the window closes the box
        if (g_.Scr.Reign) ReignClosed(g_, "");                // and the summary of a reign that died out
    }

    int Actions() const { return actions_; }

private:
    // Houses and granaries are absent because PlayYear builds them by its own thresholds. A field
    // can come from either place.
    static constexpr std::array<TCellType, 11> kWishes = {
        ctSawmill, ctQuarry, ctFishery, ctLodge, ctSchool, ctWorkshop,
        ctMine, ctWorkersSettlement, ctTownCentre, ctHospital, ctField,
    };

    void Click(ControlId c, int x = 0, int y = 0) {
        Dispatch(g_, c, EventKind::Click, x, y);
        Check();
    }
    void Move(ControlId c, int x, int y) { Dispatch(g_, c, EventKind::MouseMove, x, y); }

    // The assertion returns from Check alone, and the script plays on. The test loop stops the run
    // by asking for a fatal failure after PlayYear.
    void Check() {
        ++actions_;
        ASSERT_TRUE(test::AllInvariants(g_)) << "year " << g_.S.C.Year << ", action " << actions_;
    }

    // Turns a map square into a pixel 16 past its start, so the click falls inside the square and
    // not on its border. The move itself is not checked; the click after it is.
    void ClickSquare(int x, int y) {
        const int px = x * CellPitch + 16, py = y * CellPitch + 16;
        Move(ControlId::imPole, px, py);
        Click(ControlId::imPole, px, py);
    }

    // Picks at random among the squares the placement rule allows, then builds through the
    // controls, so a disagreement between the two shows up in the building count. False means
    // nothing was clicked.
    bool Build(TCellType type) {
        if (!Affordable(g_.S.C, CellTypes[type].Cost)) return false;
        std::vector<std::pair<int, int>> squares;
        for (int x = 0; x < MapSize; ++x)
            for (int y = 0; y < MapSize; ++y)
                if (g_.S.Map[x][y].Type == ctEmpty && TestPlacementRule(g_.S, type, x, y).Allowed)
                    squares.emplace_back(x, y);
        // Without this exit, size() - 1 would wrap around for an empty list and the draw would
        // index past its end.
        if (squares.empty()) return false;
        const auto [x, y] = squares[std::uniform_int_distribution<size_t>(0, squares.size() - 1)(r_)];
        const int32_t before = g_.S.BuildingCount;
        Click(CellTypes[type].Button);
        ClickSquare(x, y);
        EXPECT_EQ(g_.S.BuildingCount, before + 1) << CellTypeNames[type] << " at " << x << "," << y;
        return true;
    }

    void HireEverywhere() {
        for (int32_t k = 0; k < g_.S.BuildingCount; ++k) {
            // A copy, good for the type, position and limit. The worker count changes with each
            // press and is read again from the game below.
            const TBuilding b = g_.S.Buildings[k];
            if (BuildingTrade(b.Type) < 0 || b.Workers >= b.MaxWorkers || g_.S.C.Idle < 1) continue;
            ClickSquare(b.CellX, b.CellY);
            if (!g_.I.BuildingDialogOpen) continue;
            for (int press = 0; press < 8; ++press) {
                const int32_t workers = g_.S.Buildings[k].Workers;
                Click(ControlId::BPlus);
                // A press that hires nobody ends the work on this building, even before the
                // eighth.
                if (g_.S.Buildings[k].Workers == workers) break;
            }
            Click(ControlId::BOk);
        }
    }

    // Opens the census and steps to the first settler `wanted` accepts, if any.
    template <class Wanted>
    bool CensusOn(Wanted&& wanted) {
        Click(ControlId::BPerepis);
        if (!g_.I.CensusOpen) return false;
        // On success the census stays on the accepted settler, and the caller's next click applies
        // to him. The limit of 400 steps ends the search even if the index never settles.
        for (int step = 0; step < 400; ++step) {
            if (wanted(g_.S.Settlers[g_.S.C.CensusIndex])) return true;
            const int32_t at = g_.S.C.CensusIndex;
            Click(ControlId::Button2);
            // An index that Button2 leaves unchanged means there is nobody further to step to.
            if (g_.S.C.CensusIndex == at) break;
        }
        return false;
    }

    void FireSomebody() {
        if (CensusOn([](const TSettler& s) { return s.Employed != 0; })) Click(ControlId::BUvolit);
        Click(ControlId::BitBtn1);
    }

    void RetrainSomebody() {
        const bool found = CensusOn([](const TSettler& s) { return s.Employed == 0 && IsTrade(s.Profession); });
        if (found) {
            Click(ControlId::BPereuchit);
            // The trade buttons are clicked only if the panel has really opened.
            if (g_.Scr[ControlId::Panel9].Visible) {
                // Ploughmen while food runs short, else a trade new adults never take by themselves.
                static constexpr ControlId kRare[] = {ControlId::Button7, ControlId::Button8, ControlId::Button9,
                                                      ControlId::Button10, ControlId::Button11};
                Click(g_.S.C.FoodIncome < 0 ? ControlId::Button3
                                            : kRare[std::uniform_int_distribution<int>(0, 4)(r_)]);
            }
        }
        Click(ControlId::BitBtn1);
    }

    Game& g_;
    std::mt19937 r_;
    // Where the next search of kWishes starts. It can equal the size of the list, and the
    // remainder taken in PlayYear brings it back to 0.
    size_t next_ = 0;
    int actions_ = 0;
};

TEST(LongRun, ScriptedGamesKeepEveryInvariantYearAfterYear) {
    for (uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto g = MakeGame(seed);
        Dispatch(*g, ControlId::MNew, EventKind::Click);
        ScriptedPlayer player(*g, seed);
        int32_t most = 0, deaths = 0, births = 0, buildingsMost = 0;
        for (int year = 0; year < 250; ++year) {
            player.PlayYear();
            // Leaves the whole test, so later seeds are not played after a broken invariant.
            if (::testing::Test::HasFatalFailure()) return;
            // Checked again here because closing messages and the reign summary bypasses Click and
            // its check.
            ASSERT_TRUE(test::AllInvariants(*g)) << "after year " << g->S.C.Year;
            ASSERT_TRUE(test::AfterYearTurn(*g)) << "after year " << g->S.C.Year;
            ASSERT_LT(g->S.C.Population, MaxSettlers);
            most = std::max(most, g->S.C.Population);
            buildingsMost = std::max(buildingsMost, g->S.BuildingCount);
            deaths += g->S.C.DiedThisYear;
            births += g->S.C.BornThisYear;
        }
        // These floors show that the games were eventful, since invariants that hold in a
        // settlement where little happens would prove little.
        EXPECT_GT(most, 100) << "the settlement grew";
        EXPECT_GT(buildingsMost, 20);
        EXPECT_GT(deaths, 50);
        EXPECT_GT(births, 100);
        RecordProperty("most_settlers_seed_" + std::to_string(seed), most);
    }
}

}  // namespace
}  // namespace tv
