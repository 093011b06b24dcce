// The hint line under the map: every control explains itself in LText when
// the mouse moves over it. The texts are also given without the event, for
// the window's accessibility layer (a screen reader gets the same explanation
// as the sighted player) and for the hint handlers themselves.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "lang/phrase.h"
#include "rules/game.h"
#include "screen/controls.h"

namespace tv {

// What imHoomMouseMove writes to LText for `sender`.
Phrase MainHint(ControlId sender);
// What BPlusMouseMove writes to LText for `sender`.
Phrase DialogHint(ControlId sender);
// What LPaharMouseMove writes to LText, whichever filter sent it.
Phrase CensusFilterHint();
// What imOtmenaMouseMove writes to LText.
inline constexpr std::string_view CancelHint = N_(" Щёлкни сюда, если хочешь отменить действие...");

// The text the mouse-move handler bound to `c` writes to LText, in the
// current language, or nothing when that handler writes no fixed text (no
// handler, or the map's square description).

std::optional<std::string> HintText(ControlId c);

// imHoomMouseMove — the pointer over a control of the main window: its hint,
// and the second line cleared.
void imHoomMouseMove(Game& g, ControlId sender);
// BPlusMouseMove — the pointer over a control of the building dialog: its
// hint, and the second line cleared.
void BPlusMouseMove(Game& g, ControlId sender);
// LPaharMouseMove — the pointer over a census filter label: how the filters
// work; the second line stays.
void LPaharMouseMove(Game& g, ControlId sender);
// imOtmenaMouseMove — the pointer over the cancel button: its hint; the
// second line stays.
void imOtmenaMouseMove(Game& g);

}  // namespace tv
