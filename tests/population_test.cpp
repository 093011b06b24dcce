// Life and death of the settlers: the death walk, the first cemetery, the
// release of a dead or fired worker, the newborns against the housing, the
// new adults, the drift and ageing.
#include <algorithm>
#include <vector>

#include "fixture.h"
#include "invariants.h"
#include "rules/events.h"
#include "rules/game.h"
#include "rules/mapview.h"
#include "rules/settlers.h"
#include "rules/stats.h"
#include "rules/turn/population.h"

namespace tv {
namespace {

using test::NewGame;
using test::PutBuilding;

// Goes through the button's click, so the whole turn runs, drift and ageing included, not the
// death walk alone. The click would change nothing while a message box or file dialog waits.
void EndYear(Game& g) { Dispatch(g, ControlId::BHod, EventKind::Click); }

// A new game of 25 men (so nobody is born) who live long; each wears his
// index as his name, so he can be found after the others moved.
std::unique_ptr<Game> Quiet(uint32_t seed = 1) {
    auto g = NewGame(seed);
    for (int32_t i = 0; i < g->S.C.Population; ++i) {
        TSettler& s = g->S.Settlers[i];
        s.Male = 1;
        s.Name = i;
        // Far above the settlers' ages, so the one year the drift may take cannot kill anyone a
        // test did not mark.
        s.LifeSpan = 300;
    }
    return g;
}

// Settler i dies at the next death walk, whatever the drift gives him.
void DueThisYear(Game& g, int i) { g.S.Settlers[i].LifeSpan = g.S.Settlers[i].Age; }

// Keeps table order, so a comparison with AllBut checks not only who is left but also that a
// removal closed the gap without reordering the rest.
std::vector<int32_t> Names(const Game& g) {
    std::vector<int32_t> names;
    for (int32_t i = 0; i < g.S.C.Population; ++i) names.push_back(g.S.Settlers[i].Name);
    return names;
}

// Relies on Quiet having named the settlers 0 to n - 1; the default n is the population of a new
// game.
std::vector<int32_t> AllBut(std::initializer_list<int32_t> gone, int32_t n = 25) {
    std::vector<int32_t> names;
    for (int32_t i = 0; i < n; ++i)
        if (std::find(gone.begin(), gone.end(), i) == gone.end()) names.push_back(i);
    return names;
}

// Writes only the Type of each square, so it suits a map without buildings, where no square has a
// link to a record. The redraw is needed because the squares are changed directly.
void FillMapWithMountains(Game& g) {
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) g.S.Map[x][y].Type = ctMountains;
    RedrawMap(g);
}

TEST(DeathWalk, TheSettlerMovingIntoADeadOnesPlaceIsLookedAtNextYear) {
    auto g = Quiet();
    // With the flag set, the first death does not look for a cemetery square, so only the order of
    // the walk is tested.
    g->I.CemeteryExists = true;
    DueThisYear(*g, 3);
    DueThisYear(*g, 4);
    DueThisYear(*g, 24);  // the last one: no one moves into his place
    EndYear(*g);
    // When 3 dies, everyone behind him moves down one place: 4 lands on index 3, which the walk
    // has just left, and index 4 now holds 5. So 4 survives the year. Man 24 stands at index 23 by
    // then and is still reached.
    EXPECT_EQ(Names(*g), AllBut({3, 24}));
    EXPECT_EQ(g->S.C.DiedThisYear, 2);
    EXPECT_EQ(test::Text(*g, ControlId::LKill), "Умерло    2");
    EndYear(*g);
    EXPECT_EQ(Names(*g), AllBut({3, 4, 24}));
    EXPECT_EQ(g->S.C.DiedThisYear, 1);
}

TEST(DeathWalk, TheFirstDeathPutsUpTheCemeteryQuietlyLaterDeathsNothing) {
    auto g = Quiet();
    DueThisYear(*g, 3);
    DueThisYear(*g, 10);
    EndYear(*g);
    // The two are not neighbours, so neither is passed over. Finding a square lets the walk go on
    // after the first death.
    EXPECT_EQ(Names(*g), AllBut({3, 10}));
    EXPECT_TRUE(g->I.CemeteryExists);
    ASSERT_EQ(g->S.BuildingCount, 1);
    const TBuilding& cemetery = g->S.Buildings[0];
    TBuilding expected = CemeteryRecord;
    expected.CellX = g->S.C.SelCellX;
    expected.CellY = g->S.C.SelCellY;
    EXPECT_EQ(cemetery, expected) << "the selection is left on the cemetery's square";
    EXPECT_TRUE(g->Scr.Memo.empty()) << "no line reports the cemetery";
    test::ExpectMapConsistent(*g);

    // Record 5 now holds the man named 6, since everyone behind 3 moved down. Which man dies does
    // not matter here, only that a later death adds no building.
    DueThisYear(*g, 5);
    EndYear(*g);
    EXPECT_EQ(g->S.BuildingCount, 1);
    EXPECT_EQ(g->S.Buildings[0].Age, 0) << "the cemetery never ages";
}

TEST(DeathWalk, NoSquareForTheCemeteryEndsTheWalkForTheYearAndForever) {
    auto g = Quiet();
    FillMapWithMountains(*g);
    DueThisYear(*g, 3);
    DueThisYear(*g, 10);
    // The draws of the year: two for the drift, then 100 pairs looked at and
    // one more pair drawn into the selection; nobody is born (no women).
    Rng probe = g->Rand;
    for (int i = 0; i < 2 + 200; ++i) probe.Raw();
    // Declarators are evaluated from left to right, so after the 202 earlier draws x takes the
    // 203rd and y the 204th. Swapping them would swap the expected square.
    const int32_t x = probe.Raw() % MapSize, y = probe.Raw() % MapSize;

    EndYear(*g);
    EXPECT_EQ(Names(*g), AllBut({3})) << "the walk ended at the first death";
    EXPECT_EQ(g->S.C.DiedThisYear, 1);
    // The flag is set even though no cemetery stands, and this is what stops any later search.
    EXPECT_TRUE(g->I.CemeteryExists);
    EXPECT_EQ(g->S.BuildingCount, 0);
    EXPECT_EQ(g->S.C.SelCellX, x);
    EXPECT_EQ(g->S.C.SelCellY, y);
    // Equal generator states prove the count of draws as well as the square: one draw more or less
    // anywhere in the year would show here.
    EXPECT_EQ(g->Rand.State(), probe.State());

    g->S.Map[7][7].Type = ctEmpty;  // room now, but the search is not made again
    EndYear(*g);
    EXPECT_EQ(Names(*g), AllBut({3, 10}));
    EXPECT_EQ(g->S.BuildingCount, 0);
}

TEST(EmptySquare, StopsAtTheFirstEmptySquareDrawn) {
    auto g = Quiet();
    FillMapWithMountains(*g);
    // Empty the square of the fifth pair the generator will give.
    Rng probe = g->Rand;
    int32_t pairs[5][2];
    for (auto& p : pairs) {
        p[0] = probe.Raw() % MapSize;
        p[1] = probe.Raw() % MapSize;
    }
    g->S.Map[pairs[4][0]][pairs[4][1]].Type = ctEmpty;
    // An earlier pair may name the same square as the fifth, and the search then ends there. If
    // the second pair equals the fifth, used becomes 2 and four draws are expected. The loop stops
    // at 5 at the latest, where the pair meets itself.
    int used = 1;
    while (pairs[used - 1][0] != pairs[4][0] || pairs[used - 1][1] != pairs[4][1]) ++used;
    probe = g->Rand;
    for (int i = 0; i < 2 * used; ++i) probe.Raw();

    EXPECT_TRUE(FindEmptySquare(*g));
    EXPECT_EQ(g->S.C.SelCellX, pairs[4][0]);
    EXPECT_EQ(g->S.C.SelCellY, pairs[4][1]);
    EXPECT_EQ(g->Rand.State(), probe.State()) << "no draw beyond the pair that found it";
}

// A settlement with three fields, two hospitals and two workshops, some with
// workers, and one employed settler of each of three trades.
struct WorkPlaces {
    std::unique_ptr<Game> g = Quiet();
    int32_t fields[3], hospitals[2], workshops[2];
    WorkPlaces() {
        test::ClearLandscape(*g);
        g->I.CemeteryExists = true;
        // The three arrays run in parallel: entry i gives the workers, the type and the place to
        // keep the index of the building on square (2 * i, 0). Each trade has a staffed building,
        // and fields and hospitals also have an empty one.
        const int workers[7] = {2, 0, 1, 1, 0, 1, 2};
        const int32_t types[7] = {ctField, ctField, ctField, ctHospital, ctHospital, ctWorkshop, ctWorkshop};
        int32_t* slots[7] = {&fields[0], &fields[1], &fields[2], &hospitals[0], &hospitals[1], &workshops[0],
                             &workshops[1]};
        for (int i = 0; i < 7; ++i) {
            *slots[i] = PutBuilding(*g, types[i], 2 * i, 0);
            g->S.Buildings[*slots[i]].Workers = workers[i];
            RefreshStatusPanel(*g);  // the selected building's income follows its workers
        }
        // The fields count three workers but only one ploughman is employed. That is enough,
        // because a death is charged to every staffed building of the trade, not to one workplace.
        g->S.Settlers[5].Employed = 1;  // a ploughman
        g->S.Settlers[7].Profession = prDoctor;
        g->S.Settlers[7].Employed = 1;
        g->S.Settlers[8].Profession = prCraftsman;
        g->S.Settlers[8].Employed = 1;
        g->S.C.SelCellX = 9;  // an empty square
        g->S.C.SelCellY = 9;
        // The records were changed directly, so the counters must be counted again; Working
        // becomes 3, and the death tests expect 2 afterwards.
        RecountProfessions(g->S);
        RecountPopulation(g->S);
    }
    const TBuilding& B(int32_t k) const { return g->S.Buildings[k]; }
};

TEST(DeathOfAWorker, EveryBuildingOfHisTradeLosesOneByRemovalAndByTheWalk) {
    const struct {
        int32_t who;
        const char* trade;
    } cases[] = {{5, "ploughman"}, {7, "doctor"}, {8, "craftsman"}};
    for (const auto& c : cases)
        for (bool walk : {false, true}) {
            SCOPED_TRACE(std::string(c.trade) + (walk ? ", the year's walk" : ", RemoveSettler"));
            WorkPlaces w;
            Game& g = *w.g;
            // A full copy taken before the death, so that the lifetimes can be compared building
            // by building.
            const Game before = g;
            if (walk) {
                DueThisYear(g, c.who);
                // Called directly instead of through EndYear, because the drift and the other
                // steps of a year would blur the exact life spans and lifetimes expected below.
                BuryTheDead(g);
            } else {
                RemoveSettler(g, c.who);
            }
            EXPECT_EQ(Names(g), AllBut({c.who}));
            const bool ploughman = c.who == 5, doctor = c.who == 7, craftsman = c.who == 8;
            EXPECT_EQ(w.B(w.fields[0]).Workers, ploughman ? 1 : 2);
            // A building without workers stays at 0 and does not go to -1.
            EXPECT_EQ(w.B(w.fields[1]).Workers, 0);
            EXPECT_EQ(w.B(w.fields[2]).Workers, ploughman ? 0 : 1);
            // Income must be recomputed along with the workers: when the ploughman dies, this
            // field falls from 2 * 500 = 1000 to 500.
            EXPECT_EQ(w.B(w.fields[0]).Income[rsFood], 500 * w.B(w.fields[0]).Workers);
            EXPECT_EQ(w.B(w.fields[2]).Income[rsFood], 500 * w.B(w.fields[2]).Workers);
            EXPECT_EQ(w.B(w.hospitals[0]).Workers, doctor ? 0 : 1);
            EXPECT_EQ(w.B(w.hospitals[1]).Workers, 0);
            EXPECT_EQ(w.B(w.workshops[0]).Workers, craftsman ? 0 : 1);
            EXPECT_EQ(w.B(w.workshops[1]).Workers, craftsman ? 1 : 2);
            // A craftsman's death costs every building one year of Lifetime, whatever its type. It
            // is one year in all, although two workshops each lose a worker.
            for (int32_t k = 0; k < g.S.BuildingCount; ++k)
                EXPECT_EQ(g.S.Buildings[k].Lifetime, before.S.Buildings[k].Lifetime - (craftsman ? 1 : 0));
            for (int32_t i = 0; i < g.S.C.Population; ++i)
                EXPECT_EQ(g.S.Settlers[i].LifeSpan, doctor ? 299 : 300) << "settler " << g.S.Settlers[i].Name;
            // Only the ploughman's fields move the selection: to the last that lost a worker.
            EXPECT_EQ(g.S.C.SelCellX, ploughman ? w.B(w.fields[2]).CellX : 9);
            EXPECT_EQ(g.S.C.SelCellY, ploughman ? 0 : 9);
            EXPECT_EQ(g.S.C.Working, 2);
            EXPECT_TRUE(test::AllInvariants(g));
        }
}

TEST(DeathOfAWorker, DoctorsYearsTakenBackCountForTheRestOfTheWalk) {
    WorkPlaces w;
    Game& g = *w.g;
    g.S.Buildings[w.hospitals[1]].Workers = 1;
    g.S.Settlers[9].Profession = prDoctor;
    g.S.Settlers[9].Employed = 1;
    DueThisYear(g, 7);                              // a working doctor
    // The places matter, since whoever moves into a dead man's place is passed over. After 7 dies,
    // 8 is skipped and 9 is met at index 8; after 9 dies, 10 is skipped and 12 is met at index 10.
    g.S.Settlers[9].LifeSpan = g.S.Settlers[9].Age + 1;  // dies once the first doctor's year is gone
    g.S.Settlers[12].LifeSpan = g.S.Settlers[12].Age + 2;  // both doctors' years
    g.S.Settlers[2].LifeSpan = g.S.Settlers[2].Age + 1;    // looked at before the doctors died
    BuryTheDead(g);
    EXPECT_EQ(Names(g), AllBut({7, 9, 12}));
    EXPECT_EQ(g.S.Settlers[2].LifeSpan, g.S.Settlers[2].Age - 1) << "alive, but two years shorter";
    EXPECT_EQ(g.S.Settlers[0].LifeSpan, 298);
    // The first doctor's death already takes the worker from both hospitals; the second finds none
    // left and must not push the counts below 0.
    EXPECT_EQ(w.B(w.hospitals[0]).Workers, 0);
    EXPECT_EQ(w.B(w.hospitals[1]).Workers, 0);
}

TEST(Births, HousingForTheFirstNewbornTheSecondPutsUpAHut) {
    auto g = NewGame(3);
    TGameState& s = g->S;
    // Records beyond Population must look as a reset leaves them, so the six dropped settlers are
    // cleared and not merely left out of the count.
    for (int32_t i = 19; i < 25; ++i) s.Settlers[i] = TSettler{};
    s.C.Population = 19;
    RecountProfessions(g->S);
    RecountPopulation(g->S);
    // The housed are counted from Working and Idle, so all 19 must be in one of the two. Then the
    // first newborn makes 20 and fills the house, and the second is left without a place.
    ASSERT_EQ(s.C.Working + s.C.Idle, 19);
    test::ClearLandscape(*g);
    PutBuilding(*g, ctHouse, 0, 0);  // 20 places
    s.C.LifeExpectancy = 77;

    AddBirths(*g, 2);
    ASSERT_EQ(s.C.Population, 21);
    EXPECT_EQ(s.Settlers[19].Profession, prChild);
    EXPECT_EQ(s.Settlers[20].Profession, prHomeless);
    EXPECT_EQ(s.Settlers[20].Age, 0);
    ASSERT_EQ(s.BuildingCount, 2);
    // The hut's record is made from the LifeExpectancy set above, hence 77, and the hut stands on
    // the square the search left selected.
    TBuilding hut = HutRecord(77);
    hut.CellX = s.C.SelCellX;
    hut.CellY = s.C.SelCellY;
    EXPECT_EQ(s.Buildings[1], hut);
    EXPECT_EQ(s.C.HutCount, 1);
    EXPECT_EQ(s.C.BornThisYear, 2);
    test::ExpectMapConsistent(*g);
}

TEST(Births, OnAFullMapTheHomelessNewbornPutsUpNoHut) {
    auto g = NewGame(3);
    FillMapWithMountains(*g);
    AddBirths(*g, 1);  // no housing at all
    EXPECT_EQ(g->S.C.Population, 26);
    EXPECT_EQ(g->S.Settlers[25].Profession, prHomeless);
    EXPECT_EQ(g->S.BuildingCount, 0);
    EXPECT_EQ(g->S.C.HutCount, 0);
}

TEST(Births, NeverFillTheSettlerTable) {
    auto g = NewGame(3);
    while (g->S.C.Population < 9998) AddSettler(*g);
    // The cases run in order on one game. Two births at 9998 are refused as a whole, not cut down
    // to one. The last case also shows that a refused call sets BornThisYear back to 0 from the 1
    // before it.
    const struct {
        int32_t n, population, born;
    } cases[] = {{2, 9998, 0}, {-1, 9998, 0}, {0, 9998, 0}, {1, 9999, 1}, {1, 9999, 0}};
    for (const auto& c : cases) {
        AddBirths(*g, c.n);
        EXPECT_EQ(g->S.C.Population, c.population) << c.n;
        EXPECT_EQ(g->S.C.BornThisYear, c.born) << c.n;
    }
}

TEST(Births, ASettlementAtTheLimitHasNoBirthsYearAfterYear) {
    auto g = NewGame(5);
    while (g->S.C.Population < 9999) AddSettler(*g);
    for (int32_t i = 0; i < g->S.C.Population; ++i) {
        TSettler& s = g->S.Settlers[i];
        // Half are women of an age to be mothers, so it is the limit that prevents births, not a
        // lack of mothers. The long spans keep deaths from making room.
        s.Male = i % 2;
        s.Name = i % 17;
        s.Age = 30;
        s.LifeSpan = 300;
        s.Profession = prPloughman;
    }
    g->S.C.Food = 10000000;
    RecountProfessions(g->S);
    RecountPopulation(g->S);
    RefreshStatusPanel(*g);
    for (int year = 0; year < 3; ++year) {
        EndYear(*g);
        EXPECT_EQ(g->S.C.Population, 9999);
        EXPECT_EQ(g->S.C.BornThisYear, 0);
    }
}

TEST(Births, ThreeMothersGiveNoneOrOneWorkingWomenNone) {
    int none = 0, one = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        auto g = Quiet(seed);
        for (int i : {0, 1, 2}) g->S.Settlers[i].Male = 0;  // three women over 18, idle
        EndYear(*g);
        ASSERT_TRUE(g->S.C.BornThisYear == 0 || g->S.C.BornThisYear == 1) << g->S.C.BornThisYear;
        (g->S.C.BornThisYear == 0 ? none : one) += 1;

        auto w = Quiet(seed);
        for (int i : {0, 1, 2, 3, 4}) {
            w->S.Settlers[i].Male = 0;
            w->S.Settlers[i].Employed = 1;
        }
        EndYear(*w);
        EXPECT_EQ(w->S.C.BornThisYear, 0);
    }
    // The seeds are fixed, so the counts are the same on every run; a change in the order or
    // number of draws can shift them.
    EXPECT_GT(none, one) << "no birth twice as likely";
    EXPECT_GT(one, 0);
}

