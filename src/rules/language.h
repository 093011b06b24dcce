// The language the game speaks, chosen by the player ("Вид" → "Язык", the
// command line, the page's address). The choice is the program's, not the
// game's: a saved game, its chronicle and every file the game keeps are the
// same in every language.
#pragma once

#include "lang/language.h"
#include "rules/game.h"

namespace tv {

// From now on every text comes in `l`: the window's captions and hints say
// themselves again at once; the memo keeps the lines it has, and its next
// lines come in the new language.
void SetLanguage(Game& g, Language l);

}  // namespace tv
