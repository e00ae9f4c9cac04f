# Shared helpers of the real-window tests: a private X server (Xvfb) with a
# window manager (openbox), the program started from a folder, windows found
# through xdotool/xwininfo/xprop, screenshots compared with ImageMagick.
#
# A test sources this file with its arguments (the folder of the built
# program), calls e2e_init, and fails through `fail`. Every wait is bounded
# (wait_for); whatever this file started is stopped on any exit, and the
# screenshots of a failed test are kept in a folder printed with the failure.
# POSIX sh.
# shellcheck disable=SC2034,SC2046,SC2086 # E2E_TITLE is for the tests; lists of window ids and "x y w h" are split on purpose

E2E_SCREEN_W=1024
E2E_SCREEN_H=768
E2E_TITLE='カナリエ'

# --- life cycle ------------------------------------------------------------

# e2e_init NAME BINDIR
e2e_init() {
    E2E_NAME=$1
    E2E_START=$(now_ms)
    BIN=$2
    [ -n "$BIN" ] || { echo "usage: sh $0 <folder of the built program>" >&2; exit 2; }
    BIN=$(cd "$BIN" && pwd) || exit 2
    [ -x "$BIN/kanarie" ] || { echo "$E2E_NAME: no program at $BIN/kanarie" >&2; exit 2; }
    for tool in Xvfb openbox xdotool xwininfo xprop xev import convert compare identify djpeg xmessage timeout; do
        command -v "$tool" >/dev/null 2>&1 && continue
        echo "$E2E_NAME: '$tool' is missing (Debian packages: xvfb openbox xdotool" \
             "x11-utils imagemagick libjpeg-turbo-progs coreutils)" >&2
        exit 2
    done
    WORK=$(mktemp -d "${TMPDIR:-/tmp}/kanarie-e2e-$E2E_NAME.XXXXXX") || exit 2
    # Artefacts a person may want to look at after a passing run, too.
    ARTEFACTS=${E2E_ARTEFACTS:-$(dirname "$BIN")/e2e-artefacts}/$E2E_NAME
    mkdir -p "$ARTEFACTS" || exit 2
    # What the program keeps for its reader (settings, the place, saves of
    # an installed program) goes into the test's own folders.
    XDG_CONFIG_HOME=$WORK/config XDG_STATE_HOME=$WORK/state XDG_DATA_HOME=$WORK/data
    export XDG_CONFIG_HOME XDG_STATE_HOME XDG_DATA_HOME
    E2E_FAILED=0
    E2E_STEP=0
    E2E_DETAIL='' E2E_MISMATCH='' E2E_SHOT_NAME='' PROGRAM_LOG=''
    PROGRAM_PID='' PROGRAM_WRAPPER='' WM_PID='' X_PID='' HELPER_PID=''
    trap e2e_cleanup EXIT
    trap 'exit 129' HUP
    trap 'exit 130' INT
    trap 'exit 143' TERM
}

fail() {
    E2E_FAILED=1
    echo "FAIL $E2E_NAME: $*" >&2
    [ -z "$E2E_DETAIL" ] || echo "  last observation: $E2E_DETAIL" >&2
    [ -z "$E2E_MISMATCH" ] || echo "  last screen: $(describe_mismatch)" >&2
    if [ -n "$PROGRAM_LOG" ] && [ -s "$PROGRAM_LOG" ]; then
        echo "  program output:" >&2
        sed 's/^/    /' "$PROGRAM_LOG" | head -20 >&2
    fi
    if [ -n "$DISPLAY" ] && [ -n "$X_PID" ]; then
        import -silent -window root "$WORK/failure-screen.png" 2>/dev/null
        echo "  screen at the failure: $WORK/failure-screen.png" >&2
    fi
    exit 1
}

# check_failed MESSAGE: a failure after which the test can still go on and
# find more; the test ends failed (e2e_finish).
check_failed() {
    E2E_FAILED=1
    echo "FAIL $E2E_NAME: $*" >&2
}

