// The year turn and those of its phases that are neither population steps
// (population.h) nor building wear (wear.h), in their order. Each is a
// function of its own so that it can be run and checked alone.
#pragma once

#include <array>
#include <cstdint>

#include "rules/game.h"

namespace tv {

inline constexpr int32_t GranaryCapacity = 20000;  // food one granary keeps through the winter

// The homeless steal: each of them draws Random(TheftDraw), and each draw of
// TheftHit is a theft of up to Loot less one per homeless settler, by
// resource (food, wood, stone, hides, iron).
inline constexpr std::array<int32_t, ResourceCount> Loot = {300, 200, 100, 70, 20};
inline constexpr int32_t TheftDraw = 18;
inline constexpr int32_t TheftHit = 4;

// A year that finds the food gone is a famine: every life FamineYears shorter.
inline constexpr int32_t FamineYears = 4;
constexpr bool FoodGone(const TCounters& c) { return c.Food <= 0; }

// BHodClick — "=ХОД=": runs a whole year, phase by phase, in a fixed order.
void BHodClick(Game& g);

// The memo starts empty, the figures of the last year go back to 0, Year + 1.
void StartYear(Game& g);

// Each stock receives its yearly income (food net of what the settlers eat,
// so food may fall below 0 here).
void PayIncomes(TCounters& c);

// `homeless` times a draw of Random(18); each 4 is a theft that takes a random
// multiple of the homeless count from every stock. Then no stock stays below 0.
void HomelessSteal(Game& g, int32_t homeless);
// Every stock below 0 raised to 0, as the thefts end.
void NoStockBelowZero(TCounters& c);

// One pass over the settlers: counts the possible mothers (the result) and,
// when the food is gone, takes 4 years off every life with one memo line.
int32_t FamineAndMothers(Game& g);

// The score of the year, from the stocks, the population after the births and
// the homeless counted before them.
void TakeScore(TGameState& s, int32_t homeless);

// The food the granaries keep through the winter, by the count of granaries.
int64_t GranaryRoom(const TCounters& c);
// Food beyond what the granaries hold is lost; without a granary all of it.
void SpoilBeyondGranaries(TCounters& c);

// Every view brought up to the new year: counters, incomes, census, building
// dialog and status panel.
void RefreshYearViews(Game& g);

// Nobody left: the box that says so, and a new game when it is closed.
void CheckExtinction(Game& g);

}  // namespace tv
