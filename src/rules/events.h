// Events from the window, addressed by control, run through the handler the
// layout table binds to that control. This is how the window and the tests
// drive the game alike.
#pragma once

#include "rules/game.h"
#include "screen/controls.h"
#include "screen/layout.h"

namespace tv {

enum class EventKind : int8_t { Click, MouseMove };

// Runs the handler bound to (c, kind) while no message box or file dialog is
// waiting; x and y are the pointer position in the control's pixels (used by
// the map). A click reaches only a live control; a move over a control that
// is not live goes to the nearest live control beneath it, as in the window.
void Dispatch(Game& g, ControlId c, EventKind kind, int x = 0, int y = 0);

}  // namespace tv
