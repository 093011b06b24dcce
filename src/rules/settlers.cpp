/*
 * Keeps settlers packed in slots 0 to Population - 1: AddSettler fills the next slot, and
 * RemoveSettler closes the gap, so indexes above k shift.
 */
#include "rules/settlers.h"

#include "rules/commands/buildingdialog.h"
#include "rules/stats.h"
#include "rules/workforce.h"

namespace tv {

std::string_view SettlerName(const TSettler& s) { return s.Male == 1 ? MaleNames[s.Name] : FemaleNames[s.Name]; }

void AddSettler(Game& g) {
    TSettler& s = g.S.Settlers[g.S.C.Population];
    if (Random(g, 2) == 0) {
        s.Name = Random(g, 36);
        s.Male = 1;
    } else {
        s.Name = Random(g, 17);
        s.Male = 0;
    }
    s.LifeSpan = Random(g, 50) + 60;
    s.Age = 0;
    s.Profession = prChild;
    s.Employed = 0;
    g.S.C.Population += 1;
}

void RemoveSettler(Game& g, int32_t k) {
    // Must come first, while slot k still holds the settler who leaves.
    ReleaseWorker(g, k);
    TGameState& st = g.S;
    const int32_t n = st.C.Population;
    // With n 5 and k 2, slots 3 and 4 move to 2 and 3, then slot 4 is cleared.
    for (int32_t i = k; i + 1 < n; ++i) st.Settlers[i] = st.Settlers[i + 1];
    st.Settlers[n - 1] = TSettler{};  // the freed slot reads as an unused record
    st.C.Population = n - 1;
    RecountPopulation(g.S);
    RecountProfessions(g.S);
    FillBuildingDialog(g);
    RefreshStatusPanel(g);
}

}  // namespace tv
