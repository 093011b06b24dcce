// The advisor ("Вид" → "Советник"): what the coming years bring, said before
// it happens, in the game's own terms. Its figures come from the rules
// themselves (the forecast runs the year turn's phases dry, the placement
// rule says where a building may stand); it writes nothing and draws no
// random number, so asking it leaves the game, its generator and every
// later save exactly as they were. Both front ends show what it returns.
#pragma once

#include "rules/game.h"
#include "screen/advice.h"

namespace tv {

// The advisor's lines, most urgent first, and the first steps of a new game.
Advice Advise(const Game& g);

// A game is in play (from a new or opened game on; the panels wait for one before).
bool GameInPlay(const Game& g);

}  // namespace tv
