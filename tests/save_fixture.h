// Helpers for the saved-game tests: a settlement with a bit of everything,
// and whole-game comparisons.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "compare.h"
#include "rules/game.h"

namespace tv::test {

// Fills `s` with a settlement the game could hold: every counter word its own
// value, terrain, buildings of every type standing on their squares and linked
// both ways, settlers of both sexes and every profession. Every field differs
// from its neighbours, so a field written in the wrong place shows.
inline void Grow(TGameState& s, int32_t buildings = 30, int32_t population = 57) {
    std::array<int32_t, CounterWords> w{};
    for (int i = 0; i < CounterWords; ++i) w[i] = (i % 3 == 0 ? -1 : 1) * (1000 * i + 17);
    s.C = CountersFromWords(w);
    s.C.HoverCellX = 13;
    s.C.HoverCellY = 2;
    s.C.SelCellX = 4;
    s.C.SelCellY = 9;
    s.C.CensusIndex = 41;
    s.C.Population = population;
    s.C.ReservedCounter = 0x7EADBEEF;
    s.C.Year = 0x01020304;

    for (auto& column : s.Map)
        for (auto& cell : column) cell.Type = ctEmpty, cell.Building = 0;
    s.Map[0][0].Type = ctMountains;
    s.Map[0][1].Type = ctMountains;
    s.Map[1][0].Type = ctForest;
    s.Map[14][14].Type = ctLake;

    s.BuildingCount = buildings;
    for (int32_t k = 0; k < buildings; ++k) {
        TBuilding& b = s.Buildings[k];
        // Skip the terrain: squares in reading order from the third column.
        const int square = 2 * MapSize + k;
        b.Type = ctCemetery + k % (ctTownCentre - ctCemetery + 1);
        b.CellX = square / MapSize;
        b.CellY = square % MapSize;
        b.Housing = 3 * k + 1;
        b.Lifetime = 100 + k;
        b.Age = k;
        b.MaxWorkers = 200 + k;
        b.Workers = k / 2;
        b.Income = {500 * k, -k, 1000 + k, 7 * k, -(1 << 30) + k};
        s.Map[b.CellX][b.CellY].Type = b.Type;
        s.Map[b.CellX][b.CellY].Building = k;
    }

    for (int32_t k = 0; k < population; ++k) {
        TSettler& p = s.Settlers[k];
        p.Male = static_cast<uint8_t>(k % 2);
        p.Name = k % (p.Male ? 36 : 17);
        p.LifeSpan = 60 + k;
        p.Age = 16 + k;
        p.Profession = k % ProfessionCount;
        p.Employed = k % 3 == 0;
    }
}

// The saved part, field by field, records beyond the counts included.
inline void ExpectSameState(const TGameState& a, const TGameState& b, bool withGeometry = true) {
    EXPECT_TRUE(SameState(a, b, withGeometry));
}

inline void ExpectSameInteraction(const TInteraction& a, const TInteraction& b) {
    EXPECT_EQ(a.PendingType, b.PendingType);
    EXPECT_EQ(a.PendingCost, b.PendingCost);
    EXPECT_EQ(a.NewBuilding, b.NewBuilding);
    EXPECT_EQ(a.BuildPending, b.BuildPending);
    EXPECT_EQ(a.DemolishPending, b.DemolishPending);
    EXPECT_EQ(a.FortifyPending, b.FortifyPending);
    EXPECT_EQ(a.BuildingDialogOpen, b.BuildingDialogOpen);
    EXPECT_EQ(a.CensusOpen, b.CensusOpen);
    EXPECT_EQ(a.CemeteryExists, b.CemeteryExists);
    EXPECT_EQ(a.CensusFilter, b.CensusFilter);
    EXPECT_EQ(a.CensusShowAll, b.CensusShowAll);
}

// Everything the player sees, but the message boxes.
inline void ExpectSameScreen(const Screen& a, const Screen& b) {
    for (int i = 0; i < ControlCount; ++i) {
        const ControlState &p = a.Ctl[i], &q = b.Ctl[i];
        EXPECT_EQ(p.Text, q.Text) << "control " << i;
        EXPECT_EQ(p.Visible, q.Visible) << "control " << i;
        EXPECT_EQ(p.Enabled, q.Enabled) << "control " << i;
        EXPECT_EQ(p.Color, q.Color) << "control " << i;
    }
    EXPECT_EQ(a.Memo, b.Memo);
    EXPECT_EQ(a.MemoRevision, b.MemoRevision);
    EXPECT_EQ(a.Cell, b.Cell);
    EXPECT_EQ(a.MapRevision, b.MapRevision);
    EXPECT_EQ(a.SunFrame, b.SunFrame);
    EXPECT_EQ(a.File, b.File);
    EXPECT_EQ(a.CloseRequested, b.CloseRequested);
}

// The whole session unchanged: state, interaction, screen and generator.
inline void ExpectSameGame(const Game& a, const Game& b) {
    ExpectSameState(a.S, b.S);
    ExpectSameInteraction(a.I, b.I);
    ExpectSameScreen(a.Scr, b.Scr);
    EXPECT_EQ(a.Rand.State(), b.Rand.State());
}

}  // namespace tv::test
