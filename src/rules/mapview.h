// The map picture. The screen model records which picture each square shows;
// the window paints it. Squares are repainted only when the map changes.
#pragma once

#include "rules/game.h"

namespace tv {

// Square (x, y) shows the picture of its cell type.
void DrawCell(Game& g, int x, int y);
// Every square shows its cell type's picture.
void RedrawMap(Game& g);
// The bare grid: no square painted.
void DrawGrid(Game& g);

}  // namespace tv
