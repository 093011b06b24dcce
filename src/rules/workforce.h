// Shared bookkeeping of the workforce, used wherever workers come and go.
#pragma once

#include <cstdint>

#include "rules/game.h"

namespace tv {

// What `years` workers at a building of `type` give everybody while they
// work: a craftsman (workshop) adds a year to every building's Lifetime, a
// doctor (hospital) a year to every settler's LifeSpan. Pass a negative
// number when workers leave. Other types give nothing.
void GiveWorkersYears(Game& g, int32_t type, int32_t years);

}  // namespace tv
