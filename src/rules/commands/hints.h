// The texts of the hint line, without the event: what a control's mouse move
// writes to LText, for the window's accessibility layer (a screen reader gets
// the same explanation as the sighted player) and for the hint handlers
// themselves.
#pragma once

#include <optional>
#include <string>

#include "screen/controls.h"

namespace tv {

// What imHoomMouseMove writes to LText for `sender`.
std::string MainHint(ControlId sender);
// What BPlusMouseMove writes to LText for `sender`.
std::string DialogHint(ControlId sender);
// What LPaharMouseMove writes to LText, whichever filter sent it.
std::string CensusFilterHint();

// The text the mouse-move handler bound to `c` writes to LText, or nothing
// when that handler is not one of the three above (no handler, the map's
// square description, the cancel button's own hint).
std::optional<std::string> HintText(ControlId c);

}  // namespace tv
