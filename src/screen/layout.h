// The design of the one window: every control with its parent, kind,
// position, size, fixed text, look, initial visibility and enabled state, and
// the handlers its events are bound to. The window is built from this table
// and the game dispatches events through it.
#pragma once

#include <array>
#include <cstdint>

#include "screen/controls.h"
#include "screen/screen.h"

namespace tv {

enum class Kind : int8_t {
    Window, MenuBar, MenuItem, Separator, Panel, Image, Label, FramedText, GroupBox,
    Button, PictureButton, Memo,
};

// Bevels of a panel: an outer and an inner bevel, each none, raised or lowered.
enum class Bevel : int8_t { None, Raised, Lowered };

// Where a control hugs its parent's edge ("along the top", "fills the client area").
enum class Align : int8_t { None, Top, Left, Client };

struct Look {
    bool HasBg = false;        // false: the parent shows through
    Rgb Bg{};
    bool HasFg = false;        // false: the system's window-text colour
    Rgb Fg{};
    int8_t FontPx = 11;        // font pixel height
    bool Bold = false;
    bool Italic = false;
    bool Centred = false;
    Bevel Outer = Bevel::None;
    Bevel Inner = Bevel::None;
    int8_t BevelWidth = 0;
    int8_t BorderWidth = 0;    // space between outer and inner bevel
    bool SingleBorder = false; // a thin line frame around the control
    bool Transparent = false;  // pictures drawn without background
    bool Flat = false;         // group box drawn flat
};

struct LayoutEntry {
    ControlId Id;
    ControlId Parent;          // FTervaniy for top-level; N1/MMenu1 for menu items
    Kind K;
    int16_t Left, Top, Width, Height;
    const char* Text;          // fixed caption, or "" (menu items: their caption)
    Look L;
    bool Visible;
    bool Enabled;
    Handler Click;
    Handler Move;
    const char* Popup;         // pop-up hint, or ""
    const char* Picture;       // resource path of the picture or glyph, or ""
};

// Indexed by ControlId; entry i has Id == ControlId(i). Children come after
// their parent; siblings in stacking order, bottom first.
extern const std::array<LayoutEntry, ControlCount> Layout;

inline const LayoutEntry& LayoutOf(ControlId c) { return Layout[Idx(c)]; }

// A control reacts only while it and every control it lies on are visible and
// enabled, as in the window itself.
bool IsLive(const Screen& s, ControlId c);

// A control is on screen while it and every control it lies on are visible;
// only such a control can be under the pointer.
bool IsShown(const Screen& s, ControlId c);

// A panel framed by a thin single border has a sunken client edge this wide,
// and its children are placed inside it.
inline constexpr int ClientEdge = 2;

struct Point {
    int X = 0, Y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Where the client area of `parent` begins, in the parent's own pixels.
constexpr Point ClientOrigin(const LayoutEntry& parent) {
    return parent.K == Kind::Panel && parent.L.SingleBorder ? Point{ClientEdge, ClientEdge} : Point{};
}

// The top-left corner of control `c` in its parent's pixels (the window's
// client area for a top-level control).
Point PositionInParent(ControlId c);

// A caption a little too long for its label is set a little tighter rather
// than cut off (the stand-in font runs slightly wider than the one the
// window was designed for): its letters move closer by at most this many
// pixels each.
inline constexpr double MaxTightening = 0.6;

// The colours of the window's drawing beyond the table: the classic
// three-dimensional edges, the thin frame line, and the map's field and grid.
inline constexpr Rgb EdgeHighlight{255, 255, 255};
inline constexpr Rgb EdgeShadow{128, 128, 128};
inline constexpr Rgb EdgeDarkShadow{64, 64, 64};
inline constexpr Rgb EdgeLight{212, 208, 200};
inline constexpr Rgb FrameLine{0, 0, 0};
inline constexpr Rgb MapField{0, 128, 0};
inline constexpr Rgb MapGrid{192, 192, 192};

// The picture of each cell type on the map (the building buttons show the
// same pictures), and the four frames of the suns.
extern const std::array<const char*, CellTypeCount> CellPicture;
extern const std::array<const char*, 4> SunFrames;

}  // namespace tv
