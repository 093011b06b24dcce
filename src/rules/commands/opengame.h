// Saved games opened without the file dialog: the one named on the program's
// command line and those chosen from the list of recent games. Each goes the
// way of "Открыть", so it is refused and reported exactly as the menu's.
#pragma once

#include <string>

#include "rules/game.h"

namespace tv {

// Opens the saved game at `path` as "Открыть" does with a file the player
// chose: refused while opening is, with the same messages. The program's
// command line opens its file so.
void OpenGameFile(Game& g, const std::string& path);

// A game from the list of recent games: as OpenGameFile, but a file that is
// no longer there is reported gone (Screen::LastFile) with a message.
void OpenRecentGame(Game& g, const std::string& path);

}  // namespace tv
