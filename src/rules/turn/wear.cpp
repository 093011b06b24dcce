// Buildings age every year and fall when their service is over.
#include "rules/turn/wear.h"

#include "rules/buildings.h"

namespace tv {

void AgeBuildings(TGameState& s) {
    for (int32_t i = 0; i < s.BuildingCount; ++i) {
        TBuilding& b = s.Buildings[i];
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
