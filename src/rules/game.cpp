/*
 * Creates a session and empties its game: MakeGame readies the screen before the set-up that takes
 * the seed, and ResetGameState clears the state in place, leaving screen, generator, chronicle and
 * history alone.
 */
#include "rules/game.h"

#include "rules/commands/window.h"

namespace tv {

std::unique_ptr<Game> MakeGame(uint32_t seed) {
    auto g = std::make_unique<Game>();
    InitScreen(g->Scr);
    FormCreate(*g, seed);
    return g;
}

int32_t Random(Game& g, int32_t n) {
    // Covers negative n too, and keeps the remainder below from dividing by zero.
    if (n <= 0) return 0;
    return g.Rand.Raw() % n;
}

void ResetGameState(Game& g) {
    TCounters& c = g.S.C;
    // Saved first, because the next line overwrites the whole counter struct.
    const int32_t hx = c.HoverCellX, hy = c.HoverCellY;
    c = TCounters{};
    c.HoverCellX = hx;
    c.HoverCellY = hy;
    c.SelCellX = 1;
    c.SelCellY = 1;
    for (auto& column : g.S.Map)
        for (auto& cell : column) {
            cell.Type = ctEmpty;
            cell.Building = 0;
        }
    for (auto& b : g.S.Buildings) b = TBuilding{};
    g.S.BuildingCount = 0;
    for (auto& s : g.S.Settlers) s = TSettler{};
    TInteraction& in = g.I;
    // Fields are cleared singly, since a fresh TInteraction would also lose the census filters.
    in.PendingType = 0;
    in.PendingCost = {};
    in.BuildPending = in.DemolishPending = in.FortifyPending = false;
    in.BuildingDialogOpen = in.CensusOpen = false;
    in.CemeteryExists = false;
}

}  // namespace tv
