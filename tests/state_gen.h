// Random game states of every size for tests and benchmarks: a landscape,
// up to 225 buildings of a realistic mix with their workers, up to 9999
// settlers of all ages, trades and life spans, stocks from famine to plenty,
// and the awkward corners of a year turn on request (a full map, no cemetery
// yet, housing used up, homeless, a census index past the end).
//
// A state is made from its own seed with std::mt19937 (the game's generator is
// not touched until the end, where it is seeded with `GameSeed`), so the same
// shape and seed always give the same state.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "rules/buildings.h"
#include "rules/catalogue.h"
#include "rules/commands/newgame.h"
#include "rules/mapview.h"
#include "rules/stats.h"
#include "rules/workforce.h"

namespace tv::test {

struct StateShape {
    int32_t Settlers = 200;        // live settlers, at most 9999
    int32_t Buildings = 30;        // buildings besides the cemetery, at most 225 minus the terrain
    bool FullMap = false;          // every square taken: no terrain, 225 buildings, no room to build
    bool Cemetery = true;          // a cemetery stands (else none yet, or a search that failed)
    bool CemeteryFlagWithout = false;  // no cemetery, but the flag says the search already ran
    bool Famine = false;           // the food runs out this year
    bool HousingUsedUp = false;    // the places to live are about used up by the adults
    int32_t HomelessShare = 5;     // per cent of settlers who are homeless
    int32_t DeathShare = 10;       // per cent of settlers whose age has about reached their span
    int32_t WornOutShare = 12;     // per cent of buildings that fall this year
    int32_t StaleIncomeShare = 8;  // per cent of buildings whose income still waits for its recomputation
    bool SelectStale = false;      // the selection left on a building whose income is stale, if any
    bool CensusPastEnd = false;    // CensusIndex beyond the living
    uint32_t GameSeed = 1;         // the game's own generator after the state is made
};

namespace gen {

inline int32_t Uniform(std::mt19937& r, int32_t lo, int32_t hi) {  // lo..hi inclusive
    return std::uniform_int_distribution<int32_t>(lo, hi)(r);
}
inline bool Chance(std::mt19937& r, int32_t percent) { return Uniform(r, 0, 99) < percent; }

// The mix of player buildings in a grown settlement, by weight.
inline constexpr std::array<std::pair<TCellType, int>, 13> BuildingMix = {{
    {ctHouse, 30}, {ctField, 16}, {ctGranary, 6}, {ctSawmill, 8}, {ctQuarry, 7}, {ctLodge, 6},
    {ctWorkshop, 4}, {ctSchool, 3}, {ctHospital, 4}, {ctMine, 5}, {ctWorkersSettlement, 5},
    {ctFishery, 6}, {ctHut, 8},
}};

inline TCellType DrawBuildingType(std::mt19937& r) {
    int total = 0;
    for (const auto& m : BuildingMix) total += m.second;
    int pick = Uniform(r, 0, total - 1);
    for (const auto& m : BuildingMix) {
        if (pick < m.second) return m.first;
        pick -= m.second;
    }
    return ctHouse;
}

inline void Place(Game& g, const TBuilding& record, int x, int y) {
    g.S.C.SelCellX = x;
    g.S.C.SelCellY = y;
    AddBuilding(g, record);
}

}  // namespace gen

// Fills `g` (a session after start-up) with a random game of the given shape.
inline void MakeRandomState(Game& g, uint32_t seed, const StateShape& shape) {
    using namespace gen;
    std::mt19937 r(seed);
    MNewClick(g);  // the panels of a running game
    ResetGameState(g);
    TGameState& s = g.S;
    TCounters& c = s.C;

    // Squares in a random order: terrain first, then the buildings.
    std::vector<std::pair<int, int>> squares;
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) squares.emplace_back(x, y);
    std::shuffle(squares.begin(), squares.end(), r);
    size_t next = 0;
    if (!shape.FullMap) {
        const int terrain = Uniform(r, 6, 24);
        for (int i = 0; i < terrain && next < squares.size(); ++i, ++next) {
            const auto [x, y] = squares[next];
            s.Map[x][y].Type = Uniform(r, ctMountains, ctLake);
        }
    }
    const int32_t lifeExpectancy = Uniform(r, 40, 95);
    c.LifeExpectancy = lifeExpectancy;

    const int32_t free = int32_t(squares.size() - next);
    int32_t buildings = shape.FullMap ? free : std::min(shape.Buildings, free - 1);
    if (shape.Cemetery && buildings > 0) {
        const auto [x, y] = squares[next++];
        Place(g, CemeteryRecord, x, y);
        --buildings;
    }
    if (buildings > 0 && Chance(r, 30)) {
        const auto [x, y] = squares[next++];
        TBuilding centre = StartRecord(ctTownCentre);
        centre.Age = Uniform(r, 0, centre.Lifetime - 1);
        Place(g, centre, x, y);
        --buildings;
    }
    const bool townCentre = s.BuildingCount > 0 && s.Buildings[s.BuildingCount - 1].Type == ctTownCentre;
    for (int32_t i = 0; i < buildings; ++i) {
        const auto [x, y] = squares[next++];
        const TCellType type = DrawBuildingType(r);
        TBuilding b = type == ctHut ? HutRecord(Uniform(r, 30, 100)) : StartRecord(type);
        if (type == ctHouse && townCentre) b.Housing += TownCentreHouseBonus;
        // Most stand well within their years; some are worn out this very year.
        b.Age = Chance(r, shape.WornOutShare) ? std::max(0, b.Lifetime - 1) : Uniform(r, 0, std::max(0, b.Lifetime - 2));
        if (b.MaxWorkers > 0) b.Workers = Chance(r, 75) ? Uniform(r, 1, b.MaxWorkers) : 0;
        Place(g, b, x, y);
    }
    g.I.CemeteryExists = shape.CemeteryFlagWithout;
    for (int32_t k = 0; k < s.BuildingCount; ++k)
        if (s.Buildings[k].Type == ctCemetery) g.I.CemeteryExists = true;

