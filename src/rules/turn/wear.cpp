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

int32_t FirstWornOut(const TGameState& s) {
    // Reaching the lifetime is enough: a building aged 30 with a Lifetime of 30 is worn out.
    for (int32_t i = 0; i < s.BuildingCount; ++i)
        if (s.Buildings[i].Age >= s.Buildings[i].Lifetime) return i;
    return -1;
}

void CollapseWornOut(Game& g, const std::function<void(const TBuilding&)>& fallen) {
    TGameState& s = g.S;
    // DestroyBuilding finds its building through the selection, so that is set first. `b` refers
    // into the table and is not read after the call, when the records may have moved.
    for (int32_t k = FirstWornOut(s); k >= 0; k = FirstWornOut(s)) {
        const TBuilding& b = s.Buildings[k];
        if (fallen) fallen(b);
        s.C.SelCellX = b.CellX;
        s.C.SelCellY = b.CellY;
        DestroyBuilding(g);
    }
}

}  // namespace tv
