# The program's windows at start: the black backdrop over the whole screen,
# the borderless top-most game window centred in front of it with the title
# picture exactly as libjpeg decodes it, repainted whenever it is uncovered,
# kept in front when the backdrop is clicked; closing the backdrop ends the
# program with exit code 0. On a 16-bit display too, where the picture
# takes the 5-5-5 form.
# shellcheck disable=SC2046,SC2086,SC2317 # "x y w h" lists are split on purpose; checks run through wait_for
. "$(dirname "$0")/lib.sh"
e2e_init window "$1"

title_pictures

screen_shows() { screen_is "$1" "$WORK/$2.ppm"; }

front_after_click() { stacked_above "$GAME" "$BACKDROP" && screen_shows clicked screen; }

cover_and_uncover() {
    xmessage -geometry 720x540+150+100 cover >/dev/null 2>&1 &
    HELPER_PID=$!
    wait_for 10 "a window to cover the game window" screen_is_not covered "$WORK/screen.ppm"
    stop_pid "$HELPER_PID"
    HELPER_PID=''
    wait_for 10 "the game window to be repainted after being uncovered" screen_shows uncovered screen
    note "repainted after being covered"
}

click_backdrop() {
    # A click on the backdrop gives it the focus, and the window manager
    # raises it; the game window must still end up in front. The click has
    # been handled once the backdrop has had the focus, if only for a moment.
    wait_for 5 "the restored game window to have the focus" is_active "$GAME"
    watch_focus "$BACKDROP"
    xdotool mousemove 40 $((E2E_SCREEN_H - 40)) click 1
    wait_for 5 "the click to give the backdrop the focus" focus_came
    unwatch_focus
    if wait_within 5 front_after_click; then
        note "the game window stays in front of a clicked backdrop"
    else
        shot clicked
        check_failed "a click brought the backdrop in front of the game window" \
            "(stacking from the bottom: $(stacking | tr '\n' ' '); screen: $SHOT)"
    fi
}

# run_at_depth DEPTH all|picture: "picture" leaves out what does not depend
# on the display's depth (covering by another window, the click).
run_at_depth() {
    DEPTH=$1 PARTS=$2
    note "$DEPTH-bit display"
    start_x "$DEPTH"
    start_wm
    # What the screen must show: the title picture at the centre, black around.
    expected_screen "$WORK/screen.ppm" "$WORK/start.ppm" "$GAME_X" "$GAME_Y"
    expected_screen "$WORK/black.ppm"

    start_program "$BIN"
    wait_for 10 "the backdrop and the game window to be shown" windows_shown 2
    [ "$(window_count)" -eq 2 ] || fail "expected 2 windows on screen, found: $(program_windows | tr '\n' ' ')"

    # The backdrop is the larger of the two; each one's size is checked below.
    set -- $(program_windows)
    set -- "$1" $(geometry "$1") "$2" $(geometry "$2")
    if [ $(($4 * $5)) -ge $(($9 * ${10})) ]; then BACKDROP=$1 GAME=$6; else BACKDROP=$6 GAME=$1; fi

    [ "$(geometry "$GAME")" = "$GAME_X $GAME_Y 640 480" ] ||
        fail "game window at $(geometry "$GAME") (x y width height), expected $GAME_X $GAME_Y 640 480"
    [ "$(geometry "$BACKDROP")" = "0 0 $E2E_SCREEN_W $E2E_SCREEN_H" ] ||
        fail "backdrop at $(geometry "$BACKDROP"), expected 0 0 $E2E_SCREEN_W $E2E_SCREEN_H"
    [ "$(window_title "$GAME")" = "$E2E_TITLE" ] || fail "game window titled '$(window_title "$GAME")'"
    # Pagers and xdotool read the older WM_NAME: the same title, not mojibake.
    [ "$(legacy_title "$GAME")" = "$E2E_TITLE" ] || fail "game window's WM_NAME reads '$(legacy_title "$GAME")'"
    xdotool search --name "^$E2E_TITLE\$" | grep -qx "$(($GAME))" ||
        fail "xdotool search --name $E2E_TITLE does not find the game window"
    for w in "$GAME" "$BACKDROP"; do
        [ "$(frame_extents "$w")" = "0 0 0 0" ] || fail "window $w is decorated: frame extents $(frame_extents "$w")"
        [ "$(frame_geometry "$w")" = "$(geometry "$w")" ] ||
            fail "window $w has a frame at $(frame_geometry "$w") around $(geometry "$w")"
    done
    has_state "$GAME" _NET_WM_STATE_ABOVE || fail "the game window is not always on top"
    has_state "$BACKDROP" _NET_WM_STATE_ABOVE && fail "the backdrop is always on top"
    stacked_above "$GAME" "$BACKDROP" || fail "the backdrop lies in front of the game window: $(stacking | tr '\n' ' ')"

    wait_for 10 "the title picture, centred on a black screen" screen_shows start screen
    note "windows placed, title picture shown"

    # Uncovered by another top-most window going away: the picture comes back
    # from the program's copy (Xvfb keeps nothing of a covered window).
    [ "$PARTS" = all ] && cover_and_uncover

    # Minimized and restored: the whole window is exposed again.
    xdotool windowminimize --sync "$GAME"
    wait_for 10 "the minimized game window to leave the screen" screen_shows minimized black
    xdotool windowactivate --sync "$GAME" >/dev/null 2>&1
    wait_for 10 "the game window to be repainted after being restored" screen_shows restored screen
    has_state "$GAME" _NET_WM_STATE_ABOVE || fail "the restored game window is no longer always on top"
    note "repainted after being minimized"

    [ "$PARTS" = all ] && click_backdrop

    close_window "$BACKDROP"
    expect_exit 10 0
    note "closing the backdrop ends the program with exit code 0"
    stop_x
}

run_at_depth 24 all
run_at_depth 16 picture
e2e_finish
