// The building dialog: the figures of one worker building and the hiring and
// firing of its workers, one at a time.
#pragma once

#include "rules/game.h"

namespace tv {

// The dialog's figures from the building on the selected square.
void FillBuildingDialog(Game& g);

// BPlusClick — ">>>>>>" in the building dialog: hires an idle settler of the
// building's trade.
void BPlusClick(Game& g);
// BMinusClick — "<<<<<<" in the building dialog: fires one of its workers.
void BMinusClick(Game& g);
// BOkClick — " Ok" in the building dialog: closes it.
void BOkClick(Game& g);

}  // namespace tv
