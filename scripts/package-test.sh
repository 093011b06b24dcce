#!/usr/bin/env bash
# Builds the .deb, installs it on this machine the way a player would, checks
# that the launcher, icon and metainfo land where desktops look for them and are
# valid, starts the installed game in a virtual X server, closes its window and
# removes the package again. Any failure stops the test with a message; the
# clean-up (game, X server, package) runs however it ends.
#
# Run as root or as a user with sudo. Needs, besides what building needs:
# dpkg-dev, appstream, desktop-file-utils, xvfb, xdotool, python3.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=$root/build-pkg
app_id=io.github.tervania.Tervania
sizes=(16 32 48 64 128 256)

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"

fail() { echo "package-test: FAILED: $*" >&2; exit 1; }
step() { echo "== $*"; }

# The game, the X server and the package are removed whatever happens.
work=$(mktemp -d)
game_pid="" xvfb_pid="" installed=""
cleanup() {
  local rc=$?
  set +e
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  if [ -n "$installed" ]; then
    echo "== removing the package"
    DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq tervania >/dev/null
  fi
  rm -rf "$work"
  [ "$rc" -eq 0 ] && echo "package-test: OK" || echo "package-test: FAILED (exit $rc)" >&2
  exit "$rc"
}
trap cleanup EXIT

# Refuse to touch an installation this test did not make.
if dpkg-query -W -f='${Status}' tervania 2>/dev/null | grep -q "install ok installed"; then
  fail "the package tervania is already installed; remove it first (apt-get remove tervania)"
fi

step "checking the rendered icons match assets/icon/tervania.svg"
sha256sum --quiet -c packaging/icons/tervania.svg.sha256 ||
  fail "packaging/icons are out of date: run packaging/render-icons.sh and commit the PNGs"

step "building the package in $build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DTERVANIA_UI=ON -DTERVANIA_TESTS=OFF -DTERVANIA_BENCH=OFF >/dev/null
cmake --build "$build" --target tervania
rm -f "$build"/tervania_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
debs=("$build"/tervania_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single tervania_*.deb in $build"
deb=${debs[0]}
echo "   $(basename "$deb")"

step "checking the package's control fields"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tervania ] || fail "Package is '$(field Package)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
for dep in fonts-liberation libqt6widgets6 libqt6svg6; do
  grep -qw -- "$dep" <<<"$depends" || fail "Depends lacks $dep: $depends"
done

step "checking the package's files as software centres see them"
mkdir "$work/tree"
dpkg-deb -x "$deb" "$work/tree"
appstreamcli validate-tree --no-net "$work/tree" || fail "appstreamcli validate-tree"

step "installing the package"
installed=yes
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "$deb" >/dev/null ||
  fail "apt-get install $deb"

step "checking the installed files"
bin=$(command -v tervania) || fail "tervania is not on PATH after installing"
[ "$bin" = /usr/bin/tervania ] || fail "tervania found at $bin, not /usr/bin/tervania"
desktop=/usr/share/applications/$app_id.desktop
metainfo=/usr/share/metainfo/$app_id.metainfo.xml
[ -f "$desktop" ] || fail "no launcher at $desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
grep -qx "Exec=tervania" "$desktop" || fail "the launcher does not start tervania"
grep -qx "Icon=tervania" "$desktop" || fail "the launcher does not name the icon tervania"
[ -f "$metainfo" ] || fail "no metainfo at $metainfo"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate $metainfo"
[ -f /usr/share/icons/hicolor/scalable/apps/tervania.svg ] || fail "no scalable icon"
for size in "${sizes[@]}"; do
  png=/usr/share/icons/hicolor/${size}x${size}/apps/tervania.png
  [ -f "$png" ] || fail "no icon at $png"
  # Width and height are the two big-endian words at byte 16 of a PNG.
  dims=$(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8 }')
  [ "$dims" = "${size}x${size}" ] || fail "$png is $dims, not ${size}x${size}"
done

step "starting the installed game in a virtual X server"
source "$root/scripts/xsession.sh"
start_xvfb "$work" 1280x1024x24
# The name is Cyrillic: xdotool must read window names in a UTF-8 locale.
export LC_ALL=C.UTF-8

# From an empty folder with an empty home, so nothing of the source tree or of
# this user's settings can stand in for what the package installed.
mkdir "$work/home"
(cd "$work/home" && HOME="$work/home" exec "$bin" >"$work/game.log" 2>&1) &
game_pid=$!
window=""
for _ in $(seq 100); do
  kill -0 "$game_pid" 2>/dev/null || fail "the game exited at start: $(cat "$work/game.log")"
  window=$(xdotool search --onlyvisible --name "Тервания" 2>/dev/null | head -n 1) || true
  [ -n "$window" ] && break
  sleep 0.1
done
[ -n "$window" ] || fail "no window named Тервания within 10 seconds: $(cat "$work/game.log")"
echo "   window $window: $(xdotool getwindowname "$window")"

step "closing the window"
# The same request a window manager's close button sends (WM_DELETE_WINDOW).
python3 - "$window" <<'EOF'
import ctypes, sys
x = ctypes.cdll.LoadLibrary("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]

class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]
class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]

d = x.XOpenDisplay(None)
if not d:
    sys.exit("cannot open the display")
window = int(sys.argv[1])
ev = XEvent()
ev.xclient.type = 33                      # ClientMessage
ev.xclient.window = window
ev.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
ev.xclient.format = 32
ev.xclient.data[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
ev.xclient.data[1] = 0                    # CurrentTime
if not x.XSendEvent(d, window, 0, 0, ctypes.byref(ev)):
    sys.exit("XSendEvent failed")
x.XFlush(d)
x.XCloseDisplay(d)
EOF
for _ in $(seq 50); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not exit within 5 seconds of closing its window"
rc=0
wait "$game_pid" || rc=$?
game_pid=""
[ "$rc" -eq 0 ] || fail "the game exited with status $rc on closing: $(cat "$work/game.log")"

step "removing the package"
DEBIAN_FRONTEND=noninteractive $sudo apt-get remove -y -qq tervania >/dev/null ||
  fail "apt-get remove tervania"
installed=""
[ ! -e /usr/bin/tervania ] || fail "/usr/bin/tervania is still there after removing"
[ ! -e "$desktop" ] || fail "$desktop is still there after removing"