TEST(NewAdults, ChildrenTakeAFirstTradeAtSixteenTheHomelessStayHomeless) {
    auto g = Quiet();
    g->S.Settlers[0].Age = 15;
    g->S.Settlers[0].Profession = prChild;
    g->S.Settlers[1].Age = 15;
    g->S.Settlers[1].Profession = prHomeless;
    g->S.Settlers[2].Age = 14;
    g->S.Settlers[2].Profession = prChild;
    EndYear(*g);
    const int32_t trade = g->S.Settlers[0].Profession;
    EXPECT_GE(trade, prPloughman);
    EXPECT_LE(trade, prHunter);
    EXPECT_EQ(g->S.Settlers[0].Employed, 0);
    EXPECT_EQ(g->S.Settlers[1].Profession, prHomeless);
    EXPECT_EQ(g->S.Settlers[2].Profession, prChild);
    // The trade is drawn, so the memo is compared with whichever one came out. One line in all
    // means that the homeless settler's birthday is not reported.
    EXPECT_EQ(g->Scr.Memo, std::vector<std::string>{"У нас новый: " + std::string(ProfessionNames[trade])});
}

TEST(Drift, OneLosesAYearOneGainsOneNobodyAliveNothingTouched) {
    auto g = Quiet();
    DriftLifeSpans(*g);
    int32_t total = 0;
    for (int32_t i = 0; i < 25; ++i) total += g->S.Settlers[i].LifeSpan;
    // One year taken and one given leave the sum at 7500, even if both fall on the same man.
    EXPECT_EQ(total, 25 * 300);

    // MakeGame without a new game has no settlers, so the drift must neither touch record 0 nor
    // draw from the generator.
    auto empty = MakeGame(9);
    const uint32_t state = empty->Rand.State();
    DriftLifeSpans(*empty);
    EXPECT_EQ(empty->S.Settlers[0], TSettler{});
    EXPECT_EQ(empty->Rand.State(), state);
}

TEST(Ageing, LifeExpectancyIsTheMidpointOfTheLongestAndShortestSpan) {
    const struct {
        std::vector<int32_t> spans;
        int32_t expected;
    } cases[] = {{{75, 60, 101}, 80}, {{70}, 70}, {{-30, -10}, 0}, {{}, 0}};
    for (const auto& c : cases) {
        auto g = MakeGame(1);
        for (int32_t span : c.spans) {
            AddSettler(*g);
            g->S.Settlers[g->S.C.Population - 1].LifeSpan = span;
        }
        AgeSettlers(g->S);
        EXPECT_EQ(g->S.C.LifeExpectancy, c.expected) << c.spans.size() << " settlers";
        for (int32_t i = 0; i < g->S.C.Population; ++i) EXPECT_EQ(g->S.Settlers[i].Age, 1);
    }
}

}  // namespace
}  // namespace tv
