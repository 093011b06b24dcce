// The two lines under the map name the square under the pointer and tell
// what stands there; the square is remembered as the target of the next click.
#pragma once

#include "rules/game.h"

namespace tv {

// imPoleMouseMove — the pointer over the map, at (X, Y) in its pixels: the
// square it is on and what stands there, on both hint lines.
void imPoleMouseMove(Game& g, int X, int Y);

}  // namespace tv
