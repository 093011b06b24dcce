// Buildings come and go: the one way a building is put up and the one way it
// leaves, whoever causes it.
#pragma once

#include "rules/game.h"

namespace tv {

// Puts `record` up on the selected square as the last record, and paints the
// square (AddBuilding). Nothing is paid or recounted here.
void AddBuilding(Game& g, const TBuilding& record);

// Pulls down the building on the selected square (DestroyBuilding): its line
// in the memo, the town centre's places taken from the houses, its workers
// and the years they gave sent away, its record removed and the later ones
// moved down, the square emptied, and the figures refreshed.
void DestroyBuilding(Game& g);

}  // namespace tv
