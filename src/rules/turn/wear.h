// The wear of the buildings in the year turn.
#pragma once

#include "rules/game.h"

namespace tv {

// Every building one year older (Age + 1), but the cemetery.
void AgeBuildings(TGameState& s);

// Pulls down, in record order, every building whose Age has reached its
// Lifetime; the scan starts over after each, since the records behind it move.
void CollapseWornOut(Game& g);

}  // namespace tv
