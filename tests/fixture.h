// A small shared fixture for the rule tests: a fresh game as the player gets
// it from "Новая", and a few helpers to shape it and to act as the player.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rules/buildings.h"
#include "rules/catalogue.h"
#include "rules/commands/newgame.h"
#include "rules/events.h"
#include "rules/game.h"
#include "rules/mapview.h"
#include "rules/settlers.h"
#include "rules/stats.h"

namespace tv::test {

// A session right after start-up and "Новая", with a fixed seed.
inline std::unique_ptr<Game> NewGame(uint32_t seed = 1) {
    auto g = MakeGame(seed);
    MNewClick(*g);
    return g;
}

// Removes the random landscape (the map then holds no terrain and no
// buildings) and repaints, so a test can lay out exactly the squares it needs.
inline void ClearLandscape(Game& g) {
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y)
            if (!IsBuildingType(g.S.Map[x][y].Type)) g.S.Map[x][y].Type = ctEmpty;
    RedrawMap(g);
}

inline void PutTerrain(Game& g, int x, int y, TCellType t) {
    g.S.Map[x][y].Type = t;
    g.S.Map[x][y].Building = 0;
    DrawCell(g, x, y);
}

// Puts a building of `type` with its catalogue record on the empty square
// (x, y), selects that square and refreshes the panels; nothing is paid.
// Returns the record's index.
inline int32_t PutBuilding(Game& g, int32_t type, int x, int y) {
    g.S.C.SelCellX = x;
    g.S.C.SelCellY = y;
    const int32_t k = g.S.BuildingCount;
    AddBuilding(g, type == ctCemetery ? CemeteryRecord
                   : type == ctHut    ? HutRecord(g.S.C.LifeExpectancy)
                                      : StartRecord(type));
    RecountBuildings(g.S);
    RefreshStatusPanel(g);
    return k;
}

inline void SetStocks(Game& g, const Amounts& a) {
    for (int r = 0; r < ResourceCount; ++r) g.S.C.Stock(r) = a[r];
    RefreshStatusPanel(g);
}

// Appends n idle adults (age 30, life span 80) of `profession` and recounts.
// Returns the index of the first.
inline int32_t AddSettlers(Game& g, int32_t profession, int n) {
    const int32_t first = g.S.C.Population;
    for (int i = 0; i < n; ++i) {
        AddSettler(g);
        TSettler& s = g.S.Settlers[g.S.C.Population - 1];
        s.Age = 30;
        s.LifeSpan = 80;
        s.Profession = profession;
    }
    RecountProfessions(g.S);
    RecountPopulation(g.S);
    RefreshStatusPanel(g);
    return first;
}

// The player's hand, through the window's own event bindings: the pointer
// over the middle of square (x, y), a click there, a click on a control.
// Like the window, these do nothing on a control that is hidden or disabled.
inline void HoverSquare(Game& g, int x, int y) {
    Dispatch(g, ControlId::imPole, EventKind::MouseMove, x * CellPitch + 1 + 15, y * CellPitch + 1 + 15);
}
inline void ClickSquare(Game& g, int x, int y) {
    HoverSquare(g, x, y);
    Dispatch(g, ControlId::imPole, EventKind::Click);
}
inline void Press(Game& g, ControlId c) { Dispatch(g, c, EventKind::Click); }

inline std::string Text(const Game& g, ControlId c) { return g.Scr[c].Text; }
inline const std::vector<std::string>& Memo(const Game& g) { return g.Scr.Memo; }

// Every record stands on a square that points back at it, every building
// square points at a record standing there, and the picture of every square
// shows its type.
inline void ExpectMapConsistent(const Game& g) {
    const TGameState& s = g.S;
    for (int32_t k = 0; k < s.BuildingCount; ++k) {
        const TBuilding& b = s.Buildings[k];
        ASSERT_TRUE(b.CellX >= 0 && b.CellX < MapSize && b.CellY >= 0 && b.CellY < MapSize) << k;
        EXPECT_EQ(s.Map[b.CellX][b.CellY].Type, b.Type) << "record " << k;
        EXPECT_EQ(s.Map[b.CellX][b.CellY].Building, k) << "record " << k;
    }
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) {
            const TMapCell& cell = s.Map[x][y];
            if (IsBuildingType(cell.Type)) {
                ASSERT_TRUE(cell.Building >= 0 && cell.Building < s.BuildingCount) << x << "," << y;
                EXPECT_EQ(s.Buildings[cell.Building].CellX, x);
                EXPECT_EQ(s.Buildings[cell.Building].CellY, y);
            } else {
                EXPECT_EQ(cell.Building, 0) << x << "," << y;
            }
            EXPECT_EQ(g.Scr.Cell[x][y], cell.Type) << "picture of " << x << "," << y;
        }
}

}  // namespace tv::test
