/*
 * Climbs from a control through its parents until a state fails the test or the top-level control,
 * its own parent, has passed it.
 */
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

}  // namespace tv
