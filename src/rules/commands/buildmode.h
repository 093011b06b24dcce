// Choosing what to build, demolish or fortify; the choice waits for a click
// on the map (placement.h). Nothing is paid until then.
#pragma once

#include "rules/game.h"
#include "screen/controls.h"

namespace tv {

// The memo says the stocks do not reach the price (ShowNoResources).
void ShowNoResources(Game& g);

// imHoomClick — the thirteen building buttons (`sender` tells the type):
// chooses the type to build, if the stocks reach its price.
void imHoomClick(Game& g, ControlId sender);
// imPustoClick — the demolish button: the next click on the map pulls down.
void imPustoClick(Game& g);
// imUkrepitClick — the fortify button: the next click on the map fortifies,
// if the stocks reach the price.
void imUkrepitClick(Game& g);
// imOtmenaClick — the cancel button: drops the build, demolition or
// fortification waiting for the map.
void imOtmenaClick(Game& g);

}  // namespace tv
