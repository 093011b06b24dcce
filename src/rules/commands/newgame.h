// A new game: fixed stocks, a random landscape and 25 adult settlers.
#pragma once

#include "rules/game.h"

namespace tv {

// MNewClick — menu "Игра", "Новая": throws the game away, without a question,
// for a new one; the game thrown away is kept (rules/keeping.h).
void MNewClick(Game& g);

}  // namespace tv