# e2e_finish: the end of a test; fails it if a check failed on the way.
e2e_finish() {
    [ "$E2E_FAILED" -eq 0 ] || exit 1
    note "passed"
    exit 0
}

note() {
    _ms=$(($(now_ms) - E2E_START))
    echo "$E2E_NAME: [$((_ms / 1000)).$((_ms % 1000 / 100))s] $*"
}

# A process is gone when it no longer exists or is only waiting to be reaped.
gone() {
    [ -r "/proc/$1/stat" ] || return 0
    case $(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null) in Z*|'') return 0 ;; esac
    return 1
}

# stop_pid PID: TERM, then KILL if it does not go within 3 s.
stop_pid() {
    [ -n "$1" ] || return 0
    kill -TERM "$1" 2>/dev/null || return 0
    _sp_end=$(($(now_ms) + 3000))
    while ! gone "$1" && [ "$(now_ms)" -lt "$_sp_end" ]; do sleep 0.05; done
    gone "$1" || kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    return 0
}

e2e_cleanup() {
    _rc=$?
    trap - EXIT HUP INT TERM
    stop_pid "$HELPER_PID"
    stop_pid "$PROGRAM_PID"
    stop_pid "$PROGRAM_WRAPPER"
    stop_pid "$WM_PID"
    stop_pid "$X_PID"
    if [ "$_rc" -ne 0 ] || [ "$E2E_FAILED" -ne 0 ]; then
        echo "$E2E_NAME: screenshots and logs kept in $WORK" >&2
        [ "$_rc" -ne 0 ] || _rc=1
    else
        rm -rf "$WORK"
    fi
    exit "$_rc"
}

now_ms() { date +%s%3N; }

# wait_for SECONDS WHAT COMMAND [ARGS...]: polls COMMAND every 50 ms until it
# succeeds; fails the test with WHAT once SECONDS have passed.
wait_for() {
    _wf_end=$(($(now_ms) + $1 * 1000))
    _wf_what=$2
    shift 2
    E2E_DETAIL='' E2E_MISMATCH=''
    while :; do
        "$@" && { E2E_DETAIL='' E2E_MISMATCH=''; return 0; }
        [ "$(now_ms)" -lt "$_wf_end" ] || fail "timed out waiting for $_wf_what"
        sleep 0.05
    done
}

# wait_within SECONDS COMMAND [ARGS...]: the same, but answers false instead
# of failing the test.
wait_within() {
    _ww_end=$(($(now_ms) + $1 * 1000))
    shift
    while :; do
        "$@" && return 0
        [ "$(now_ms)" -lt "$_ww_end" ] || return 1
        sleep 0.05
    done
}

# --- X server and window manager ------------------------------------------

# start_x [DEPTH]: a new Xvfb on a free display, 1024 x 768 at DEPTH (24
# or 16).
start_x() {
    E2E_DEPTH=${1:-24}
    E2E_MASK=$(five_bit_mask)
    : >"$WORK/display"
    X_LOG=$WORK/xvfb.log
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN_W}x${E2E_SCREEN_H}x$E2E_DEPTH" -nolisten tcp \
        -noreset 3>"$WORK/display" >"$X_LOG" 2>&1 &
    X_PID=$!
    wait_for 10 "Xvfb to start (see $X_LOG)" x_ready
    DISPLAY=:$(head -n 1 "$WORK/display")
    export DISPLAY
    unset WAYLAND_DISPLAY
}

# stop_x: ends the window manager and the X server (the program first).
stop_x() {
    stop_pid "$WM_PID"
    stop_pid "$X_PID"
    WM_PID='' X_PID=''
    unset DISPLAY
}

x_ready() {
    gone "$X_PID" && fail "the X server exited: $(tail -n 3 "$X_LOG")"
    grep -q '^[0-9][0-9]*$' "$WORK/display"
}

# --- an X server with several display modes --------------------------------
# Xvfb offers one display mode only. Xorg with the dummy video driver offers
# a monitor's usual list (1024 x 768, 800 x 600, 640 x 480 and more) and
# switches between them through RandR, as a real screen does. It runs as
# root only.

