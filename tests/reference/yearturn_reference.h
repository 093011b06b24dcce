// The year turn written out the slow, plain way, to hold the game's own turn
// against: every step in its order, each death removed on its own with the
// whole compaction, the release of his work building by building, the
// recounts and the refresh of every view, the birth and hut rules, the refresh
// at the end with the census filled twice. Only the operations of the other
// units (building wear, placement, recounts, incomes, the dialogs' captions,
// the census panel) are the game's own.
//
// Two points where the game deliberately departs from the plain reading are
// kept here too, so that the comparison holds: a settlement without anybody
// has a life expectancy of 0, not the midpoint of the empty search, and the
// census shows a live settler (its panel is filled by the game's own code).
#pragma once

#include <array>
#include <string>

#include "rules/catalogue.h"
#include "rules/rules.h"

namespace tv::reference {

// The building type each trade whose workers make an income works in.
inline int32_t IncomeBuildingOf(int32_t trade) {
    switch (trade) {
        case prPloughman: return ctField;
        case prWoodcutter: return ctSawmill;
        case prStonecutter: return ctQuarry;
        case prHunter: return ctLodge;
        case prMiner: return ctMine;
        case prWorker: return ctWorkersSettlement;
        case prFisherman: return ctFishery;
        default: return -1;
    }
}

inline void ReleaseWorker(Game& g, int32_t k) {
    TGameState& s = g.S;
    const TSettler& p = s.Settlers[k];
    if (p.Profession == prDoctor && p.Employed) {
        for (int32_t i = 0; i < s.C.Population; ++i) s.Settlers[i].LifeSpan -= 1;
        for (int32_t b = 0; b < s.BuildingCount; ++b)
            if (s.Buildings[b].Type == ctHospital && s.Buildings[b].Workers > 0) s.Buildings[b].Workers -= 1;
    }
    if (p.Profession == prCraftsman && p.Employed) {
        for (int32_t b = 0; b < s.BuildingCount; ++b) s.Buildings[b].Lifetime -= 1;
        for (int32_t b = 0; b < s.BuildingCount; ++b)
            if (s.Buildings[b].Type == ctWorkshop && s.Buildings[b].Workers > 0) s.Buildings[b].Workers -= 1;
    }
    const int32_t type = IncomeBuildingOf(p.Profession);
    if (p.Employed && type >= 0) {
        for (int32_t b = 0; b < s.BuildingCount; ++b) {
            TBuilding& building = s.Buildings[b];
            if (building.Type != type || building.Workers <= 0) continue;
            building.Workers -= 1;
            s.C.SelCellX = building.CellX;
            s.C.SelCellY = building.CellY;
            RecomputeIncome(g);
        }
    }
}

inline void RemoveSettler(Game& g, int32_t k) {
    reference::ReleaseWorker(g, k);
    TGameState& s = g.S;
    for (int32_t i = k; i <= s.C.Population - 1; ++i) s.Settlers[i] = s.Settlers[i + 1];
    s.C.Population -= 1;
    RecountPopulation(g);
    RecountProfessions(g);
    FillBuildingDialog(g);
    RefreshStatusPanel(g);
}

// Up to 100 pairs drawn into the selection until an empty square; when none
// is, one more pair. True when one was found.
inline bool SearchSquare(Game& g) {
    TCounters& c = g.S.C;
    for (int tries = 1; tries <= 100; ++tries) {
        c.SelCellX = Random(g, 15);
        c.SelCellY = Random(g, 15);
        if (g.S.Map[c.SelCellX][c.SelCellY].Type == ctEmpty) return true;
    }
    c.SelCellX = Random(g, 15);
    c.SelCellY = Random(g, 15);
    return false;
}

inline void AddBirths(Game& g, int32_t n) {
    TGameState& s = g.S;
    int32_t places = 0;
    for (int32_t b = 0; b < s.BuildingCount; ++b) places += s.Buildings[b].Housing;
    int32_t occupied = s.C.Working + s.C.Idle;
    for (int32_t i = 1; i <= n; ++i) {
        AddSettler(g);
        occupied += 1;
        if (occupied > places) {
            s.Settlers[s.C.Population - 1].Profession = prHomeless;
            TBuilding hut;
            hut.Type = ctHut;
            hut.Housing = 0;
            hut.Lifetime = s.C.LifeExpectancy;
            hut.Age = 0;
            if (SearchSquare(g)) {
                hut.CellX = s.C.SelCellX;
                hut.CellY = s.C.SelCellY;
                hut.MaxWorkers = 0;
                hut.Workers = 0;
                hut.Income = {0, 0, 0, 0, 0};
                AddBuilding(g, hut);
                s.C.HutCount += 1;
            }
        }
    }
    s.C.BornThisYear = n < 0 ? 0 : n;
}

// The deaths of the year with the first cemetery.
inline void DeathWalk(Game& g) {
    TGameState& s = g.S;
    TCounters& c = s.C;
    for (int32_t k = 0; k < c.Population; ++k) {
        if (s.Settlers[k].Age >= s.Settlers[k].LifeSpan) {
            reference::RemoveSettler(g, k);
            c.DiedThisYear += 1;
            if (!g.I.CemeteryExists) {
                g.I.CemeteryExists = true;
                TBuilding cemetery;
                cemetery.Type = ctCemetery;
                cemetery.Housing = 0;
                cemetery.Lifetime = 10000;
                cemetery.Age = 0;
                if (SearchSquare(g)) {
                    cemetery.CellX = c.SelCellX;
                    cemetery.CellY = c.SelCellY;
                    cemetery.MaxWorkers = 0;
                    cemetery.Workers = 0;
                    cemetery.Income = {0, 0, 0, 0, 0};
                    AddBuilding(g, cemetery);
                } else {
                    break;
                }
            }
        }
    }
}

inline void YearTurn(Game& g) {
    TGameState& s = g.S;
    TCounters& c = s.C;
    // 1-3
    MemoClear(g.Scr);
    c.BornThisYear = 0;
    c.DiedThisYear = 0;
    c.LifeExpectancy = 0;
    c.Year += 1;
    // 4
    c.Food += c.FoodIncome;
    c.Wood += c.WoodIncome;
    c.Stone += c.StoneIncome;
    c.Hides += c.HidesIncome;
    c.Iron += c.IronIncome;
    // 5-6
    AgeBuildings(g);
    CollapseWornOut(g);
    // 7: with nobody alive both draws are 0 and touch the unused record 0 by -1 and +1
    const int32_t a = Random(g, c.Population);
    s.Settlers[a].LifeSpan -= 1;
    const int32_t b = Random(g, c.Population);
    s.Settlers[b].LifeSpan += 1;
    // 8
    int32_t largest = 0, smallest = 10000;
    for (int32_t i = 0; i < c.Population; ++i) {
        s.Settlers[i].Age += 1;
        if (s.Settlers[i].LifeSpan > largest) largest = s.Settlers[i].LifeSpan;
        if (s.Settlers[i].LifeSpan < smallest) smallest = s.Settlers[i].LifeSpan;
    }
    c.LifeExpectancy = (largest + smallest) / 2;
    if (c.LifeExpectancy <= 0 || c.Population == 0) c.LifeExpectancy = 0;
    // 9
    DeathWalk(g);
    // 10
    for (int32_t i = 0; i < c.Population; ++i) {
        TSettler& p = s.Settlers[i];
        if (p.Age == 16 && p.Profession != prHomeless) {
            p.Profession = prPloughman + Random(g, 4);
            MemoAdd(g.Scr, "У нас новый: " + std::string(ProfessionNames[p.Profession]));
        }
    }
    // 11
    RecountProfessions(g);
    // 12
    const int32_t h = c.Homeless;
    for (int32_t i = 1; i <= h; ++i) {
        if (Random(g, 18) == 4) {
            c.Food -= Random(g, 300) * h;
            c.Wood -= Random(g, 200) * h;
            c.Stone -= Random(g, 100) * h;
            c.Hides -= Random(g, 70) * h;
            c.Iron -= Random(g, 20) * h;
        }
    }
    if (c.Food < 0) c.Food = 0;
    if (c.Wood < 0) c.Wood = 0;
    if (c.Stone < 0) c.Stone = 0;
    if (c.Hides < 0) c.Hides = 0;
    if (c.Iron < 0) c.Iron = 0;
    // 13
    bool famineTold = false;
    int32_t mothers = 0;
    for (int32_t i = 0; i < c.Population; ++i) {
        TSettler& p = s.Settlers[i];
        if (p.Male == 0 && p.Age > 18 && p.Employed == 0) mothers += 1;
        if (c.Food <= 0) {
            p.LifeSpan -= 4;
            if (!famineTold) {
                MemoAdd(g.Scr, "В тервании ГОЛОД!");
                famineTold = true;
            }
        }
    }
    // 14
    const int32_t n = Random(g, mothers) - 1;
    if (c.Population + n < 10000) reference::AddBirths(g, n);
    // 15
    c.Score = c.Food / 100 + c.Population * 4 - h * 15 + c.Wood / 50 + c.Stone / 50 + c.Hides / 30 + c.Iron / 15;
    // 16
    const int32_t granaries = c.BuildingCount(ctGranary);
    if (c.Food > granaries * 20000) c.Food = granaries * 20000;
    // 17
    RecountPopulation(g);
    RecomputeIncome(g);
    FillCensusPanel(g);
    FillCensusPanel(g);
    FillBuildingDialog(g);
    RefreshStatusPanel(g);
    // 18
    if (c.Population <= 0) g.Scr.Messages.push_back({"Ваша тервания ВЫМЕРЛА! :(", AfterMessage::NewGame});
}

}  // namespace tv::reference
