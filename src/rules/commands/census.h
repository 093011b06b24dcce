// The census's hold on the settler it shows, shared with retraining.
#pragma once

#include <cstdint>

#include "rules/game.h"

namespace tv {

// The settler the census shows and acts on: CensusIndex brought back into the
// live settlers first (deaths in the year turn move the others down without
// touching it, and a file may hold anything), and written back so that what
// is shown and what is acted on stay the same record. -1 when nobody lives.
int32_t LiveCensusIndex(Game& g);

}  // namespace tv