# need_xorg_dummy: ends the test as skipped (exit code 77) where that server
# cannot run, and as broken where a part of it is missing.
need_xorg_dummy() {
    if [ "$(id -u)" -ne 0 ]; then
        echo "$E2E_NAME: skipped: Xorg with the dummy video driver runs as root only" >&2
        trap - EXIT
        rm -rf "$WORK"
        exit 77
    fi
    for tool in Xorg xrandr; do
        command -v "$tool" >/dev/null 2>&1 && continue
        echo "$E2E_NAME: '$tool' is missing (Debian packages: xserver-xorg-core x11-xserver-utils)" >&2
        exit 2
    done
    [ -f "$(Xorg -showDefaultModulePath 2>&1)/drivers/dummy_drv.so" ] && return 0
    echo "$E2E_NAME: the dummy video driver is missing (Debian package: xserver-xorg-video-dummy)" >&2
    exit 2
}

# start_xorg_dummy: that server on a free display at 1024 x 768, depth 24,
# in place of start_x, and stopped as Xvfb is (stop_x, or any exit). It has
# no input devices of its own (xdotool's go through XTEST) and leaves the
# machine's consoles alone: it shares the current virtual terminal and
# never switches to another.
start_xorg_dummy() {
    E2E_DEPTH=24
    E2E_MASK=$(five_bit_mask)
    cat >"$WORK/xorg.conf" <<EOF
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoEnableDevices" "false"
    Option "AllowEmptyInput" "true"
    Option "DontVTSwitch" "true"
    Option "BlankTime" "0"
    Option "StandbyTime" "0"
    Option "SuspendTime" "0"
    Option "OffTime" "0"
EndSection
Section "Device"
    Identifier "dummy-card"
    Driver "dummy"
    VideoRam 32768
EndSection
Section "Monitor"
    Identifier "dummy-monitor"
    HorizSync 5.0 - 1000.0
    VertRefresh 5.0 - 200.0
EndSection
Section "Screen"
    Identifier "dummy-screen"
    Device "dummy-card"
    Monitor "dummy-monitor"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "${E2E_SCREEN_W}x$E2E_SCREEN_H" "800x600" "640x480"
    EndSubSection
EndSection
EOF
    : >"$WORK/display"
    X_LOG=$WORK/xorg.log
    Xorg -displayfd 3 -config "$WORK/xorg.conf" -noreset -nolisten tcp -sharevts -novtswitch \
        -logfile "$X_LOG" 3>"$WORK/display" >"$WORK/xorg.out" 2>&1 &
    X_PID=$!
    wait_for 20 "Xorg to start (see $X_LOG)" x_ready
    DISPLAY=:$(head -n 1 "$WORK/display")
    export DISPLAY
    unset WAYLAND_DISPLAY
    [ "$(screen_mode)" = "${E2E_SCREEN_W}x$E2E_SCREEN_H" ] ||
        fail "Xorg started in mode '$(screen_mode)', expected ${E2E_SCREEN_W}x$E2E_SCREEN_H"
}

# screen_mode: the mode the screen shows, "WxH": RandR's mode of the
# connected output.
screen_mode() {
    xrandr --current 2>/dev/null | awk '
        / connected/ { for (i = 3; i <= NF; i++) if ($i ~ /^[0-9]+x[0-9]+\+/) { sub(/\+.*/, "", $i); print $i; exit } }'
}

# screen_size: the root window's "width height".
screen_size() { xwininfo -root 2>/dev/null | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w, h }'; }

