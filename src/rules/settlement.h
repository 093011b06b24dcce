// The settlement's identity follows its game: a new game is a new
// settlement; a saved game keeps its identity in the heading beside it
// (NAME.settlement), and takes it back on opening when that heading still
// describes it; a game opened without one is a settlement of its own.
#pragma once

#include <cstdint>
#include <string>

#include "rules/game.h"

namespace tv {

// A new game: a new settlement.
void StartSettlement(Game& g);
// The game in play is the settlement `id` from now on, unless another
// running game has it in play (Keeping::Locks): then it is a settlement of
// its own, so that the two never keep the same slot.
void BecomeSettlement(Game& g, const SettlementId& id);
// The heading beside the game just saved to `gamePath`. It goes with the
// game and is never worth a word: a game whose heading is missing opens as a
// settlement of its own.
void SaveSettlementBeside(Game& g, const std::string& gamePath);
// The game just opened from `gamePath` is the settlement its heading names
// when the heading describes it (the same year, population and score), and a
// new settlement otherwise.
void OpenSettlementBeside(Game& g, const std::string& gamePath);

// The time now, in milliseconds since 1970 (UTC), as the game's clock tells
// it: the system's unless a test set another (Game::Clock).
int64_t Now(const Game& g);

}  // namespace tv
