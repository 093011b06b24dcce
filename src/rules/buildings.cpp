// Buildings come and go: AddBuilding is the one way a building is put up
// (by the player or by the year turn), DestroyBuilding the one way it leaves
// (worn out, or pulled down by the player).
#include "rules/buildings.h"

#include "rules/catalogue.h"
#include "rules/mapview.h"
#include "rules/stats.h"
#include "rules/workforce.h"

namespace tv {

namespace {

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

void AddBuilding(Game& g, const TBuilding& record) {
    TGameState& s = g.S;
    const int32_t x = s.C.SelCellX, y = s.C.SelCellY;
    const int32_t k = s.BuildingCount;
    TBuilding& b = s.Buildings[k];
    b = record;
    b.CellX = x;
    b.CellY = y;
    s.Map[x][y].Type = b.Type;
    s.Map[x][y].Building = k;
    DrawCell(g, x, y);
    s.BuildingCount = k + 1;
}

void DestroyBuilding(Game& g) {
    TGameState& s = g.S;
    const int32_t x = s.C.SelCellX, y = s.C.SelCellY;
    TMapCell& cell = s.Map[x][y];
    const int32_t type = cell.Type;
    const int32_t k = cell.Building;

    MemoAdd(g.Scr, Phrase(DestroyedLine, CellTypes[type].Destroyed));

    if (type == ctTownCentre)
        for (int32_t i = 0; i < s.BuildingCount; ++i)
            if (s.Buildings[i].Type == ctHouse) s.Buildings[i].Housing -= TownCentreHouseBonus;

    const int32_t workers = s.Buildings[k].Workers;
    if (workers != 0) {
        const int32_t trade = BuildingTrade(type);
        if (trade >= 0) SendWorkersAway(s, trade, workers);
        GiveWorkersYears(g, type, -workers * YearsPerWorker);  // their years go with them
        RecountPopulation(g.S);
        RecountProfessions(g.S);
    }

    RemoveRecord(s, k);

    cell.Type = ctEmpty;
    cell.Building = 0;
    DrawCell(g, x, y);

    RecountBuildings(g.S);
    RefreshStatusPanel(g);
}

}  // namespace tv
