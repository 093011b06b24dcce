// Buildings age every year and fall when their service is over; the player
// may also pull them down. DestroyBuilding is the one way a building leaves.
#include <string>

#include "rules/catalogue.h"
#include "rules/rules.h"
#include "rules/workforce.h"

namespace tv {

namespace {

// Sends away the first `workers` employed settlers of the trade. Settlers do
// not record their building, so whoever comes first in the table goes.
void SendWorkersAway(Game& g, int32_t trade, int32_t workers) {
    int32_t released = 0;
    for (int32_t i = 0; i < g.S.C.Population; ++i) {
        TSettler& s = g.S.Settlers[i];
        if (s.Employed != 0 && s.Profession == trade) {
            s.Employed = 0;
            ++released;
        }
        if (released == workers) break;
    }
}

// Removes record k and moves every later one down, lowering the cell
// pointers with them. The freed last slot gets the values of an unused record.
void RemoveRecord(TGameState& s, int32_t k) {
    const int32_t n = s.BuildingCount;
    for (int32_t i = k; i < n; ++i) {
        const TBuilding& r = s.Buildings[i];
        s.Map[r.CellX][r.CellY].Building -= 1;
        s.Buildings[i] = i + 1 < n ? s.Buildings[i + 1] : TBuilding{};
    }
    s.BuildingCount = n - 1;
}

}  // namespace

void DestroyBuilding(Game& g) {
    TGameState& s = g.S;
    const int32_t x = s.C.SelCellX, y = s.C.SelCellY;
    TMapCell& cell = s.Map[x][y];
    const int32_t type = cell.Type;
    const int32_t k = cell.Building;

    std::string line(DestroyedPrefix);
    line.append(CellTypes[type].Destroyed);
    MemoAdd(g.Scr, std::move(line));

    if (type == ctTownCentre)
        for (int32_t i = 0; i < s.BuildingCount; ++i)
            if (s.Buildings[i].Type == ctHouse) s.Buildings[i].Housing -= TownCentreHouseBonus;

    const int32_t workers = s.Buildings[k].Workers;
    if (workers != 0) {
        const int32_t trade = BuildingTrade(type);
        if (trade >= 0) SendWorkersAway(g, trade, workers);
        GiveWorkersYears(g, type, -workers);  // their years go with them
        RecountPopulation(g);
        RecountProfessions(g);
    }

    RemoveRecord(s, k);

    cell.Type = ctEmpty;
    cell.Building = 0;
    DrawCell(g, x, y);

    RecountBuildings(g);
    RefreshStatusPanel(g);
}

void AgeBuildings(Game& g) {
    for (int32_t i = 0; i < g.S.BuildingCount; ++i) {
        TBuilding& b = g.S.Buildings[i];
        if (b.Type != ctCemetery) b.Age += 1;
    }
}

void CollapseWornOut(Game& g) {
    TGameState& s = g.S;
    int32_t i = 0;
    while (i < s.BuildingCount) {
        const TBuilding& b = s.Buildings[i];
        if (b.Age >= b.Lifetime) {
            s.C.SelCellX = b.CellX;
            s.C.SelCellY = b.CellY;
            DestroyBuilding(g);
            i = 0;  // the records behind the fallen one have moved
        } else {
            ++i;
        }
    }
}

}  // namespace tv
