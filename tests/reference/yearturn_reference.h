// The year turn written out the slow, plain way, to hold the game's own turn
// against: every step in its order, each death removed on its own with the
// whole compaction, the release of his work building by building, the
// recounts and the refresh of every view, the birth and hut rules, the refresh
// at the end with the census filled twice. The building wear (ageing, the
// collapse scan, the removal of a building with its workers, its given years
// and its record), the income of the selected building with the food the
// settlers eat, and the status panel are written out here too, with their
// figures as literals, so that a fault in the game's own versions shows.
// Only the recounts, the placement of a record, the painting of a square and
// the captions of the building dialog and the census are the game's own.
//
// Two points where the game deliberately departs from the plain reading are
// kept here too, so that the comparison holds: a settlement without anybody
// has a life expectancy of 0, not the midpoint of the empty search, and the
// census shows a live settler (its panel is filled by the game's own code).
#pragma once

#include <string>

#include "rules/buildings.h"
#include "rules/commands/buildingdialog.h"
#include "rules/commands/census.h"
#include "rules/game.h"
#include "rules/mapview.h"
#include "rules/settlers.h"
#include "rules/stats.h"

namespace tv::reference {

// The trade that works in each building type, or -1.
inline int32_t TradeOf(int32_t type) {
    switch (type) {
        case ctField: return prPloughman;
        case ctSawmill: return prWoodcutter;
        case ctQuarry: return prStonecutter;
        case ctLodge: return prHunter;
        case ctWorkshop: return prCraftsman;
        case ctHospital: return prDoctor;
        case ctMine: return prMiner;
        case ctWorkersSettlement: return prWorker;
        case ctFishery: return prFisherman;
        default: return -1;
    }
}

// The income of the building on the selected square from its workers, then
// the five totals less the food eaten: 100 by a housed adult, 120 by a
// homeless settler, 50 by a child.
inline void RecomputeIncome(Game& g) {
    TGameState& s = g.S;
    TCounters& c = s.C;
    const TMapCell& cell = s.Map[c.SelCellX][c.SelCellY];
    if (cell.Type >= ctField && cell.Type <= ctFishery) {
        TBuilding& b = s.Buildings[cell.Building];
        const int32_t w = b.Workers;
        switch (cell.Type) {
            case ctField: b.Income[rsFood] = 500 * w; break;
            case ctSawmill: b.Income[rsWood] = 20 * w; break;
            case ctQuarry: b.Income[rsStone] = 15 * w; break;
            case ctLodge: b.Income[rsHides] = 10 * w; break;
            case ctMine: b.Income[rsIron] = 5 * w; break;
            case ctWorkersSettlement:
                b.Income[rsStone] = 10 * w;
                b.Income[rsIron] = 7 * w;
                break;
            case ctFishery: b.Income[rsFood] = 400 * w; break;
            default: break;
        }
    }
    c.FoodIncome = c.WoodIncome = c.StoneIncome = c.HidesIncome = c.IronIncome = 0;
    for (int32_t k = 0; k < s.BuildingCount; ++k) {
        const TBuilding& b = s.Buildings[k];
        c.FoodIncome += b.Income[rsFood];
        c.WoodIncome += b.Income[rsWood];
        c.StoneIncome += b.Income[rsStone];
        c.HidesIncome += b.Income[rsHides];
        c.IronIncome += b.Income[rsIron];
    }
    c.FoodIncome -= (c.Population - c.Homeless - c.Children) * 100 + c.Homeless * 120 + c.Children * 50;
}

inline void RefreshStatusPanel(Game& g) {
    reference::RecomputeIncome(g);
    const TCounters& c = g.S.C;
    Screen& scr = g.Scr;
    const auto n = [](int32_t v) { return std::to_string(v); };
    const auto stock = [&](int32_t have, int32_t income) { return n(have) + "+[" + n(income) + "]"; };
    SetText(scr, ControlId::LGod, "ГОД: " + n(c.Year));
    SetText(scr, ControlId::LFood, stock(c.Food, c.FoodIncome));
    SetText(scr, ControlId::LDerevo, stock(c.Wood, c.WoodIncome));
    SetText(scr, ControlId::LKamen, stock(c.Stone, c.StoneIncome));
    SetText(scr, ControlId::LSchkura, stock(c.Hides, c.HidesIncome));
    SetText(scr, ControlId::LJelezo, stock(c.Iron, c.IronIncome));
    SetText(scr, ControlId::LChel, "Численность тервании    " + n(c.Population));
    SetText(scr, ControlId::LRab, "Работающих    " + n(c.Working));
    SetText(scr, ControlId::LSvob, "Свободных    " + n(c.Idle));
    SetText(scr, ControlId::LKinder, "Детей    " + n(c.Children));
    SetText(scr, ControlId::LBomj, "БОМЖей    " + n(c.Homeless));
    SetText(scr, ControlId::LRodilos, "Родилось    " + n(c.BornThisYear));
    SetText(scr, ControlId::LKill, "Умерло    " + n(c.DiedThisYear));
    SetText(scr, ControlId::LLife, "Ср.прод.жизни    " + n(c.LifeExpectancy) + " лет");
    const ControlId counts[] = {ControlId::LHoom,       ControlId::LPole,        ControlId::LZakroma,
                                ControlId::LLesopilka,  ControlId::LKamenolomny, ControlId::LStorojka,
                                ControlId::LMasterskay, ControlId::LSchkola,     ControlId::LBolnica,
                                ControlId::LSchahta,    ControlId::LRabpos};
    for (int i = 0; i < 11; ++i) SetText(scr, counts[i], n(c.BuildingCounts[i]));
    SetText(scr, ControlId::LRybackay, n(c.FisheryCount));
    SetText(scr, ControlId::LSchet, "Счет: " + n(c.Score));
}

inline std::string DestroyedText(int32_t type) {
    switch (type) {
        case ctHut: return "ЛАЧУГА. Это хорошо! :)";
        case ctHouse: return "ДОМ.";
        case ctField: return "ПОЛЕ.";
        case ctGranary: return "ЗАКРОМА.";
        case ctSawmill: return "ЛЕСОПИЛКА.";
        case ctQuarry: return "КАМЕНОЛОМНЯ.";
        case ctLodge: return "СТОРОЖКА.";
        case ctWorkshop: return "МАСТЕРСКАЯ.";
        case ctSchool: return "ШКОЛА.";
        case ctHospital: return "БОЛЬНИЦА.";
        case ctMine: return "ШАХТА.";
        case ctWorkersSettlement: return "РАБОЧИЙ ПОСЕЛОК.";
        case ctFishery: return "РЫБАЦКАЯ.";
        case ctTownCentre: return "ГОРОДСКОЙ ЦЕНТР.";
        default: return "";
    }
}

// The building on the selected square goes: its line, the town centre's
// places taken back from every house, its workers sent away (the first
// employed of the trade, wherever they worked) with the years they gave, its
// record removed with every later one moved down and its cell pointer
// lowered, the square emptied.
inline void DestroyBuilding(Game& g) {
    TGameState& s = g.S;
    TCounters& c = s.C;
    const int32_t x = c.SelCellX, y = c.SelCellY;
    const int32_t type = s.Map[x][y].Type;
    const int32_t k = s.Map[x][y].Building;
    MemoAdd(g.Scr, "Разрушена постройка: " + DestroyedText(type));
    if (type == ctTownCentre)
        for (int32_t i = 0; i < s.BuildingCount; ++i)
            if (s.Buildings[i].Type == ctHouse) s.Buildings[i].Housing -= 10;
    const int32_t workers = s.Buildings[k].Workers;
    if (workers != 0) {
        const int32_t trade = TradeOf(type);
        int32_t sent = 0;
        for (int32_t i = 0; i < c.Population; ++i) {
            TSettler& p = s.Settlers[i];
            if (p.Employed != 0 && p.Profession == trade) {
                p.Employed = 0;
                sent += 1;
            }
            if (sent == workers) break;
        }
        if (type == ctWorkshop)
            for (int32_t i = 0; i < s.BuildingCount; ++i) s.Buildings[i].Lifetime -= workers;
        if (type == ctHospital)
            for (int32_t i = 0; i < c.Population; ++i) s.Settlers[i].LifeSpan -= workers;
        RecountPopulation(g.S);
        RecountProfessions(g.S);
    }
    for (int32_t i = k; i <= s.BuildingCount - 1; ++i) {
        s.Map[s.Buildings[i].CellX][s.Buildings[i].CellY].Building -= 1;
        // the record after the last is an unused one, beyond the table when it is full
        s.Buildings[i] = i + 1 < s.BuildingCount ? s.Buildings[i + 1] : TBuilding{};
    }
    s.BuildingCount -= 1;
    s.Map[x][y].Type = ctEmpty;
    s.Map[x][y].Building = 0;
    DrawCell(g, x, y);
    RecountBuildings(g.S);
    reference::RefreshStatusPanel(g);
}

inline void AgeBuildings(Game& g) {
    for (int32_t i = 0; i < g.S.BuildingCount; ++i)
        if (g.S.Buildings[i].Type != ctCemetery) g.S.Buildings[i].Age += 1;
}

// From the first record on; after each fall the scan starts again.
inline void CollapseWornOut(Game& g) {
    TGameState& s = g.S;
    for (bool fell = true; fell;) {
        fell = false;
        for (int32_t i = 0; i < s.BuildingCount; ++i) {
            if (s.Buildings[i].Age >= s.Buildings[i].Lifetime) {
                s.C.SelCellX = s.Buildings[i].CellX;
                s.C.SelCellY = s.Buildings[i].CellY;
                reference::DestroyBuilding(g);
                fell = true;
                break;
            }
        }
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
    // the other trades make an income, which follows each building's workers
    if (p.Employed && p.Profession != prDoctor && p.Profession != prCraftsman) {
        for (int32_t b = 0; b < s.BuildingCount; ++b) {
            TBuilding& building = s.Buildings[b];
            if (TradeOf(building.Type) != p.Profession || building.Workers <= 0) continue;
            building.Workers -= 1;
            s.C.SelCellX = building.CellX;
            s.C.SelCellY = building.CellY;
            reference::RecomputeIncome(g);
        }
    }
}

inline void RemoveSettler(Game& g, int32_t k) {
    reference::ReleaseWorker(g, k);
    TGameState& s = g.S;
    for (int32_t i = k; i <= s.C.Population - 1; ++i) s.Settlers[i] = s.Settlers[i + 1];
    s.C.Population -= 1;
    RecountPopulation(g.S);
    RecountProfessions(g.S);
    FillBuildingDialog(g);
    reference::RefreshStatusPanel(g);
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
    reference::AgeBuildings(g);
    reference::CollapseWornOut(g);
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
    RecountProfessions(g.S);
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
    RecountPopulation(g.S);
    reference::RecomputeIncome(g);
    FillCensusPanel(g);
    FillCensusPanel(g);
    FillBuildingDialog(g);
    reference::RefreshStatusPanel(g);
    // 18
    if (c.Population <= 0) g.Scr.Messages.push_back({"Ваша тервания ВЫМЕРЛА! :(", AfterMessage::NewGame});
}

}  // namespace tv::reference
