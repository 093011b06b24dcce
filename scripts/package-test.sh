#!/usr/bin/env bash
# Builds the .deb with scripts/package.sh, checks it with lintian (no error, no
# warning), installs it on this machine the way a player would, checks that the
# program, launcher, icons, metainfo, manual pages and saved-game file type land
# where desktops and the shell look for them and are valid, starts the installed
# game in a virtual X server, closes its window and removes the package again.
#
# A version of the game already installed here (the player's own) is copied
# with dpkg-repack and removed first, and installed again at the end, so the
# test neither stops on it nor loses it; the copy stays in build-deb/kept/.
#
# Any failure stops the test with a message; the clean-up (game, X server,
# package, the player's version) runs however it ends. Run as root or as a
# user with sudo.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
app_id=io.github.tervania.Tervania
mime=application/x-tervania-save
sizes=(16 32 48 64 128 256)
games_bin=/usr/games/tervania

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
apt() { DEBIAN_FRONTEND=noninteractive $sudo apt-get "$@" -y -qq >/dev/null; }

fail() { echo "package-test: FAILED: $*" >&2; exit 1; }
step() { echo "== $*"; }

# The game, the X server and the package are removed whatever happens, and
# the player's version comes back.
work=$(mktemp -d)
game_pid="" xvfb_pid="" installed="" kept="" kept_auto=""
cleanup() {
  local rc=$?
  set +e
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  if [ -n "$installed" ]; then
    echo "== removing the package"
    apt remove tervania
  fi
  if [ -n "$kept" ]; then
    echo "== installing the version that was here before again: $kept"
    if apt install --allow-downgrades "$kept"; then
      [ -z "$kept_auto" ] || $sudo apt-mark auto tervania >/dev/null
    else
      echo "package-test: could not install $kept again; install it by hand" >&2
      rc=1
    fi
  fi
  rm -rf "$work"
  [ "$rc" -eq 0 ] && echo "package-test: OK" || echo "package-test: FAILED (exit $rc)" >&2
  exit "$rc"
}
trap cleanup EXIT

bash scripts/deps.sh test package-test

step "checking the rendered icons match assets/icon/tervania.svg"
sha256sum --quiet -c packaging/icons/tervania.svg.sha256 ||
  fail "packaging/icons are out of date: run packaging/render-icons.sh and commit the PNGs"

step "building the package"
deb=$(bash scripts/package.sh) || fail "scripts/package.sh"
deb=$(tail -n1 <<<"$deb")
[ -f "$deb" ] || fail "scripts/package.sh named no file: '$deb'"
echo "   $deb"
changes=${deb%.deb}.changes

step "checking the package's control fields"
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tervania ] || fail "Package is '$(field Package)'"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
depends=$(field Depends)
for dep in fonts-liberation libqt6widgets6 libqt6svg6; do
  grep -qw -- "$dep" <<<"$depends" || fail "Depends lacks $dep: $depends"
done

# The source and the binary package, as a distribution's checker sees them.
# Informational and pedantic tags are shown but do not fail the test.
step "checking the source and the package with lintian"
lintian_rc=0
lintian --fail-on error,warning --display-info --pedantic "$changes" >"$work/lintian.log" 2>&1 ||
  lintian_rc=$?
grep -v '^running with root privileges' "$work/lintian.log" || true
count() { grep -c "^$1: " "$work/lintian.log" || true; }
echo "   lintian: $(count E) errors, $(count W) warnings, $(count I) informational, $(count P) pedantic"
[ "$lintian_rc" -eq 0 ] || fail "lintian found errors or warnings (exit $lintian_rc)"

step "checking the package's files as software centres see them"
mkdir "$work/tree"
dpkg-deb -x "$deb" "$work/tree"
appstreamcli validate-tree --no-net "$work/tree" || fail "appstreamcli validate-tree"

if dpkg-query -W -f='${Status}' tervania 2>/dev/null | grep -q "install ok installed"; then
  step "keeping the installed version $(dpkg-query -W -f='${Version}' tervania) aside"
  mkdir -p "$root/build-deb/kept"
  rm -f "$root"/build-deb/kept/tervania_*.deb
  (cd "$root/build-deb/kept" && $sudo dpkg-repack tervania >/dev/null) || fail "dpkg-repack tervania"
  kept=$(ls "$root"/build-deb/kept/tervania_*.deb)
  apt-mark showauto tervania | grep -q . && kept_auto=yes
  apt remove tervania || fail "apt-get remove tervania"
  echo "   $kept"
fi

