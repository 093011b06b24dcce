// The window at a larger size. Every control keeps its place in the layout
// table; at a zoom step its edges are the design's edges times the step,
// rounded in the window's own pixels, and a pointer position is mapped back
// to the design's pixels before it reaches the game. So controls that meet at
// the normal size meet at every step, with no overlap and no gap, and the
// game sees the same positions (the same control, the same square of the
// map) at every size.
#pragma once

#include <array>

#include "screen/layout.h"

namespace tv {

// The sizes the window offers, in per cent of its design.
inline constexpr std::array<int, 7> ZoomSteps = {100, 125, 150, 175, 200, 250, 300};
inline constexpr int NormalZoom = 100;

// a / b rounded down, for b > 0 (positions left of or above the window are
// negative while a drag leaves it).
constexpr int FloorDiv(int a, int b) { return a / b - (a % b != 0 && a < 0 ? 1 : 0); }

// Where the line between pixels `edge` and `edge` + 1 of the design lies at
// `percent`, rounded half up.
constexpr int ScaleEdge(int edge, int percent) { return FloorDiv(edge * percent + 50, 100); }

// The design pixel that scaled pixel `pixel` belongs to: the one whose
// scaled edges enclose it. The inverse of ScaleEdge for every pixel.
constexpr int DesignPixel(int pixel, int percent) { return FloorDiv(pixel * 100 + 49, percent); }

// A length that has no place of its own (a font's pixel height, a glyph's
// size, a margin), rounded half up and never below 1 when it was not 0.
constexpr int ScaleLength(int length, int percent) {
    const int scaled = ScaleEdge(length, percent);
    return length > 0 && scaled < 1 ? 1 : scaled;
}

struct Rect {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// The top-left corner of control `c` in the window's client area, in design pixels.
Point WindowPosition(ControlId c);

// One control's pixels at a zoom step: its own design edges and pointer
// positions to and from its own scaled pixels.
class ControlScale {
public:
    ControlScale(ControlId c, int percent);

    int Percent() const { return percent_; }
    // The scaled edge, in the control's own scaled pixels, of its design edge.
    int X(int designX) const { return ScaleEdge(origin_.X + designX, percent_) - scaledOrigin_.X; }
    int Y(int designY) const { return ScaleEdge(origin_.Y + designY, percent_) - scaledOrigin_.Y; }
    // A design rectangle of the control, by its scaled edges.
    Rect Scaled(const Rect& design) const;
    // A pointer at `scaled` in the control's own scaled pixels, in its design pixels.
    Point ToDesign(Point scaled) const;

private:
    Point origin_;        // in the window, design pixels
    Point scaledOrigin_;  // in the window, scaled pixels
    int percent_;
};

// Where control `c` lies in its parent at `percent`, in the parent's scaled
// pixels (the window's client area for the window itself).
Rect ScaledGeometry(ControlId c, int percent);

// A control's font pixel height at `percent`.
inline int ScaledFontPx(const Look& look, int percent) { return ScaleLength(look.FontPx, percent); }

// The next step up or down from `percent`, or `percent` at either end.
int ZoomInStep(int percent);
int ZoomOutStep(int percent);
// `percent` when it is a step, else the normal size.
int ValidZoom(int percent);

// The largest step not above `wanted` at which the window fits in an area of
// `availableWidth` by `availableHeight`, when it needs `extraWidth` and
// `extraHeight` beyond its client area (the desktop's frame), and
// `growingHeight` at the normal size that grows with the step (the menu
// bar). The normal size when no step fits.
int FittingZoom(int wanted, int availableWidth, int availableHeight, int extraWidth, int extraHeight,
                int growingHeight = 0);

}  // namespace tv
