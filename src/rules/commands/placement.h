// The click on the map: carries out the pending build, demolition or
// fortification on the square under the pointer, or describes the square.
#pragma once

#include "rules/catalogue.h"
#include "rules/game.h"

namespace tv {

// imPoleClick — a click on the map: selects the square under the pointer and
// builds, pulls down or fortifies there, or tells what stands there (opening
// the building dialog on a worked building).
void imPoleClick(Game& g);

// While a building waits to be placed and the player has its marks shown,
// the map marks the squares where it may stand, and a square where it may
// not says why (the click's own refusal) before any click.
constexpr bool PlacementMarksShown(const Game& g) { return g.I.BuildPending && g.Aid.PlacementMarks; }
// Whether the waiting building may stand on (x, y), as the marks tell it:
// every square is fine while they are not shown.
PlacementVerdict MarkedVerdict(const Game& g, int x, int y);
// The squares marked: none while the marks are not shown.
SquareMarks PlacementMarks(const Game& g);

}  // namespace tv
