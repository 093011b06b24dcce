#include "screen/layout.h"

namespace tv {

bool IsLive(const Screen& s, ControlId c) {
    for (;;) {
        const ControlState& st = s[c];
        if (!st.Visible || !st.Enabled) return false;
        const ControlId parent = LayoutOf(c).Parent;
        if (parent == c) return true;
        c = parent;
    }
}

bool IsShown(const Screen& s, ControlId c) {
    for (;;) {
        if (!s[c].Visible) return false;
        const ControlId parent = LayoutOf(c).Parent;
        if (parent == c) return true;
        c = parent;
    }
}

void InitScreen(Screen& s) {
    s = Screen{};
    for (const LayoutEntry& e : Layout) {
        ControlState& c = s[e.Id];
        c.Text = e.Text;
        c.Visible = e.Visible;
        c.Enabled = e.Enabled;
        c.Color = e.L.Bg;
    }
    for (auto& column : s.Cell) column.fill(BareGrid);
}

}  // namespace tv
