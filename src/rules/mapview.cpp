/*
 * Copies cell types from the game state into the screen's grid; each DrawCell raises MapRevision,
 * so RedrawMap raises it once per square.
 */
#include "rules/mapview.h"

namespace tv {

void DrawGrid(Game& g) {
    for (auto& column : g.Scr.Cell) column.fill(BareGrid);
    ++g.Scr.MapRevision;
}

void DrawCell(Game& g, int x, int y) {
    g.Scr.Cell[x][y] = static_cast<int8_t>(g.S.Map[x][y].Type);
    ++g.Scr.MapRevision;
}

void RedrawMap(Game& g) {
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) DrawCell(g, x, y);
}

}  // namespace tv
