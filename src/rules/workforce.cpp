/*
 * Keeps workers, incomes and given years in step when people leave work. ReleaseWorker takes back
 * the years a doctor or craftsman gave, then lowers the worker counts, and marks the settler
 * unemployed last.
 */
#include "rules/workforce.h"

#include "rules/catalogue.h"
#include "rules/stats.h"

namespace tv {

int32_t BuildingTrade(int32_t cellType) { return CellTypeOf(cellType).Trade; }

void GiveWorkersYears(Game& g, int32_t type, int32_t years) {
    if (type == ctWorkshop)
        for (int32_t i = 0; i < g.S.BuildingCount; ++i) g.S.Buildings[i].Lifetime += years;
    else if (type == ctHospital)
        for (int32_t i = 0; i < g.S.C.Population; ++i) g.S.Settlers[i].LifeSpan += years;
}

void SendWorkersAway(TGameState& s, int32_t trade, int32_t workers) {
    int32_t released = 0;
    for (int32_t i = 0; i < s.C.Population; ++i) {
        TSettler& settler = s.Settlers[i];
        if (settler.Employed != 0 && settler.Profession == trade) {
            settler.Employed = 0;
            ++released;
        }
        // Checked after each settler, so the walk stops at the one who completes the number; with
        // fewer employed in the trade, all of them go.
        if (released == workers) break;
    }
}

void ReleaseWorker(Game& g, int32_t k) {
    TSettler& s = g.S.Settlers[k];
    if (s.Employed == 0) return;
    const int32_t trade = s.Profession;
    if (trade == prDoctor) GiveWorkersYears(g, ctHospital, -YearsPerWorker);
    if (trade == prCraftsman) GiveWorkersYears(g, ctWorkshop, -YearsPerWorker);
    // TakeOneWorkerEach selects each building before the callback, which is how RecomputeIncome
    // knows which one to update. The selection stays on the last one.
    TakeOneWorkerEach(g, trade, [&g](int32_t) { RecomputeIncome(g.S); });
    s.Employed = 0;
}

}  // namespace tv
