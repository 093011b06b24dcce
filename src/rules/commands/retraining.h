// Retraining: an idle settler shown in the census learns a new trade at a
// school, for a fixed fee paid when the choice of trade opens.
#pragma once

#include "rules/game.h"
#include "screen/controls.h"

namespace tv {

// BPereuchitClick — "Переучить (500-20-10-5-1)" in the census: takes the fee
// and shows the choice of trade, if the settler shown may learn one.
void BPereuchitClick(Game& g);
// Button3Click — the nine trade buttons of the choice (`sender` tells the
// trade): the settler shown takes it, and the choice closes.
void Button3Click(Game& g, ControlId sender);

}  // namespace tv
