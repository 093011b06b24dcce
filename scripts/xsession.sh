# Helpers for scripts that run the real program in a virtual X server.
# Source it after defining `fail MESSAGE` (which must exit).

# Fails unless every command named is installed.
require_tools() {
    local tool
    for tool; do
        command -v "$tool" >/dev/null || fail "$tool is missing (install xvfb x11-utils xdotool imagemagick)"
    done
}

# Makes the working folder $work (named $1 in /tmp) and, on exit, ends the
# program ($app) and the X server and removes the folder, or keeps it with a
# message when the script failed.
begin_session() {
    session_name=$1
    work=$(mktemp -d "${TMPDIR:-/tmp}/tervania-$session_name.XXXXXX")
    xvfb_pid=""
    app=""
    _end_session() {
        local status=$?
        [ -n "$app" ] && kill "$app" 2>/dev/null || true
        [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
        wait 2>/dev/null || true
        if [ "$status" -eq 0 ]; then
            rm -rf "$work"
        else
            echo "$session_name: screenshots and logs kept in $work" >&2
        fi
    }
    trap _end_session EXIT
}

# Waits up to $1 tenths of a second for the command after it to succeed.
wait_until() {
    local tenths=$1
    shift
    for ((i = 0; i < tenths; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Starts Xvfb on a display it picks itself (so parallel runs never collide),
# logging into the folder $1, with the screen $2 (default 1024x768x24).
# Sets xvfb_pid and exports DISPLAY, and makes Qt use it at scale 1. The
# program gets a configuration and a data folder of its own in $1: the
# player's settings (zoom, recent games) and kept settlements are neither read
# nor changed.
start_xvfb() {
    local work=$1 screen=${2:-1024x768x24}
    export XDG_CONFIG_HOME="$work/config"
    export XDG_DATA_HOME="$work/data"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    wait_until 100 test -s "$work/display" || fail "Xvfb did not start (see $work/xvfb.log)"
    export DISPLAY=":$(head -n1 "$work/display")"
    export QT_QPA_PLATFORM=xcb
    unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR
}

# Waits for the visible window titled exactly $1 of the running program $2
# (whose output is in $3), and sets wid, left, top, width and height of its
# outer area and menu, the height of the menu bar above the 554-pixel client area.
await_window() {
    local title=$1 pid=$2 log=$3
    _window_found() {
        kill -0 "$pid" 2>/dev/null || fail "the program ended (see $log)"
        wid=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1)
        [ -n "$wid" ]
    }
    wait_until 150 _window_found || fail "no window titled \"$title\" appeared"
    local info
    info=$(xwininfo -id "$wid")
    _field() { awk -F: -v key="$1" '$1 ~ key { gsub(/ /, "", $2); print $2; exit }' <<<"$info"; }
    left=$(_field "Absolute upper-left X")
    top=$(_field "Absolute upper-left Y")
    width=$(_field "Width")
    height=$(_field "Height")
    menu=$((height - 554))
}

# A picture of a part of the client area of the window await_window found
# (x y width height in client pixels, then the file).
shot() {
    import -window root -crop "${3}x${4}+$((left + $1))+$((top + menu + $2))" +repage "$5" 2>/dev/null
}

# The map (at 243, 43 of the client area) shows buildings rather than the
# bare green grid: fewer than a quarter of its pixels are the field's green.
# The picture is kept in the folder $1.
map_built() {
    shot 243 43 466 466 "$1/map.png" || return 1
    local green
    green=$(convert "$1/map.png" -fill black +opaque "#008000" -fill white -opaque "#008000" \
        -format "%[fx:mean]" info:)
    awk -v g="$green" 'BEGIN { exit !(g < 0.25) }'
}

# Ends the program ($app) as a player does, through "Игра", up to its last
# item "Выход", Enter; fails unless it ends with status 0.
quit_through_menu() {
    xdotool mousemove "$((left + 20))" "$((top + menu / 2))" click 1
    sleep 0.5
    xdotool key Up Return
    _ended() { ! kill -0 "$app" 2>/dev/null; }
    wait_until 50 _ended || fail "\"Выход\" did not end the program"
    local status=0
    wait "$app" || status=$?
    app=""
    [ "$status" -eq 0 ] || fail "the program ended with status $status"
}
