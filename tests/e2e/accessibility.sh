#!/usr/bin/env bash
# The real program as a screen reader meets it: over AT-SPI, in a virtual X
# server with a session bus and the accessibility bus of its own. The reader
# (accessibility.py) starts a game through the menu, reads the status
# captions and hints, presses a building button and ends the program.
#
# Usage: accessibility.sh path/to/tervania
# Needs the Debian packages xvfb, dbus, at-spi2-core, python3-pyatspi and
# gir1.2-atspi-2.0; without them the test is skipped (status 77).
set -euo pipefail

bin=${1:?usage: accessibility.sh path/to/tervania}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

skip() {
    echo "accessibility: SKIPPED: $*" >&2
    exit 77
}
fail() {
    echo "accessibility: FAIL: $*" >&2
    exit 1
}

launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
[ -n "$launcher" ] || skip "at-spi2-core is missing"
command -v Xvfb >/dev/null || skip "xvfb is missing"
command -v dbus-run-session >/dev/null || skip "dbus is missing"
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || skip "python3-pyatspi (with gir1.2-atspi-2.0) is missing"
[ -x "$bin" ] || fail "no program at $bin"

# A session bus of our own, so that nothing of the desktop it runs on is touched.
if [ -z "${TERVANIA_A11Y_SESSION:-}" ]; then
    export TERVANIA_A11Y_SESSION=1
    exec dbus-run-session -- bash "${BASH_SOURCE[0]}" "$bin"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tervania-a11y.XXXXXX")
pids=()
cleanup() {
    local status=$?
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; done
    wait 2>/dev/null || true
    if [ "$status" -eq 0 ]; then rm -rf "$work"; else echo "accessibility: logs kept in $work" >&2; fi
}
trap cleanup EXIT

source "$here/../../scripts/xsession.sh"
xvfb_pid=""
start_xvfb "$work"
pids+=("$xvfb_pid")

"$launcher" --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$bin" >"$work/app.log" 2>&1 &
app=$!
pids+=("$app")

timeout 120 /usr/bin/python3 "$here/accessibility.py" || fail "the screen reader's checks failed"

# The reader ended the program through the menu.
for ((i = 0; i < 50; i++)); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$app" 2>/dev/null || fail "\"Выход\" pressed by the reader did not end the program"
status=0
wait "$app" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "accessibility: ok"
