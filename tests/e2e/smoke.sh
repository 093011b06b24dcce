#!/usr/bin/env bash
# The real program in a real (virtual) X server: it opens its fixed window
# with the menu above a 792x554 client area, paints the empty map (a green
# field under a silver grid), and "Игра" / "Выход" ends it with status 0.
#
# Usage: smoke.sh path/to/tervania
# Needs the Debian packages xvfb, x11-utils, xdotool and imagemagick.
set -euo pipefail

bin=${1:?usage: smoke.sh path/to/tervania}
title="Тервания v2.2"

fail() {
    echo "smoke: FAIL: $*" >&2
    exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xsession.sh"
require_tools Xvfb xwininfo xdotool convert import
[ -x "$bin" ] || fail "no program at $bin"
begin_session smoke

start_xvfb "$work"

"$bin" >"$work/app.log" 2>&1 &
app=$!

await_window "$title" "$app" "$work/app.log"
[ "$width" -eq 792 ] || fail "window is $width pixels wide, not 792"
((menu >= 10 && menu <= 60)) || fail "window is $height pixels high: no room for a menu above a 554-pixel client area"

# The map lies at (243, 43) of the client area: panel edge 2, panel 240, 40, map 1, 1.
map_x=$((left + 243))
map_y=$((top + menu + 43))

# Every pixel of the 466x466 map: silver on the lines at 0, 31, ..., 465 both ways, green elsewhere.
check_map() {
    import -window root "$work/screen.png" 2>/dev/null || return 1
    convert "$work/screen.png" -crop "466x466+${map_x}+${map_y}" +repage txt:- 2>/dev/null |
        awk -F'[ ,:]+' 'NR > 1 {
            want = ($1 % 31 == 0 || $2 % 31 == 0) ? "#C0C0C0" : "#008000"
            for (i = 3; i <= NF; i++) if ($i ~ /^#/) { got = $i; break }
            if (got != want) { bad++; if (bad == 1) first = $1 "," $2 " is " got " not " want }
            n++
        }
        END {
            if (n != 466 * 466) { print "map area cut off: " n " pixels"; exit 1 }
            if (bad) { print bad " wrong map pixels; first: " first; exit 1 }
        }' >"$work/map-check.txt"
}
wait_until 50 check_map || fail "start-up map is not the bare green grid: $(cat "$work/map-check.txt")"

# Closing through the menu, as a player does.
quit_through_menu
echo "smoke: ok (window ${width}x${height} at ${left},${top}; map grid checked)"