# start_wm: openbox with a configuration of its own, so that what it does
# with a click or Alt+F4 does not depend on the machine's settings. A click
# focuses and raises a window, as desktops do, and still reaches it: openbox
# passes on a press bound in the Client context once its actions are done,
# while a press bound in the Frame context without a modifier would be
# grabbed on the frame and kept from the window inside. Alt with a middle
# click asks the window under the pointer to close (as Alt+F4 does for the
# focused one); xmessage windows (used to cover the game window) go to the
# always-on-top layer.
start_wm() {
    cat >"$WORK/openbox.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
  <keyboard>
    <keybind key="A-F4"><action name="Close"/></keybind>
  </keyboard>
  <mouse>
    <context name="Client">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
      <mousebind button="A-Middle" action="Click"><action name="Close"/></mousebind>
    </context>
    <context name="Titlebar">
      <mousebind button="Left" action="Press"><action name="Focus"/><action name="Raise"/></mousebind>
    </context>
  </mouse>
  <applications>
    <application class="Xmessage"><layer>above</layer></application>
  </applications>
</openbox_config>
EOF
    XDG_CONFIG_HOME=$WORK/xdg XDG_CACHE_HOME=$WORK/xdg openbox --sm-disable --config-file "$WORK/openbox.xml" \
        >"$WORK/openbox.log" 2>&1 &
    WM_PID=$!
    wait_for 10 "openbox to manage windows (see $WORK/openbox.log)" wm_ready
}

wm_ready() {
    gone "$WM_PID" && fail "openbox exited: $(tail -n 3 "$WORK/openbox.log")"
    _check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p')
    [ -n "$_check" ] && xprop -id "$_check" _NET_WM_NAME 2>/dev/null | grep -q Openbox
}

# --- the program -----------------------------------------------------------

# copy_program DIR: the program with its data set in DIR, to be altered.
# A copy, not a link: the program finds its data beside its resolved path,
# and the display's guard, display_guard, beside itself.
copy_program() {
    mkdir -p "$1"
    set -- "$1" "$BIN/kanarie" "$BIN/display_guard"
    for _entry in "$BIN"/*; do
        if [ -d "$_entry" ] || { [ -f "$_entry" ] && [ ! -x "$_entry" ]; }; then set -- "$@" "$_entry"; fi
    done
    _to=$1
    shift
    cp -R "$@" "$_to/"
}

# start_program [DIR] [VAR=VALUE...]: runs DIR/kanarie (DIR defaults to the
# built one) without sound hardware; its exit code lands in $WORK/program.rc.
# It takes signals as when started from a terminal: sh would have it ignore
# SIGINT and SIGQUIT, as a job in the background.
start_program() {
    _dir=${1:-$BIN}
    [ $# -gt 0 ] && shift
    PROGRAM_LOG=$WORK/program.log
    rm -f "$WORK/program.rc" "$WORK/program.pid"
    (
        env --default-signal=HUP,INT,QUIT,TERM -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$@" "$_dir/kanarie" \
            >"$PROGRAM_LOG" 2>&1 &
        echo $! >"$WORK/program.pid"
        wait $!
        echo $? >"$WORK/program.rc"
    ) &
    PROGRAM_WRAPPER=$!
    wait_for 5 "the program to start" test -s "$WORK/program.pid"
    PROGRAM_PID=$(cat "$WORK/program.pid")
}

program_exited() { [ -s "$WORK/program.rc" ]; }

# start_at_title: a 24-bit display with a window manager, the expected
# title screens (title_pictures screen), and the program started on it and
# showing its title.
start_at_title() {
    start_x 24
    start_wm
    title_pictures screen
    start_program "$BIN" LC_ALL=C.UTF-8
    wait_for 20 "the title picture" screen_is title "$WORK/title.ppm"
}

# expect_exit SECONDS CODE
expect_exit() {
    wait_for "$1" "the program to end" program_exited
    _code=$(cat "$WORK/program.rc")
    [ "$_code" -eq "$2" ] || fail "the program ended with exit code $_code, expected $2"
    wait "$PROGRAM_WRAPPER" 2>/dev/null
    PROGRAM_PID='' PROGRAM_WRAPPER=''
}

# hand_click [BUTTON]: a click as a hand makes it, the button held for a
# tenth of a second. xdotool's own click lets go in the same moment; a
# release that comes while SDL is still taking the press can reach another
# of the program's windows, as SDL moves the pointer grab to the window with
# the keyboard focus for the time of a press and back.
hand_click() { xdotool mousedown "${1:-1}" sleep 0.1 mouseup "${1:-1}"; }

# --- windows ---------------------------------------------------------------

# The program's windows that are on screen.
program_windows() { xdotool search --onlyvisible --pid "$PROGRAM_PID" 2>/dev/null; }

window_count() { program_windows | wc -l; }

# windows_shown N: at least N of the program's windows are on screen.
windows_shown() { [ "$(window_count)" -ge "$1" ]; }

# geometry ID: "x y width height" of the window's inside on the root.
geometry() {
    xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X:/ { x = $4 } /Absolute upper-left Y:/ { y = $4 }
        /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 }
        END { print x, y, w, h }'
}

# frame_geometry ID: the same for the window manager's frame around it.
frame_geometry() {
    _parent=$(xwininfo -children -id "$1" 2>/dev/null | sed -n 's/.*Parent window id: \(0x[0-9a-f]*\).*/\1/p')
    geometry "$_parent"
}

