// The click on the map: carries out the pending build, demolition or
// fortification on the square under the pointer, or describes the square.
#pragma once

#include "rules/game.h"

namespace tv {

// imPoleClick — a click on the map: selects the square under the pointer and
// builds, pulls down or fortifies there, or tells what stands there (opening
// the building dialog on a worked building).
void imPoleClick(Game& g);

}  // namespace tv
