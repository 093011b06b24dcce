#include "rules/turn/population.h"

#include <bitset>
#include <string>

#include "rules/buildings.h"
#include "rules/catalogue.h"
#include "rules/settlers.h"
#include "rules/stats.h"
#include "rules/workforce.h"

namespace tv {

namespace {

constexpr int32_t SquareTries = 100;       // draws before the search for a square gives up
constexpr int32_t FirstTrades = 4;         // ploughman, woodcutter, stonecutter, hunter
constexpr int32_t NoLongestSpan = 0;       // where the search for the longest LifeSpan starts
constexpr int32_t NoShortestSpan = 10000;  // and for the shortest

// A draw takes the generator's state x to a * x + c (mod 2^32), and so does
// any run of draws, with an a and a c of its own. The run of draws a search
// makes when every one of them misses is worked out once from a single draw.
struct Draws {
    uint32_t Mul = 1, Add = 0;
};

Draws MissedSearch() {
    Rng zero(0), one(1);
    zero.Raw();
    one.Raw();
    const Draws draw{one.State() - zero.State(), zero.State()};
    Draws run;
    for (int32_t i = 0; i < 2 * SquareTries; ++i) run = {draw.Mul * run.Mul, draw.Mul * run.Add + draw.Add};
    return run;
}

// FindEmptySquare, told whether the map has an empty square at all. On a map
// without one every draw misses, so the generator skips the 100 pairs at once
// and only the last pair is drawn into the selection: the generator and the
// selection end exactly where drawing them one by one leaves them. Births on
// a built-over map search once per homeless newborn.
bool SearchSquare(Game& g, bool anyEmpty) {
    TCounters& c = g.S.C;
    if (anyEmpty) {
        for (int32_t tries = 0; tries < SquareTries; ++tries) {
            c.SelCellX = Random(g, MapSize);
            c.SelCellY = Random(g, MapSize);
            if (g.S.Map[c.SelCellX][c.SelCellY].Type == ctEmpty) return true;
        }
    } else {
        static const Draws missed = MissedSearch();
        g.Rand.Seed(missed.Mul * g.Rand.State() + missed.Add);
    }
    c.SelCellX = Random(g, MapSize);
    c.SelCellY = Random(g, MapSize);
    return false;
}

bool PutUpCemetery(Game& g) {
    if (!FindEmptySquare(g)) return false;
    AddBuilding(g, CemeteryRecord);
    return true;
}

bool PutUpHut(Game& g, bool anyEmpty) {
    if (!SearchSquare(g, anyEmpty)) return false;
    AddBuilding(g, HutRecord(g.S.C.LifeExpectancy));
    g.S.C.HutCount += 1;  // the one counter kept by hand: the year turn recounts buildings nowhere
    return true;
}

}  // namespace

int32_t EmptySquares(const TGameState& s) {
    int32_t empty = 0;
    for (const auto& column : s.Map)
        for (const TMapCell& cell : column) empty += cell.Type == ctEmpty;
    return empty;
}

bool FindEmptySquare(Game& g) { return SearchSquare(g, EmptySquares(g.S) > 0); }

void DriftLifeSpans(Game& g) {
    const int32_t population = g.S.C.Population;
    if (population <= 0) return;
    g.S.Settlers[Random(g, population)].LifeSpan -= 1;
    g.S.Settlers[Random(g, population)].LifeSpan += 1;
}

void AgeSettlers(TGameState& st) {
    TCounters& c = st.C;
    int32_t longest = NoLongestSpan, shortest = NoShortestSpan;
    for (int32_t i = 0; i < c.Population; ++i) {
        TSettler& s = st.Settlers[i];
        s.Age += 1;
        if (s.LifeSpan > longest) longest = s.LifeSpan;
        if (s.LifeSpan < shortest) shortest = s.LifeSpan;
    }
    const int32_t midpoint = (longest + shortest) / 2;
    c.LifeExpectancy = c.Population > 0 && midpoint > 0 ? midpoint : 0;
}

// Removing the dead one at a time moves everybody behind each of them down and
// recounts everything, once per death. Here the walk looks at every position
// once and keeps what the one-at-a-time removal would observe:
// - a settler who moves into a dead one's place is looked at only next year,
//   so after a death the next record is skipped;
// - a working doctor's death takes a year of life from everybody alive; the
//   years taken so far are kept as one figure, which every later comparison
//   respects and which the survivors lose at the end;
// - the buildings (at most 225) lose their workers death by death, and the
//   selection moves as it would; the income of each building that lost a
//   worker is recomputed once, from its final number of workers, which is
//   what recomputing it after every loss leaves;
// - the recounts after every death are made once, after the last; the
//   captions that the removal refreshes after every death are all written
//   again at the end of the year, so they are left to that refresh. What the
//   refresh after a death does to the state is the income of the selected
//   building: the building selected when the first death came is recomputed
//   if that death left the selection there.
void BuryTheDead(Game& g) {
    TGameState& st = g.S;
    TCounters& c = st.C;
    const int32_t population = c.Population;
    const int32_t startSelX = c.SelCellX, startSelY = c.SelCellY;

    std::bitset<MaxBuildings> lostWorker;
    bool startSelRecomputed = false;  // the first removal's refresh found the selection unmoved
    int32_t yearsTakenBack = 0;       // from everybody, by doctors who died at work
    int32_t deaths = 0;
    int32_t kept = 0;
    bool skipNext = false;
    int32_t i = 0;
    for (; i < population; ++i) {
        TSettler& s = st.Settlers[i];
        const bool looked = !skipNext;
        skipNext = false;
        if (looked && s.Age >= s.LifeSpan - yearsTakenBack) {
            bool moved = false;
            if (s.Employed != 0) {
                if (s.Profession == prDoctor) yearsTakenBack += YearsPerWorker;
                if (s.Profession == prCraftsman) GiveWorkersYears(g, ctWorkshop, -YearsPerWorker);
                TakeOneWorkerEach(g, s.Profession, [&](int32_t b) {
                    lostWorker.set(static_cast<size_t>(b));
                    moved = true;
                });
            }
            if (deaths == 0 && !moved) startSelRecomputed = true;
            deaths += 1;
            skipNext = true;
            if (!g.I.CemeteryExists) {
                g.I.CemeteryExists = true;
                if (!PutUpCemetery(g)) {
                    ++i;  // no square for it: the rest wait for next year
                    break;
                }
            }
            continue;
        }
        if (kept != i) st.Settlers[kept] = s;
        ++kept;
    }
    for (; i < population; ++i) st.Settlers[kept++] = st.Settlers[i];
    for (int32_t j = kept; j < population; ++j) st.Settlers[j] = TSettler{};
    if (yearsTakenBack != 0)
        for (int32_t j = 0; j < kept; ++j) st.Settlers[j].LifeSpan -= yearsTakenBack;
    c.Population = kept;
    c.DiedThisYear += deaths;
    if (deaths == 0) return;

    RecountPopulation(g.S);
    RecountProfessions(g.S);
    const int32_t lastSelX = c.SelCellX, lastSelY = c.SelCellY;
    if (startSelRecomputed) {
        c.SelCellX = startSelX;
        c.SelCellY = startSelY;
        RecomputeIncome(g.S);
    }
    for (int32_t b = 0; b < st.BuildingCount; ++b) {
        if (!lostWorker.test(static_cast<size_t>(b))) continue;
        c.SelCellX = st.Buildings[b].CellX;
        c.SelCellY = st.Buildings[b].CellY;
        RecomputeIncome(g.S);
    }
    c.SelCellX = lastSelX;
    c.SelCellY = lastSelY;
}

void NewAdults(Game& g) {
    for (int32_t i = 0; i < g.S.C.Population; ++i) {
        TSettler& s = g.S.Settlers[i];
        if (s.Age != AdultAge || s.Profession == prHomeless) continue;
        s.Profession = prPloughman + Random(g, FirstTrades);
        MemoAdd(g.Scr, Phrase(N_("У нас новый: {0}"), ProfessionNames[s.Profession]));
    }
}

void Births(Game& g, int32_t mothers) { AddBirths(g, Random(g, mothers) - 1); }

int32_t HousingPlaces(const TGameState& s) {
    int32_t places = 0;
    for (int32_t i = 0; i < s.BuildingCount; ++i) places += s.Buildings[i].Housing;
    return places;
}

void AddBirths(Game& g, int32_t n) {
    TCounters& c = g.S.C;
    // A year whose births would fill the settler table has no births at all.
    if (static_cast<int64_t>(c.Population) + n >= MaxSettlers) {
        c.BornThisYear = 0;
        return;
    }
    const int32_t places = HousingPlaces(g.S);
    int32_t housed = c.Working + c.Idle;
    int32_t empty = -1;  // squares left for huts, counted at the first homeless newborn
    for (int32_t k = 0; k < n; ++k) {
        AddSettler(g);
        housed += 1;
        if (housed > places) {
            g.S.Settlers[c.Population - 1].Profession = prHomeless;
            if (empty < 0) empty = EmptySquares(g.S);
            if (PutUpHut(g, empty > 0)) empty -= 1;
        }
    }
    c.BornThisYear = n > 0 ? n : 0;
}

}  // namespace tv
