# Every way the program can end while full screen is on, on a server that
# offers 640 x 480 (Xorg with the dummy video driver, under openbox): its
# own close (ゲーム → 終了 → Return), the quit request that SIGTERM, SIGINT,
# SIGHUP (the terminal closed) and SIGQUIT (the terminal's Ctrl+\) become,
# and the endings no code of the program sees: SIGKILL, `pkill -9 kanarie`
# (what one types at a hung game), a SIGKILL inside the switch itself (a
# preloaded library kills the program as soon as SDL has switched), a crash
# (SIGSEGV) and its X connection killed (xkill on the game window). Each
# time the screen is back at 1024 x 768 within 3 s, given back by the
# program itself or, where it could not, by the display's guard
# (display_guard), which has ended. No core file lies in the data folder,
# but after the crash where the system's policy puts it there: the program
# leaves that policy alone. The guard is one a run: switching full screen
# off and on again keeps it.
# shellcheck disable=SC2034,SC2046,SC2086,SC2317,SC3045 # E2E_DETAIL is for lib.sh; lists are split on purpose; checks run through wait_for; dash and bash take ulimit -c
. "$(dirname "$0")/lib.sh"
e2e_init endings "$1"

need_xorg_dummy
for tool in xkill pgrep pkill setsid; do
    command -v $tool >/dev/null 2>&1 || fail "'$tool' is missing (Debian packages: x11-utils procps util-linux)"
done
KILL_IN_SWITCH=$(dirname "$BIN")/tools/kanarie_kill_in_switch.so
[ -f "$KILL_IN_SWITCH" ] || fail "no $KILL_IN_SWITCH (cmake --build <build> --target kanarie_kill_in_switch)"
start_xorg_dummy
start_wm

SCREEN="${E2E_SCREEN_W}x$E2E_SCREEN_H"
title_pictures screen
HOME_X=$GAME_X HOME_Y=$GAME_Y

# The program runs from a copy of its folder, which is also its working
# folder, as for a reader who starts it there: a core file would be written
# into it. Core files are allowed from here on, as far as the hard limit
# lets, so that the check can fail.
DATA=$WORK/data
copy_program "$DATA"
[ -x "$DATA/display_guard" ] || fail "no display_guard beside the program in $BIN"
cd "$DATA" || fail "cannot enter $DATA"
ulimit -c unlimited 2>/dev/null || ulimit -c "$(ulimit -H -c)"
[ "$(ulimit -c)" != 0 ] || note "core files are off (hard limit 0): the core file checks cannot fail here"
# Whether the system writes a crash's core file into the crashed program's
# working folder (a core_pattern that is neither a pipe nor a path).
case $(cat /proc/sys/kernel/core_pattern 2>/dev/null) in
    '' | '|'* | */*) CORES_HERE=no ;;
    *) CORES_HERE=$([ "$(ulimit -c)" != 0 ] && echo yes || echo no) ;;
esac
[ "$CORES_HERE" = yes ] ||
    note "core files do not come into the working folder here: the crash's core file is not looked for"

FULL_SCREEN_ITEM=2


# The guards running: every process started as the copy's display_guard,
# whoever its parent is by now (a zombie has no command line).
guards() { pgrep -xf "$DATA/display_guard"; }
# one_guard: exactly one runs, the program's child; GUARD is its id.
one_guard() {
    GUARD=$(guards)
    E2E_DETAIL="guards running: ${GUARD:-none}"
    [ -n "$GUARD" ] && [ "$(echo "$GUARD" | wc -l)" -eq 1 ] &&
        [ "$(awk '{ print $4 }' "/proc/$GUARD/stat" 2>/dev/null)" = "$PROGRAM_PID" ]
}
no_guard() {
    _left=$(guards)
    E2E_DETAIL="guards still running: $_left"
    [ -z "$_left" ]
}
cores() {
    for _f in "$DATA"/core*; do
        [ -e "$_f" ] && echo "${_f##*/}"
    done
}

leads_session() {
    _sid=$(sed 's/.*) //' "/proc/$PROGRAM_PID/stat" 2>/dev/null | awk '{ print $4 }')
    E2E_DETAIL="the program $PROGRAM_PID is in session ${_sid:-none}"
    [ "$_sid" = "$PROGRAM_PID" ]
}
# start_at_title [VAR=VALUE...]: each run in a session of its own, which
# pkill is kept to: other programs named kanarie on this machine are not
# this test's to kill. Each start is a first one: the full screen a run
# ended in is remembered in the config folder, and would be back at the
# next start.
start_at_title() {
    GAME_X=$HOME_X GAME_Y=$HOME_Y
    rm -rf "$XDG_CONFIG_HOME/kanarie"
    start_program "$DATA" LC_ALL=C.UTF-8 "$@" setsid
    wait_for 5 "the program to lead a session of its own" leads_session
    wait_for 10 "the backdrop and the game window" find_windows
    wait_for 20 "the title picture" screen_is title "$WORK/title.ppm"
}

