// The window's geometry at every zoom step: edges scaled in the window's own
// pixels, so that controls keep their order, meet where they met and never
// overlap where they did not, and every pointer position maps back to the
// design pixel it shows.
#include <gtest/gtest.h>

#include <array>

#include "screen/zoom.h"

namespace tv {
namespace {

bool HasArea(const LayoutEntry& e) { return e.Width > 0 && e.Height > 0; }

// A control's rectangle in the window's client area at `percent`, put
// together from each control's place in its parent.
Rect InWindow(ControlId c, int percent) {
    Rect r = ScaledGeometry(c, percent);
    for (ControlId p = LayoutOf(c).Parent; LayoutOf(p).Parent != p; p = LayoutOf(p).Parent) {
        const Rect parent = ScaledGeometry(p, percent);
        r.Left += parent.Left;
        r.Top += parent.Top;
    }
    return r;
}

std::array<int, 4> Edges(const Rect& r) { return {r.Left, r.Left + r.Width, r.Top, r.Top + r.Height}; }

int Order(int a, int b) { return (a > b) - (a < b); }

TEST(ZoomMath, EveryScaledPixelBelongsToTheDesignPixelWhoseEdgesEncloseIt) {
    for (const int step : ZoomSteps) {
        SCOPED_TRACE(step);
        for (int pixel = -40; pixel < 2500; ++pixel) {
            const int d = DesignPixel(pixel, step);
            ASSERT_LE(ScaleEdge(d, step), pixel) << pixel;
            ASSERT_LT(pixel, ScaleEdge(d + 1, step)) << pixel;
        }
        for (int d = -10; d < 800; ++d) ASSERT_GT(ScaleEdge(d + 1, step), ScaleEdge(d, step)) << "design pixel " << d << " shown";
    }
    for (int v = -40; v < 800; ++v) {
        EXPECT_EQ(ScaleEdge(v, NormalZoom), v);
        EXPECT_EQ(DesignPixel(v, NormalZoom), v);
    }
    EXPECT_EQ(ScaleEdge(1, 125), 1);
    EXPECT_EQ(ScaleEdge(2, 125), 3) << "2.5 rounds up";
    EXPECT_EQ(ScaleEdge(-2, 125), -2) << "-2.5 rounds up";
    EXPECT_EQ(ScaleLength(1, 125), 1);
    EXPECT_EQ(ScaleLength(11, 150), 17);
    EXPECT_EQ(ScaleLength(0, 300), 0);
}

// Every edge of the window lies where the design edge times the step,
// rounded, lies; so any two edges keep their order, and equal edges stay equal.
TEST(ZoomLayout, ControlsThatMeetAtTheNormalSizeMeetAtEveryStepAndNoneOverlap) {
    for (const int step : ZoomSteps) {
        SCOPED_TRACE(step);
        for (const LayoutEntry& a : Layout) {
            if (!HasArea(a)) continue;
            const Rect design = InWindow(a.Id, NormalZoom);
            ASSERT_EQ(design.Width, a.Width);
            const auto designEdges = Edges(design);
            const auto scaledEdges = Edges(InWindow(a.Id, step));
            for (int i = 0; i < 4; ++i) ASSERT_EQ(scaledEdges[i], ScaleEdge(designEdges[i], step)) << int(a.Id);
            // Against its siblings and its parent, edge by edge.
            for (const LayoutEntry& b : Layout) {
                if (!HasArea(b) || b.Id == a.Id || (b.Parent != a.Parent && b.Id != a.Parent)) continue;
                const auto otherDesign = Edges(InWindow(b.Id, NormalZoom));
                const auto otherScaled = Edges(InWindow(b.Id, step));
                for (int i = 0; i < 4; ++i)
                    for (int j = 0; j < 4; ++j) {
                        if ((i < 2) != (j < 2)) continue;  // a left or right edge against a top or bottom one
                        ASSERT_EQ(Order(scaledEdges[i], otherScaled[j]), Order(designEdges[i], otherDesign[j]))
                            << int(a.Id) << " edge " << i << " against " << int(b.Id) << " edge " << j;
                    }
            }
        }
    }
}

TEST(ZoomLayout, AtTheNormalSizeEveryControlIsWhereTheTableSays) {
    for (const LayoutEntry& e : Layout) {
        const Point at = e.Parent == e.Id ? Point{} : PositionInParent(e.Id);
        EXPECT_EQ(ScaledGeometry(e.Id, NormalZoom), (Rect{at.X, at.Y, e.Width, e.Height})) << int(e.Id);
    }
}

// The pointer anywhere on a control as shown lands inside that control's
// design, and the pixels of a design pixel all name that pixel.
TEST(ControlScale, APointerOnAControlMapsIntoItsDesignAtEveryStep) {
    for (const int step : ZoomSteps) {
        SCOPED_TRACE(step);
        for (const LayoutEntry& e : Layout) {
            if (!HasArea(e)) continue;
            const ControlScale scale(e.Id, step);
            const Rect shown = scale.Scaled({0, 0, e.Width, e.Height});
            ASSERT_EQ(shown.Left, 0);
            const auto inside = [&](int x, int y) {
                const Point d = scale.ToDesign({x, y});
                return d.X >= 0 && d.X < e.Width && d.Y >= 0 && d.Y < e.Height;
            };
            for (int x = -1; x <= shown.Width; ++x) {
                const bool in = x >= 0 && x < shown.Width;
                ASSERT_EQ(inside(x, 0), in) << int(e.Id) << " at " << x << ",0";
                ASSERT_EQ(inside(x, shown.Height - 1), in) << int(e.Id) << " at " << x << ",bottom";
            }
            for (int y = -1; y <= shown.Height; ++y) {
                const bool in = y >= 0 && y < shown.Height;
                ASSERT_EQ(inside(0, y), in) << int(e.Id) << " at 0," << y;
                ASSERT_EQ(inside(shown.Width - 1, y), in) << int(e.Id) << " at right," << y;
            }
            for (const int d : {0, e.Width / 2, e.Width - 1})
                for (int x = scale.X(d); x < scale.X(d + 1); ++x) ASSERT_EQ(scale.ToDesign({x, 0}).X, d) << int(e.Id);
        }
    }
}

TEST(Zoom, StepsGoUpAndDownAndStopAtTheEnds) {
    struct Case {
        int From, In, Out;
    };
    const Case cases[] = {{100, 125, 100}, {125, 150, 100}, {175, 200, 150}, {200, 250, 175}, {250, 300, 200}, {300, 300, 250}};
    for (const Case& c : cases) {
        EXPECT_EQ(ZoomInStep(c.From), c.In) << c.From;
        EXPECT_EQ(ZoomOutStep(c.From), c.Out) << c.From;
    }
    for (const int step : ZoomSteps) EXPECT_EQ(ValidZoom(step), step);
    for (const int other : {0, -100, 99, 110, 301, 1000}) EXPECT_EQ(ValidZoom(other), NormalZoom) << other;
}

// The window needs its client area (792 by 554 times the step) plus what
// the desktop adds around it, and its menu bar, which grows with the step.
TEST(Zoom, TheLargestStepThatFitsTheScreenIsChosen) {
    struct Case {
        int Wanted, Width, Height, ExtraWidth, ExtraHeight, Chosen, Growing = 0;
    };
    const Case cases[] = {
        {300, 3840, 2160, 0, 60, 300},  // 2376 x 1662 + 60
        {150, 3840, 2160, 0, 60, 150},  // never above the step wanted
        {300, 2560, 1440, 0, 60, 200},  // 250 needs 1385 + 60 rows
        {300, 2560, 1445, 0, 60, 250},  // exactly room for it
        {300, 1920, 1080, 0, 50, 175},  // 200 needs 1108 + 50
        {300, 1600, 900, 10, 40, 150},
        {300, 1024, 768, 0, 50, 125},
        {300, 1024, 768, 240, 50, 100},  // 990 + 240 columns do not fit
        {200, 800, 600, 0, 50, 100},     // the normal size even where it does not fit
        {300, 2560, 1445, 0, 30, 250, 12},  // 1385 + 30 + 30 rows
        {300, 2560, 1445, 0, 30, 200, 13},  // 1385 + 30 + 33 rows do not fit
    };
    for (const Case& c : cases)
        EXPECT_EQ(FittingZoom(c.Wanted, c.Width, c.Height, c.ExtraWidth, c.ExtraHeight, c.Growing), c.Chosen)
            << c.Width << "x" << c.Height << " wanting " << c.Wanted;
}

}  // namespace
}  // namespace tv
