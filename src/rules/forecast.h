// What the next year turns will do: the turn's own phases run on a copy of
// the game ("dry"), so the game itself, its generator and every later save
// stay exactly as they were. Only the phases that draw no random number are
// run; what chance decides (the drift of life spans, the new adults' trades,
// the thefts, the births) is left to the expected values of the rules' own
// probabilities below. So a figure of the next turn is exact where the turn
// leaves nothing to chance, and the turns after it are foretold as they go
// if the player changes nothing.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "rules/catalogue.h"
#include "rules/game.h"

namespace tv {

// How many turns ahead the wear is foretold.
inline constexpr int32_t WearTurnsAhead = 3;

// A building that falls in a coming turn.
struct Fall {
    int32_t Turn = 1;  // 1: the next year turn
    int32_t X = 0, Y = 0;
    int32_t Type = ctEmpty;
    int32_t Workers = 0;  // who lose their work with it
};

struct YearForecast {
    // The buildings that fall in the next WearTurnsAhead turns, each turn in
    // the order its collapse scan takes them. The next turn's are exact; the
    // later ones hold if nobody is hired, fired or dies at work meanwhile
    // (a craftsman leaving takes a year from every building).
    std::vector<Fall> Falls;

    // The next turn, the homeless stealing nothing (so exact when none are
    // left to steal; a theft only takes away).
    Amounts Stocks{};         // at the end of the turn
    bool Famine = false;      // the food is gone when the turn looks for it, and somebody is alive
    int32_t GranaryRoom = 0;  // food the granaries keep, after the turn's collapses
    int32_t Spoiled = 0;      // food the granaries cannot hold, lost at the end of the turn
    // The first turn from now that finds the food gone, if this year's food
    // income stays as it is: 1 is the next turn; 0 when none within FoodYearsAhead.
    int32_t FamineTurn = 0;

    // The settlers at the next turn's births. Exact but for the drift of two
    // life spans by a year, which may take or spare a settler at the edge.
    int32_t Dying = 0;         // die of age
    int32_t Population = 0;    // alive after the deaths
    int32_t Homeless = 0;      // the homeless who may steal
    int32_t Places = 0;        // places to live, after the collapses
    int32_t Housed = 0;        // adults with a trade, who hold places before any newborn
    int32_t Mothers = 0;       // possible mothers
    int32_t WorkingWomen = 0;  // women who would be possible mothers but for their work
};

inline constexpr int32_t FoodYearsAhead = 20;

YearForecast ForecastYear(const Game& g);

// The births of a year with `mothers` possible mothers, `population` alive
// and `freePlaces` places to live left over (negative when the adults
// already lack them), by the rule of births: the expected number of
// newborns and the most there can be, and of those the homeless.
struct BirthOdds {
    double Expected = 0;
    int32_t Most = 0;
    double ExpectedHomeless = 0;
    int32_t MostHomeless = 0;
};
BirthOdds BirthsExpected(int32_t mothers, int32_t population, int32_t freePlaces);

// The fewest possible mothers with whom a child can be born at all.
int32_t MothersForABirth();

// What `homeless` homeless settlers steal in a year on average, by resource
// (before the stocks are raised back to 0).
std::array<double, ResourceCount> TheftExpected(int32_t homeless);

}  // namespace tv
