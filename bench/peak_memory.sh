#!/usr/bin/env bash
# The peak memory of the real program playing the largest settlement: the
# game is started in a virtual X server, a saved game of 225 buildings and
# 9999 settlers (the state just before the heaviest year) is opened through
# its menu and file dialog as a player would ("Игра" / "Открыть", the path
# typed into the dialog, Return), a few years are ended with "=ХОД=", and the
# high-water mark of its resident memory (VmHWM) is read from /proc.
#
# Usage: peak_memory.sh [path/to/tervania [path/to/make_full_save]]
#        (defaults: build/tervania and build/bench/make_full_save)
# Needs the Debian packages xvfb, xdotool and imagemagick.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/tervania}
maker=${2:-$(dirname "$bin")/bench/make_full_save}
years=5
title="Тервания v2.2"

fail() {
    echo "peak_memory: FAIL: $*" >&2
    exit 1
}

source "$here/../scripts/xsession.sh"
require_tools Xvfb xwininfo xdotool convert import
[ -x "$bin" ] || fail "no program at $bin"
[ -x "$maker" ] || fail "no make_full_save at $maker"
begin_session peak_memory

save="$work/full.tvn"
"$maker" "$save" worst >"$work/make.log" || fail "make_full_save failed (see $work/make.log)"

start_xvfb "$work"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

"$bin" >"$work/app.log" 2>&1 &
app=$!

alive() { kill -0 "$app" 2>/dev/null || fail "the program ended (see $work/app.log)"; }
await_window "$title" "$app" "$work/app.log"
client_y=$((top + menu))

map_built "$work" && fail "the map is built on before any game was opened"

# "Игра" / "Открыть": the menu opened by a click, its second item, Return.
xdotool mousemove "$((left + 20))" "$((top + menu / 2))" click 1
sleep 0.5
xdotool key Down Down Return
# The dialog is a window of its own, titled with the command and the game's name.
dialog_open() {
    alive
    local w
    for w in $(xdotool search --onlyvisible --name "." 2>/dev/null); do
        [ "$w" != "$wid" ] && [[ "$(xdotool getwindowname "$w")" == Открыть* ]] && return 0
    done
    return 1
}
wait_until 50 dialog_open || fail "no file dialog came up"
sleep 0.5
# The file name field has the focus: the whole path typed there opens it.
xdotool type --delay 5 "$save"
xdotool key Return
wait_until 100 map_built "$work" || fail "the saved game did not open (see $work/map.png)"

# "=ХОД=" (client 58, 521, 121 x 25), each click checked by the year caption
# (LGod at 54, 51, 137 x 20) changing.
for ((year = 1; year <= years; year++)); do
    shot 54 51 137 20 "$work/year-before.png"
    xdotool mousemove "$((left + 118))" "$((client_y + 533))" click 1
    year_changed() {
        alive
        shot 54 51 137 20 "$work/year-after.png" || return 1
        ! cmp -s <(convert "$work/year-before.png" rgb:-) <(convert "$work/year-after.png" rgb:-)
    }
    wait_until 100 year_changed || fail "year $year did not end"
done
sleep 0.5
alive

status=$(cat "/proc/$app/status")
hwm=$(awk '/^VmHWM:/ { print $2 }' <<<"$status")
rss=$(awk '/^VmRSS:/ { print $2 }' <<<"$status")
echo "peak_memory: $(head -n1 "$work/make.log")"
echo "peak_memory: opened through the menu and file dialog, $years years ended"
awk -v h="$hwm" -v r="$rss" 'BEGIN { printf "peak memory (VmHWM): %.1f MB (now %.1f MB resident)\n", h / 1024, r / 1024 }'
