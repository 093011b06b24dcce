// The summary figures of the settlement, rebuilt from the records by one scan
// each, the yearly incomes, and the status panel that shows them.
#pragma once

#include "rules/game.h"

namespace tv {

// The count words of the building types from the records.
void RecountBuildings(TGameState& s);
// The trades' counts, the children and the homeless from the settlers.
void RecountProfessions(TGameState& s);
// Working, idle, children and homeless from the settlers.
void RecountPopulation(TGameState& s);
// The worked income of the building on the selected square from its workers,
// then the five yearly totals of all buildings, less the food eaten.
void RecomputeIncome(TGameState& s);
// The status panel's captions from the counters; calls RecomputeIncome first.
void RefreshStatusPanel(Game& g);

}  // namespace tv
