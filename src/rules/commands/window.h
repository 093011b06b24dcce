// The window itself: its start, the help panel, the two suns, closing, the
// game panels that wait for a game, and the message boxes.
#pragma once

#include <cstdint>

#include "rules/game.h"

namespace tv {

// The window is made (FormCreate): the generator seeded with `seed`, the bare
// grid painted, the game reset, and the game panels disabled until a new or
// opened game.
void FormCreate(Game& g, uint32_t seed);

// The game panels come alive and the dialogs close, as after a new game or an
// opened one.
void ShowGameControls(Game& g);

// NHelpClick — menu "Помощь": shows the help panel.
void NHelpClick(Game& g);
// BitBtn2Click — "Понятно!" on the help panel: hides it.
void BitBtn2Click(Game& g);
// MExitClick — menu "Игра", "Выход": the window closes, asking nothing; the
// game in play is kept.
void MExitClick(Game& g);
// TimerSolTimer — the fast sun's clock: imSol shows its next frame.
void TimerSolTimer(Game& g);
// TimerSol_2Timer — the slow sun's clock: imSol_2 shows its next frame.
void TimerSol_2Timer(Game& g);

// The window calls this when the oldest pending message box closes; a box
// that says the settlement died out ends its reign ("Итоги правления"),
// and the new game follows.
void MessageClosed(Game& g);

}  // namespace tv