# full_screen_on: 設定 → フルスクリーン, and the game fills a 640 x 480 screen.
full_screen_on() {
    choose $CONFIG_MENU_X $FULL_SCREEN_ITEM
    wait_for 10 "the screen to switch to 640 x 480" mode_is 640x480
    GAME_X=0 GAME_Y=0
    wait_for 10 "the game window to fill the screen" game_at "0 0 640 480"
}

# end_by HOW: the program ended that way.
end_by() {
    case $1 in
        quit)
            choose $GAME_MENU_X $QUIT_ITEM
            wait_for 10 "the quit confirmation" box_shown
            wait_for 5 "the box to have the focus" is_active "$BOX"
            xdotool key Return
            ;;
        xkill) xkill -id "$GAME" >/dev/null ;;
        pkill) pkill -9 -s "$PROGRAM_PID" kanarie ;;
        *) kill -"$1" "$PROGRAM_PID" ;;
    esac
}

# Where the guard gave the display back it says so on standard error, which
# is the program's.
given_back_by_guard() { grep -q "^display_guard: the player ended in full screen; the display is given back" "$PROGRAM_LOG"; }

# HOW:EXIT_CODE:WHO, the code "-" where Xlib's end decides it; WHO gives
# the display back. "switch": killed inside the switch to full screen.
for ending in quit:0:program TERM:0:program INT:0:program HUP:0:program QUIT:0:program KILL:137:guard \
    pkill:137:guard switch:137:guard SEGV:139:guard xkill:-:guard; do
    how=${ending%%:*} code=${ending#*:} who=${code#*:} code=${code%:*}
    if [ "$how" = switch ]; then
        start_at_title LD_PRELOAD="$KILL_IN_SWITCH"
        choose $CONFIG_MENU_X $FULL_SCREEN_ITEM
    else
        start_at_title
        full_screen_on
        wait_for 5 "the display's guard to start" one_guard
    fi
    if [ "$how" = quit ]; then
        # Off and on again: the same guard stays.
        first=$GUARD
        choose $CONFIG_MENU_X $FULL_SCREEN_ITEM
        wait_for 10 "the screen to come back at $SCREEN" mode_is "$SCREEN"
        GAME_X=$HOME_X GAME_Y=$HOME_Y
        wait_for 5 "the game window back at its place" game_at "$GAME_X $GAME_Y 640 480"
        one_guard || fail "full screen off: $E2E_DETAIL, expected $first alone"
        full_screen_on
        if ! one_guard || [ "$GUARD" != "$first" ]; then
            fail "full screen on again: $E2E_DETAIL, expected $first alone"
        fi
    fi
    [ "$how" = switch ] || end_by "$how"
    wait_for 5 "the program to end after $how" program_exited
    wait_for 3 "the screen at $SCREEN after $how" mode_is "$SCREEN"
    wait_for 3 "the display's guard to end after $how" no_guard
    _code=$(cat "$WORK/program.rc")
    [ "$code" = - ] || [ "$_code" -eq "$code" ] || check_failed "after $how the exit code is $_code, expected $code"
    if given_back_by_guard; then _by=guard; else _by=program; fi
    [ "$_by" = "$who" ] || check_failed "after $how the display was given back by the $_by, expected the $who"
    wait "$PROGRAM_WRAPPER" 2>/dev/null
    PROGRAM_PID='' PROGRAM_WRAPPER=''
    _cores=$(cores | tr '\n' ' ' | sed 's/ $//')
    if [ "$how" = SEGV ] && [ "$CORES_HERE" = yes ]; then
        [ -n "$_cores" ] || check_failed "after the crash no core file lies in the working folder, where this system puts it"
        _cores_said="its core file ${_cores:-missing}"
    else
        [ -z "$_cores" ] || check_failed "after $how a core file lies in the data folder: $_cores"
        _cores_said="no core file"
    fi
    rm -f "$DATA"/core*
    note "$how in full screen: exit code $_code, the screen back at $SCREEN by the $_by, no guard, $_cores_said"
done
e2e_finish