# frame_extents ID: "left right top bottom" of the decoration, "none" if unset.
frame_extents() {
    xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',' | grep . || echo none
}

# The window's title as desktops show it (UTF-8).
window_title() { xprop -id "$1" _NET_WM_NAME 2>/dev/null | sed -n 's/.*= "\(.*\)"$/\1/p'; }

# The window's title as older tools read it, from WM_NAME in whatever
# encoding it declares (STRING or COMPOUND_TEXT), given in UTF-8.
legacy_title() { LC_ALL=C.UTF-8 xprop -id "$1" WM_NAME 2>/dev/null | sed -n 's/.*= "\(.*\)"$/\1/p'; }

# The windows the window manager looks after, in hexadecimal.
managed_windows() { xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -o '0x[0-9a-f]*'; }

has_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q "$2"; }

active_window() { xprop -root _NET_ACTIVE_WINDOW 2>/dev/null | sed -n 's/.*# \(0x[0-9a-f]*\).*/\1/p'; }

is_active() { [ "$(($(active_window)))" -eq "$(($1))" ] 2>/dev/null; }

# Managed windows from bottom to top, as decimal ids.
stacking() {
    for _w in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*#//' | tr ',' ' '); do
        echo $((_w))
    done
}

# stacked_above A B: window A lies in front of window B.
stacked_above() {
    _order=$(stacking)
    _a=$(echo "$_order" | grep -n "^$(($1))\$" | cut -d: -f1)
    _b=$(echo "$_order" | grep -n "^$(($2))\$" | cut -d: -f1)
    [ -n "$_a" ] && [ -n "$_b" ] && [ "$_a" -gt "$_b" ]
}

# watch_focus ID: from now on $WORK/focus.log records the focus coming to
# and leaving window ID (xev, as the helper process). A spy on the root's
# _NET_ACTIVE_WINDOW would not do: xprop reads the property only after each
# change, and misses a focus that comes and goes at once.
watch_focus() {
    _fw_id=$1
    xev -id "$1" -event focus -event property >"$WORK/focus.log" 2>&1 &
    HELPER_PID=$!
    wait_for 5 "xev to watch the focus of window $1" focus_watched
}
# xev is ready once a property change of our own on the window comes through.
focus_watched() {
    xprop -id "$_fw_id" -f KANARIE_E2E_MARK 8s -set KANARIE_E2E_MARK 1 2>/dev/null
    grep -q '^PropertyNotify' "$WORK/focus.log"
}
unwatch_focus() { stop_pid "$HELPER_PID"; HELPER_PID=''; }

# focus_came [went]: the watched window has had the focus (and lost it again);
# the passing changes of a keyboard grab do not count.
focus_came() {
    awk -v went="$1" '
        /^FocusIn/ { ev = "in" } /^FocusOut/ { ev = "out" }
        /^    mode / && $2 !~ /NotifyGrab|NotifyUngrab/ { if (ev == "in") i = 1; else if (ev == "out" && i) o = 1; ev = "" }
        END { exit !(went == "went" ? o : i) }' "$WORK/focus.log"
}

