// Keeping the chronicle with the game: a record at the end of every year, a
// new chronicle with every new game, and the table beside the saved game.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "rules/game.h"

namespace tv {

// A new game: its chronicle begins with year 0.
void StartChronicle(Game& g);
// The last step of a year turn: the year's figures join the chronicle.
void RecordYear(Game& g);
// The chronicle beside the game just saved to, or opened from, `gamePath`.
void SaveChronicleBeside(Game& g, const std::string& gamePath);
void OpenChronicleBeside(Game& g, const std::string& gamePath);
// The chronicle of a game just opened from the table `table` kept with it,
// by the same rule as beside a saved game; it belongs to no saved file.
void OpenChronicleFrom(Game& g, std::span<const uint8_t> table);

}  // namespace tv
