// What assistive technology learns about a control beyond its caption, for
// every front end alike: the name of a picture, the name of a control that
// has neither a caption nor a picture, and the explanation the hint line
// gives for it.
#pragma once

#include <string>
#include <string_view>

#include "lang/tr.h"
#include "screen/controls.h"

namespace tv {

// What a picture control shows ("Дом", "Солнце", "Карта"), in the current
// language; empty for controls that are not pictures. A building button
// takes its type's name.
std::string_view PictureName(ControlId c);

// The caption of what introduces a control with no caption of its own on
// screen (the memo in its frame, the census panel), without a closing
// colon; empty for every other control.
std::string IntroducedName(ControlId c);

// The hint line's text for `c`, as its mouse move writes it, without the
// surrounding blanks; empty for a control with no fixed hint (the map
// describes the square under the pointer instead).
std::string HintDescription(ControlId c);

// What a screen reader gives as the description of `c`: its hint, else its
// pop-up hint.
std::string AccessibleDescription(ControlId c);

}  // namespace tv