# close_window ID: the window manager asks the window to close
# (WM_DELETE_WINDOW), as for a person's Alt+F4, but without giving it the
# focus first: Alt + middle click near its top-left corner, which must not
# be covered by another window.
close_window() {
    set -- $(geometry "$1")
    xdotool mousemove $(($1 + 4)) $(($2 + 4)) keydown alt click 2 keyup alt
}

# --- pixels ----------------------------------------------------------------
# Screenshots and expected screens are whole-screen PPM files written by
# ImageMagick at 8 bits a channel: equal pictures are equal files, so a poll
# costs one screenshot and a cmp. How much differs is worked out only for
# the message of a failure.
#
# A 16-bit display holds 5 bits of red and blue and 6 of green, made from 5
# (the program draws in 5-5-5). Reading the screen back widens them again,
# each in its own way; keeping the top 5 bits of every channel of both the
# screen and the expected picture compares exactly what the program drew.

# comparable FILE: FILE as it is compared at the display's depth.
comparable() {
    [ "$E2E_DEPTH" = 16 ] || return 0
    convert "$1" -evaluate And "$E2E_MASK" -depth 8 "$1"
}

# The top 5 bits of an 8-bit value, as ImageMagick stores it.
five_bit_mask() { convert xc:black -format '%[fx:248 * QuantumRange / 255]' info:; }

# expected_screen OUT [PICTURE X Y]: a black screen, PICTURE drawn at X,Y.
expected_screen() {
    if [ $# -gt 1 ]; then
        convert -size "${E2E_SCREEN_W}x$E2E_SCREEN_H" xc:black "$2" -geometry "+$3+$4" \
            -composite -depth 8 "$1"
    else
        convert -size "${E2E_SCREEN_W}x$E2E_SCREEN_H" xc:black -depth 8 "$1"
    fi
    comparable "$1"
}

# title_pictures [screen] [dimmed]: the game window's place, centred on the
# screen (GAME_X, GAME_Y), and the title picture as libjpeg decodes it
# ($WORK/start.ppm); with "screen" also the whole screen showing it
# ($WORK/title.ppm), with "dimmed" also the title under the empty text
# window, every channel halved and rounded down ($WORK/dim.ppm, and the
# screen showing it, $WORK/dimmed.ppm).
title_pictures() {
    GAME_X=$(((E2E_SCREEN_W - 640) / 2))
    GAME_Y=$(((E2E_SCREEN_H - 480) / 2))
    djpeg -dct int -ppm "$BIN/EVENT/start.eve" >"$WORK/start.ppm" || fail "djpeg cannot decode EVENT/start.eve"
    for _what in "$@"; do
        case $_what in
            screen) expected_screen "$WORK/title.ppm" "$WORK/start.ppm" "$GAME_X" "$GAME_Y" ;;
            dimmed)
                convert "$WORK/start.ppm" -fx 'floor(u*255/2)/255' -depth 8 "$WORK/dim.ppm"
                expected_screen "$WORK/dimmed.ppm" "$WORK/dim.ppm" "$GAME_X" "$GAME_Y"
                ;;
        esac
    done
}

# shot NAME: a screenshot of the whole screen, $SHOT. The polls of one wait
# write over each other; the steps of a test are numbered.
shot() {
    [ "$1" = "$E2E_SHOT_NAME" ] || E2E_STEP=$((E2E_STEP + 1))
    E2E_SHOT_NAME=$1
    SHOT=$WORK/$(printf %02d "$E2E_STEP")-$1.ppm
    import -silent -window root -depth 8 "$SHOT" && comparable "$SHOT"
}

# screen_is NAME EXPECTED: the whole screen shows EXPECTED pixel for pixel.
screen_is() {
    shot "$1" || return 1
    E2E_DETAIL=''
    E2E_MISMATCH="$SHOT $2"
    cmp -s "$SHOT" "$2" || return 1
    E2E_MISMATCH=''
}

# screen_is_not NAME EXPECTED: polled for as well.
screen_is_not() {
    screen_is "$@" || { E2E_MISMATCH=''; return 0; }
    E2E_DETAIL="the screen still shows $2 ($SHOT)"
    E2E_MISMATCH=''
    return 1
}

