/*
 * Converts positions between design pixels and scaled pixels by rounding edges measured from the
 * window's corner. ControlScale takes a control's corner from WindowPosition once and keeps it in
 * both units; ScaledGeometry uses one for the control's size and one for its parent to place it.
 * The zoom choosers pick from ZoomSteps, and the searches among them rely on its ascending order.
 */
#include "screen/zoom.h"

#include <algorithm>

namespace tv {

Point WindowPosition(ControlId c) {
    Point at;
    // The topmost control is its own parent, which ends the climb; its own position is not added.
    while (LayoutOf(c).Parent != c) {
        const Point p = PositionInParent(c);
        at.X += p.X;
        at.Y += p.Y;
        c = LayoutOf(c).Parent;
    }
    return at;
}

ControlScale::ControlScale(ControlId c, int percent)
    : origin_(WindowPosition(c)),
      scaledOrigin_{ScaleEdge(origin_.X, percent), ScaleEdge(origin_.Y, percent)},
      percent_(percent) {}

Rect ControlScale::Scaled(const Rect& d) const {
    const int left = X(d.Left), top = Y(d.Top);
    // Sizes are differences of rounded edges: at 150 from origin 0, design columns 0 and 1 cover
    // scaled 0 to 2 and 2 to 3, so they are 2 and 1 wide yet still meet.
    return {left, top, X(d.Left + d.Width) - left, Y(d.Top + d.Height) - top};
}

Point ControlScale::ToDesign(Point scaled) const {
    return {DesignPixel(scaledOrigin_.X + scaled.X, percent_) - origin_.X,
            DesignPixel(scaledOrigin_.Y + scaled.Y, percent_) - origin_.Y};
}

Rect ScaledGeometry(ControlId c, int percent) {
    const LayoutEntry& e = LayoutOf(c);
    const ControlScale own(c, percent);
    const Rect size = own.Scaled({0, 0, e.Width, e.Height});
    if (e.Parent == c) return size;
    // The control's scaled corner, in its parent's scaled pixels.
    const Point at = PositionInParent(c);
    const ControlScale parent(e.Parent, percent);
    return {parent.X(at.X), parent.Y(at.Y), size.Width, size.Height};
}

int ZoomInStep(int percent) {
    const auto next = std::upper_bound(ZoomSteps.begin(), ZoomSteps.end(), percent);
    return next == ZoomSteps.end() ? percent : *next;
}

int ZoomOutStep(int percent) {
    // A value between steps goes to the step below it: 130 finds 150 and returns 125.
    const auto at = std::lower_bound(ZoomSteps.begin(), ZoomSteps.end(), percent);
    return at == ZoomSteps.begin() ? percent : *(at - 1);
}

int ValidZoom(int percent) {
    return std::find(ZoomSteps.begin(), ZoomSteps.end(), percent) != ZoomSteps.end() ? percent : NormalZoom;
}

int FittingZoom(int wanted, int availableWidth, int availableHeight, int extraWidth, int extraHeight,
                int growingHeight) {
    const LayoutEntry& window = LayoutOf(ControlId::FTervaniy);
    int best = NormalZoom;
    for (const int step : ZoomSteps) {
        if (step > wanted) break;
        // The extras are added unscaled, while the growing height is scaled at each step.
        if (ScaleEdge(window.Width, step) + extraWidth <= availableWidth &&
            ScaleEdge(window.Height, step) + ScaleLength(growingHeight, step) + extraHeight <= availableHeight)
            best = step;
    }
    return best;
}

}  // namespace tv
