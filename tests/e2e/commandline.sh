#!/usr/bin/env bash
# The real program's command line. --help and --version print and end with
# status 0, and a wrong command line prints a short usage to stderr and ends
# with 2, all without asking for a display (Qt's own options are passed
# over); a saved game named on it is open when the window comes up, and is
# the first of the recent games kept in the desktop's configuration folder.
# The program ignores the file size signal from its start, so that no write
# past a file size limit ends it.
#
# Usage: commandline.sh path/to/tervania path/to/tervania_write_game
# Needs the Debian packages xvfb, x11-utils, xdotool and imagemagick.
set -euo pipefail

bin=${1:?usage: commandline.sh path/to/tervania path/to/tervania_write_game}
writer=${2:?usage: commandline.sh path/to/tervania path/to/tervania_write_game}
title="Тервания v2.2"

fail() {
    echo "commandline: FAIL: $*" >&2
    exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/xsession.sh"
require_tools Xvfb xwininfo xdotool convert import
[ -x "$bin" ] || fail "no program at $bin"
begin_session commandline
export XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"  # else Qt warns on stderr that there is none
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Runs the program on Qt's platform $1 without a display, with the arguments
# after it; sets status, out and err.
run() {
    local platform=$1
    shift
    status=0
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="$platform" "$bin" "$@" >"$work/out" 2>"$work/err" || status=$?
    out=$(cat "$work/out")
    err=$(cat "$work/err")
}

# xcb with no display would fail at once: these answer before Qt starts.
run xcb --help
[ "$status" -eq 0 ] || fail "--help ended with $status: $err"
[[ "$out" == "Использование: tervania [--seed N] [--lang L] [ФАЙЛ.tvn]"* ]] || fail "--help printed: $out"
[ -z "$err" ] || fail "--help wrote to stderr: $err"
run xcb --seed 5 --version
[ "$status" -eq 0 ] || fail "--version ended with $status: $err"
[ "$out" = "Тервания 2.2" ] || fail "--version printed: $out"
run xcb --lang en --help
[[ "$out" == "Usage: tervania [--seed N] [--lang L] [FILE.tvn]"* ]] || fail "--lang en --help printed: $out"

# Mistakes, Qt's own options (-style, -platform) passed over; on xcb with no
# display, where Qt could not start.
while IFS='|' read -r args complaint; do
    read -ra argv <<<"$args"
    run xcb "${argv[@]}"
    [ "$status" -eq 2 ] || fail "tervania $args ended with $status, not 2"
    [ -z "$out" ] || fail "tervania $args printed to stdout: $out"
    [[ "$err" == "tervania: $complaint"*"Использование: tervania [--seed N] [--lang L] [ФАЙЛ.tvn]"* ]] ||
        fail "tervania $args wrote: $err"
done <<'CASES'
--bogus|неизвестный параметр «--bogus»
-bogus a.tvn|неизвестный параметр «-bogus»
-style Fusion --seed|после --seed нужно число
-platform offscreen --seed x1|после --seed нужно число от 0 до 4294967295, а не «x1»
a.tvn b.tvn|можно открыть только одну игру
CASES
[ ! -e "$XDG_CONFIG_HOME/tervania" ] || fail "a wrong command line left settings behind"

# A saved game on the command line, in a real X server.
game="$work/поселение.tvn"
"$writer" "$game" 7 || fail "could not write $game"
start_xvfb "$work"
"$bin" --seed 3 "$game" >"$work/app.log" 2>&1 &
app=$!
await_window "$title" "$app" "$work/app.log"
wait_until 50 map_built "$work" || fail "the game named on the command line is not shown (see $work/map.png)"
# SIGXFSZ (25) among the signals the process ignores.
ignored=$(awk '$1 == "SigIgn:" { print $2 }' "/proc/$app/status")
(((0x$ignored >> 24) & 1)) || fail "the program does not ignore SIGXFSZ (SigIgn $ignored)"

quit_through_menu
settings="$XDG_CONFIG_HOME/tervania/tervania.settings"
[ -f "$settings" ] || fail "no settings in $settings"
grep -q "recent=.*поселение.tvn" "$settings" || fail "the game is not among the recent games: $(cat "$settings")"
echo "commandline: ok (options, mistakes, and a game opened from the command line)"