# For a failure: how the last screenshot differs from what was expected.
describe_mismatch() {
    set -- $E2E_MISMATCH
    _ae=$(compare -metric AE "$1" "$2" "$1.diff.png" 2>&1)
    _box=$(convert "$1" "$2" -compose difference -composite -trim -format '%wx%h%X%Y' info: 2>/dev/null)
    echo "$_ae pixels differ (within $_box) from $2; screen: $1, differences: $1.diff.png"
}

# colours X Y W H: how many colours the last screenshot has in that rectangle.
colours() { convert "$SHOT" -crop "${3}x${4}+$1+$2" +repage -format %k info:; }

# --- the menu and the windows of a running program ----------------------------
# Positions are in game-window coordinates, from GAME_X and GAME_Y (the game
# window's place on the root, set by the test). The bar is 20 rows, its
# captions "ゲーム" (x 2-59) and "設定" (x 60-103); a drop-down hangs under its
# caption, its items 22 rows each, two rows below the bar's bottom edge.
BAR_H=20
GAME_MENU_X=30 CONFIG_MENU_X=82
# ゲーム: はじめから, つづきから, ロード, セーブ, 終了.
START_ITEM=0 CONTINUE_ITEM=1 QUIT_ITEM=4
item_y() { echo $((BAR_H + 2 + $1 * 22 + 11)); }

# pixel X Y: the colour of the last screenshot at game-window X, Y, as RRGGBB.
pixel() { convert "$SHOT" -crop "1x1+$((GAME_X + $1))+$((GAME_Y + $2))" +repage -format '%[hex:p{0,0}]' info:; }
bar_shown() { shot bar && [ "$(pixel 630 8)" = F0F0F0 ]; }
drop_down_shown() { shot drop-down && [ "$(pixel $(($1 + 110)) $((BAR_H + 40)))" = F0F0F0 ]; }

# open_menu MENU_X: the pointer to the top edge, then a click on the caption.
open_menu() {
    xdotool mousemove $((GAME_X + 300)) $((GAME_Y + 40)) mousemove $((GAME_X + 300)) $((GAME_Y + 3))
    wait_for 10 "the menu bar at the top edge" bar_shown
    xdotool mousemove $((GAME_X + $1)) $((GAME_Y + 8)) click 1
    wait_for 10 "the drop-down" drop_down_shown $(($1 - 28))
}
# item_lit MENU_X ITEM: the item is lit under the pointer (the row's fill,
# above its caption).
item_lit() { shot item && [ "$(pixel $(($1 - 28 + 100)) $(($(item_y "$2") - 9)))" = 91C9F7 ]; }
# choose MENU_X ITEM: the menu opened, the pointer on the item until it is
# lit, a click as a hand makes it, and the pointer away again.
choose() {
    open_menu "$1"
    xdotool mousemove $((GAME_X + $1 - 28 + 50)) $((GAME_Y + $(item_y "$2")))
    wait_for 10 "the item under the pointer to light up" item_lit "$1" "$2"
    hand_click 1
    xdotool mousemove $((GAME_X + 320)) $((GAME_Y + 300))
}

# find_windows: GAME and BACKDROP, the program's 640 x 480 window and the
# one that covers the screen.
find_windows() {
    GAME='' BACKDROP=''
    for _w in $(program_windows); do
        case $(geometry "$_w") in
            "0 0 $E2E_SCREEN_W $E2E_SCREEN_H") BACKDROP=$_w ;;
            *" 640 480") GAME=$_w ;;
        esac
    done
    [ -n "$GAME" ] && [ -n "$BACKDROP" ]
}

# The confirmation box: a window of the program that the window manager
# looks after, neither the game window nor the backdrop.
box_window() {
    [ -n "${GAME:-}" ] || find_windows || return 1
    for _w in $(managed_windows); do
        [ "$((_w))" -eq "$GAME" ] || [ "$((_w))" -eq "$BACKDROP" ] && continue
        program_windows | grep -qx "$((_w))" && { echo "$((_w))"; return 0; }
    done
    return 1
}
box_shown() { BOX=$(box_window); }
box_gone() { ! box_window >/dev/null; }

