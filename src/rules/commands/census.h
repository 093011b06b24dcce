// The census: the number of settlers of each trade and, one at a time, the
// record of a single settler, with stepping, a trade filter and firing.
#pragma once

#include <cstdint>

#include "rules/game.h"
#include "screen/controls.h"

namespace tv {

// The settler the census shows and acts on (retraining too): CensusIndex
// brought back into the live settlers first (deaths in the year turn move the
// others down without touching it, and a file may hold anything), and written
// back so that what is shown and what is acted on stay the same record. -1
// when nobody lives.
int32_t LiveCensusIndex(Game& g);

// The census panel's counts and the record of the settler shown.
void FillCensusPanel(Game& g);

// BPerepisClick — "Перепись": opens the census, unless another action is under way.
void BPerepisClick(Game& g);
// BitBtn1Click — " Ok" in the census: closes it.
void BitBtn1Click(Game& g);
// Button1Click — "<<<<<<" in the census: the previous settler the filter shows.
void Button1Click(Game& g);
// Button2Click — ">>>>>>" in the census: the next settler the filter shows.
void Button2Click(Game& g);
// LPaharClick — the ten filter labels (`sender` tells which): the census
// steps through that trade only, or through everybody.
void LPaharClick(Game& g, ControlId sender);
// BUvolitClick — "Уволить" in the census: the settler shown stops working.
void BUvolitClick(Game& g);

}  // namespace tv