    // The workers each trade has in the buildings; the employed settlers of a
    // trade are about that many (a death costs every building of his trade a
    // worker, so the two drift apart in a real game too).
    std::array<int32_t, ProfessionCount> employ{};
    int32_t places = 0;
    for (int32_t k = 0; k < s.BuildingCount; ++k) {
        const TBuilding& b = s.Buildings[k];
        places += b.Housing;
        const int32_t trade = BuildingTrade(b.Type);
        if (trade >= 0) employ[trade] += b.Workers;
    }

    const int32_t population = std::clamp(shape.Settlers, 0, MaxSettlers - 1);
    for (int32_t i = 0; i < population; ++i) {
        TSettler& p = s.Settlers[i];
        p.Male = Chance(r, 50) ? 1 : 0;
        p.Name = Uniform(r, 0, p.Male ? 35 : 16);
        const int kind = Uniform(r, 0, 99);
        if (kind < 25) {
            p.Age = Chance(r, 15) ? 15 : Uniform(r, 0, 15);  // some turn 16 this year
            p.Profession = prChild;
        } else {
            p.Age = Uniform(r, 16, 90);
            p.Profession = Uniform(r, prPloughman, prFisherman);
        }
        if (Chance(r, shape.HomelessShare)) p.Profession = prHomeless;
        if (Chance(r, 1)) p.Profession = prDependent;
        p.LifeSpan = Chance(r, shape.DeathShare) ? p.Age + Uniform(r, -3, 1) : p.Age + Uniform(r, 2, 60);
        if (IsTrade(p.Profession) && employ[p.Profession] > 0 && Chance(r, 85)) {
            p.Employed = 1;
            employ[p.Profession] -= 1;
        }
    }
    c.Population = population;

    // Housing about used up: the places are cut down to the adults at work
    // or idle, give or take a few, by taking places off the houses.
    if (shape.HousingUsedUp) {
        int32_t adults = 0;
        for (int32_t i = 0; i < population; ++i)
            if (s.Settlers[i].Employed || s.Settlers[i].Profession > prHomeless) ++adults;
        int32_t excess = places - (adults + Uniform(r, -3, 3));
        for (int32_t k = 0; k < s.BuildingCount && excess > 0; ++k) {
            TBuilding& b = s.Buildings[k];
            const int32_t cut = std::min(b.Housing, excess);
            b.Housing -= cut;
            excess -= cut;
        }
    }

    // Incomes in step with the workers, as every change leaves them, except
    // for a few buildings whose first recomputation is still to come.
    std::vector<int32_t> stale;
    for (int32_t k = 0; k < s.BuildingCount; ++k) {
        if (Chance(r, shape.StaleIncomeShare)) {
            const TBuilding& b = s.Buildings[k];
            const int32_t trade = BuildingTrade(b.Type);
            const bool yields = trade >= 0 && trade != prDoctor && trade != prCraftsman;
            if (yields && (b.Workers > 0 || b.Type == ctFishery)) stale.push_back(k);  // a recomputation shows
            continue;
        }
        c.SelCellX = s.Buildings[k].CellX;
        c.SelCellY = s.Buildings[k].CellY;
        RecomputeIncome(g.S);
    }

    c.Year = Uniform(r, 0, 300);
    c.Score = Uniform(r, 0, 5000);
    c.Food = shape.Famine ? Uniform(r, 0, 2000) : Uniform(r, 0, 200000);
    c.Wood = Uniform(r, 0, 20000);
    c.Stone = Uniform(r, 0, 20000);
    c.Hides = Uniform(r, 0, 5000);
    c.Iron = Uniform(r, 0, 3000);
    c.SelCellX = Uniform(r, 0, MapSize - 1);
    c.SelCellY = Uniform(r, 0, MapSize - 1);
    if (s.BuildingCount > 0 && Chance(r, 60)) {  // mostly the building the player looked at last
        const TBuilding& b = s.Buildings[Uniform(r, 0, s.BuildingCount - 1)];
        c.SelCellX = b.CellX;
        c.SelCellY = b.CellY;
    }
    c.HoverCellX = Uniform(r, 0, MapSize - 1);
    c.HoverCellY = Uniform(r, 0, MapSize - 1);
    c.CensusIndex = shape.CensusPastEnd ? population + Uniform(r, 0, 40) : Uniform(r, 0, std::max(0, population - 1));
    RecountBuildings(g.S);
    RecountProfessions(g.S);
    RecountPopulation(g.S);
    RefreshStatusPanel(g);
    if (shape.Famine) {  // not enough left after the year's income and what the settlers eat
        c.Food = std::max(0, -c.FoodIncome - Uniform(r, 0, 500));
        RefreshStatusPanel(g);
    }
    // Every refresh brings the selected building's income in line; moving the
    // selection afterwards gives a state no event leaves, which the year turn
    // must still handle exactly as written.
    if (shape.SelectStale && !stale.empty()) {
        const TBuilding& b = s.Buildings[stale[Uniform(r, 0, int32_t(stale.size()) - 1)]];
        c.SelCellX = b.CellX;
        c.SelCellY = b.CellY;
    }
    RedrawMap(g);
    MemoClear(g.Scr);
    g.Rand.Seed(shape.GameSeed);
}

// A fresh session holding a random state.
inline std::unique_ptr<Game> RandomGame(uint32_t seed, const StateShape& shape) {
    auto g = MakeGame(shape.GameSeed);
    MakeRandomState(*g, seed, shape);
    return g;
}

}  // namespace tv::test
