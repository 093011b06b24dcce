// The wear of the buildings in the year turn.
#pragma once

#include <cstdint>
#include <functional>

#include "rules/game.h"

namespace tv {

// Every building one year older (Age + 1), but the cemetery.
void AgeBuildings(TGameState& s);

// The first record whose Age has reached its Lifetime, or -1 when none has:
// the building the collapse scan pulls down next.
int32_t FirstWornOut(const TGameState& s);

// Pulls down, in record order, every building whose Age has reached its
// Lifetime; the scan starts over after each, since the records behind it
// move (and a fallen workshop takes its craftsmen's years from the rest).
// `fallen`, when given, hears of each building just before it goes.
void CollapseWornOut(Game& g, const std::function<void(const TBuilding&)>& fallen = {});

}  // namespace tv
