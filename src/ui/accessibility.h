// What assistive technology (screen readers, automation) learns about each
// control beyond what Qt gives by default (a label's or button's caption as
// its name): the explanation the hint line shows for it, the pop-up hints,
// names for the text areas and panels that have no caption, and pictures
// that act as buttons.
#pragma once

#include <QString>

#include "screen/controls.h"

class QWidget;

namespace tv::ui {

// Sets the accessible description of `w` (its hint, else its pop-up hint)
// and, where it has none of its own, its accessible name (a picture's, or
// the caption that introduces it), in the current language.
void DescribeControl(QWidget* w, ControlId c);

// Lets screen readers see a picture with a click as a button they can
// press; the others as graphics. Once per program; safe to call again.
void InstallPictureAccessibility();

}  // namespace tv::ui