# --- the story's click waits ---------------------------------------------------
# reading_marks: the state new_mark keeps, from no wait seen yet.
reading_marks() {
    : >"$WORK/last-wait.ppm"
    LAST_GOLD=0
}
# gold: bright gold pixels in the game window. Over the dimmed scene (at
# most half bright) only the click marks have them.
gold() {
    convert "$SHOT" -crop "640x480+$GAME_X+$GAME_Y" +repage \
        -fx 'r > 0.75 && g > 0.5 && b < 0.7 ? 1 : 0' -format '%[fx:round(mean*w*h)]' info:
}
# brightest: the highest channel value (0-255) in the game window's bottom
# 16 rows, below the last line of text: at most 127 over the dimmed scene.
brightest() {
    convert "$SHOT" -crop "640x16+$GAME_X+$((GAME_Y + 464))" +repage -separate -append \
        -format '%[fx:round(maxima*255)]' info:
}
# new_mark: a click wait has begun since the last one. Each wait draws its
# mark, gold, over the dimmed scene and leaves it there until the page is
# cleared, and typing draws no gold: the gold on screen changes exactly
# when a wait begins (or a page is cleared, which no wait follows at once).
new_mark() {
    shot mark || return 1
    _b=$(brightest)
    [ "$_b" -le 127 ] || { E2E_DETAIL="not the dimmed scene (a channel at $_b; $SHOT)"; return 1; }
    _g=$(gold)
    E2E_DETAIL="$_g gold pixels, $LAST_GOLD at the last wait ($SHOT)"
    [ "$_g" -ge 30 ] && [ "$_g" -ne "$LAST_GOLD" ] || return 1
    cp "$SHOT" "$WORK/last-wait.ppm"
    LAST_GOLD=$_g
}
# go_on: a left click in the game window, as often as it takes for the
# story to leave its click wait (a click that came while it was still
# typing is not kept, as a reader finds too).
go_on() {  # go_on [KEY]: the left button, or its keyboard twin
    for _try in 1 2 3; do
        if [ $# -gt 0 ]; then
            xdotool key "$1"
        else
            xdotool mousemove $((GAME_X + 320)) $((GAME_Y + 300)) click 1
        fi
        wait_within 5 screen_is_not left-wait "$WORK/last-wait.ppm" && return 0
    done
    fail "three presses did not end the click wait ($SHOT)"
}


# --- full screen, and boxes of SDL's own -------------------------------------------
mode_is() {  # mode_is WxH: the output shows that mode and the root has its size
    E2E_DETAIL="screen mode $(screen_mode), root $(screen_size)"
    [ "$(screen_mode)" = "$1" ] && [ "$(screen_size)" = "$(echo "$1" | tr x ' ')" ]
}
game_at() {  # game_at "X Y W H"
    E2E_DETAIL="game window at $(geometry "$GAME")"
    [ "$(geometry "$GAME")" = "$1" ]
}

# no_font_config: $WORK/no-fonts.conf, a fontconfig setup that knows no font at all.
no_font_config() {
    cat >"$WORK/no-fonts.conf" <<'EOF_CONF'
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><cachedir>CACHE</cachedir></fontconfig>
EOF_CONF
    sed -i "s|CACHE|$WORK/fontconfig-cache|" "$WORK/no-fonts.conf"
}

# framed_box: a decorated window on screen (the game's windows have no frame).
# SDL's box belongs to another process, so every managed window is looked at.
framed_box() {
    for _w in $(managed_windows); do
        xwininfo -id "$_w" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
        case $(frame_extents "$_w") in "0 0 0 0" | none) ;; *) echo "$_w"; return ;; esac
    done
}
# framed_box_shown: for wait_for; the box in $BOX.
framed_box_shown() { BOX=$(framed_box); [ -n "$BOX" ]; }