step "installing the package"
installed=yes
apt install "$deb" || fail "apt-get install $deb"

step "checking the installed files"
[ -x "$games_bin" ] || fail "no program at $games_bin"
[ ! -e /usr/bin/tervania ] || fail "/usr/bin/tervania is there too"
# A player's login shell finds the game by its name (root's PATH has no
# /usr/games, so ask as an ordinary user).
found=$(env -i setpriv --reuid=nobody --regid=nogroup --clear-groups bash -lc 'command -v tervania') ||
  fail "an ordinary user's login shell does not find tervania"
[ "$found" = "$games_bin" ] || fail "an ordinary user's shell finds tervania at $found"
desktop=/usr/share/applications/$app_id.desktop
metainfo=/usr/share/metainfo/$app_id.metainfo.xml
[ -f "$desktop" ] || fail "no launcher at $desktop"
desktop-file-validate "$desktop" || fail "desktop-file-validate $desktop"
grep -qx "Exec=$games_bin %f" "$desktop" || fail "the launcher does not start $games_bin with a file"
grep -qx "MimeType=$mime;" "$desktop" || fail "the launcher does not open $mime"
grep -qx "Icon=tervania" "$desktop" || fail "the launcher does not name the icon tervania"
[ -f "$metainfo" ] || fail "no metainfo at $metainfo"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate $metainfo"
for icon in apps/tervania mimetypes/application-x-tervania-save; do
  [ -f "/usr/share/icons/hicolor/scalable/$icon.svg" ] || fail "no scalable icon $icon"
  for size in "${sizes[@]}"; do
    png=/usr/share/icons/hicolor/${size}x${size}/$icon.png
    [ -f "$png" ] || fail "no icon at $png"
    # Width and height are the two big-endian words at byte 16 of a PNG.
    dims=$(od -An -tu1 -j16 -N8 "$png" |
      awk '{ print $1*16777216 + $2*65536 + $3*256 + $4 "x" $5*16777216 + $6*65536 + $7*256 + $8 }')
    [ "$dims" = "${size}x${size}" ] || fail "$png is $dims, not ${size}x${size}"
  done
done
for lang in en ru; do
  page=$(man -L "$lang" -w tervania 2>/dev/null) || fail "man finds no page tervania for $lang"
  case $lang:$page in
    en:/usr/share/man/man6/tervania.6.gz | ru:/usr/share/man/ru/man6/tervania.6.gz) ;;
    *) fail "man shows $page for $lang" ;;
  esac
done
[ -f /usr/share/doc/tervania/copyright ] || fail "no copyright file"
zcat /usr/share/doc/tervania/changelog.gz | head -n1 | grep -q "^tervania ($(field Version))" ||
  fail "the changelog does not begin with this version"

# What a file manager asks: the type of a saved game, and the program for it.
# In a bare environment (no desktop session, an empty home), so only what the
# package installed can answer.
mkdir -p "$work/xdg-home"
printf 'not empty' >"$work/game.tvn"
xdg() {
  env -i PATH=/usr/bin:/bin HOME="$work/xdg-home" XDG_DATA_DIRS=/usr/local/share:/usr/share \
    XDG_CONFIG_DIRS=/etc/xdg xdg-mime query "$@"
}
step "checking the saved games' file type"
type=$(xdg filetype "$work/game.tvn") || fail "xdg-mime query filetype"
[ "$type" = "$mime" ] || fail "a .tvn file is of type '$type', not $mime"
app=$(xdg default "$mime") || fail "xdg-mime query default"
[ "$app" = "$app_id.desktop" ] || fail "$mime opens with '$app', not $app_id.desktop"
echo "   $type, opened by $app"

step "starting the installed game in a virtual X server"
source "$root/scripts/xsession.sh"
start_xvfb "$work" 1280x1024x24
# The name is Cyrillic: xdotool must read window names in a UTF-8 locale.
export LC_ALL=C.UTF-8

# From an empty folder with an empty home, so nothing of the source tree or of
# this user's settings can stand in for what the package installed.
mkdir "$work/home"
(cd "$work/home" && HOME="$work/home" exec "$games_bin" >"$work/game.log" 2>&1) &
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
apt remove tervania || fail "apt-get remove tervania"
installed=""
[ ! -e "$games_bin" ] || fail "$games_bin is still there after removing"
[ ! -e "$desktop" ] || fail "$desktop is still there after removing"
type=$(xdg filetype "$work/game.tvn") || true
[ "$type" != "$mime" ] || fail "a .tvn file is still of type $mime after removing"
