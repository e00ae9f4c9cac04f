# Full screen on a server that offers 640 x 480 (Xorg with the dummy video
# driver, under openbox): 設定 → フルスクリーン switches the screen to
# 640 x 480 with the game window filling it, the title picture exactly as
# libjpeg decodes it; choosing it again gives the screen back at 1024 x 768
# with the game window where it stood, top-most, and the backdrop black
# around it; on once more, ゲーム → 終了 → Return ends the program with status
# 0 and the screen at 1024 x 768. The display is given back however the
# program ends from full screen: also after the window manager's close of
# the game window (Alt+F4, then OK) and after SIGTERM.
# shellcheck disable=SC2034,SC2046,SC2086,SC2317 # E2E_DETAIL is for lib.sh; "x y w h" lists are split on purpose; checks run through wait_for
. "$(dirname "$0")/lib.sh"
e2e_init fullscreen "$1"

need_xorg_dummy
start_xorg_dummy
start_wm

SCREEN="${E2E_SCREEN_W}x$E2E_SCREEN_H"
HOME_X=$(((E2E_SCREEN_W - 640) / 2))
HOME_Y=$(((E2E_SCREEN_H - 480) / 2))
djpeg -dct int -ppm "$BIN/EVENT/start.eve" >"$WORK/start.ppm" || fail "djpeg cannot decode EVENT/start.eve"
expected_screen "$WORK/title.ppm" "$WORK/start.ppm" "$HOME_X" "$HOME_Y"
convert "$WORK/start.ppm" -depth 8 "$WORK/title-full.ppm"

# The game window's place on the root: the menu's positions below are
# relative to it.
GAME_X=$HOME_X GAME_Y=$HOME_Y

FULL_SCREEN_ITEM=2
# answer_box KEY [KEY_UP]: the box, up and with the focus, answered with
# KEY, after letting go of KEY_UP. Alt held for the window manager's close
# is let go only then, as a hand slower than the window manager does: while
# the game window had the keys its release would have counted as Alt alone,
# which opens the menu (the program never sees the F4 the manager keeps).
answer_box() {
    wait_for 10 "the quit confirmation" box_shown
    wait_for 5 "the box to have the focus" is_active "$BOX"
    [ -z "$2" ] || xdotool keyup "$2"
    xdotool key "$1"
}


# ticked ITEM: dark pixels of the check mark beside 設定's ITEM, the menu open.
ticked() {
    convert "$SHOT" -crop "10x10+$((GAME_X + CONFIG_MENU_X - 28 + 9))+$((GAME_Y + $(item_y "$1") - 5))" +repage \
        -fx 'r < 0.3 ? 1 : 0' -format '%[fx:round(mean*w*h)]' info:
}
# full_screen_mark on|off: 設定 shows フルスクリーン with or without its tick.
full_screen_mark() {
    open_menu $CONFIG_MENU_X
    _dark=$(ticked $FULL_SCREEN_ITEM)
    case $1 in
        on) [ "$_dark" -ge 6 ] || check_failed "フルスクリーン has no tick while full screen is on ($_dark dark pixels; $SHOT)" ;;
        off) [ "$_dark" -eq 0 ] || check_failed "フルスクリーン has a tick while full screen is off ($_dark dark pixels; $SHOT)" ;;
    esac
    xdotool key Escape
    xdotool mousemove $((GAME_X + 320)) $((GAME_Y + 300))
}

# full_screen_on: 設定 → フルスクリーン, and the game fills a 640 x 480 screen.
full_screen_on() {
    choose $CONFIG_MENU_X $FULL_SCREEN_ITEM
    wait_for 10 "the screen to switch to 640 x 480" mode_is 640x480
    GAME_X=0 GAME_Y=0
    wait_for 10 "the game window to fill the screen" game_at "0 0 640 480"
    wait_for 10 "the title picture over the whole screen" screen_is full-screen "$WORK/title-full.ppm"
}

# start_at_title: the program started, its windows found, the title shown.
# Each start is a first one: the full screen a run ended in is remembered
# in the config folder, and would be back at the next start.
start_at_title() {
    GAME_X=$HOME_X GAME_Y=$HOME_Y
    rm -rf "$XDG_CONFIG_HOME/kanarie"
    start_program "$BIN" LC_ALL=C.UTF-8
    wait_for 10 "the backdrop and the game window" find_windows
    wait_for 20 "the title picture" screen_is title "$WORK/title.ppm"
}

# --- on, off, on again, and 終了 -------------------------------------------------
start_at_title
full_screen_on
full_screen_mark on
wait_for 10 "the menu to close over the full screen" screen_is full-screen "$WORK/title-full.ppm"
note "full screen on: $(screen_mode), the game window filling it"

choose $CONFIG_MENU_X $FULL_SCREEN_ITEM
wait_for 10 "the screen to come back at $SCREEN" mode_is "$SCREEN"
GAME_X=$HOME_X GAME_Y=$HOME_Y
wait_for 10 "the game window back at its place" game_at "$HOME_X $HOME_Y 640 480"
wait_for 10 "the title picture centred on black again" screen_is back "$WORK/title.ppm"
has_state "$GAME" _NET_WM_STATE_ABOVE || check_failed "after full screen the game window is no longer always on top"
has_state "$GAME" _NET_WM_STATE_FULLSCREEN && check_failed "after full screen the game window is still marked full-screen"
[ "$(geometry "$BACKDROP")" = "0 0 $E2E_SCREEN_W $E2E_SCREEN_H" ] ||
    check_failed "after full screen the backdrop is at $(geometry "$BACKDROP")"
stacked_above "$GAME" "$BACKDROP" || check_failed "after full screen the backdrop lies in front of the game window"
full_screen_mark off
wait_for 10 "the menu to close" screen_is back "$WORK/title.ppm"
note "full screen off: $SCREEN, the game window at $HOME_X,$HOME_Y"

full_screen_on
choose $GAME_MENU_X $QUIT_ITEM
answer_box Return
expect_exit 10 0
wait_for 10 "the screen at $SCREEN after 終了" mode_is "$SCREEN"
note "終了 from full screen: exit code 0, the screen back at $SCREEN"

# --- the window manager's close of the game window, then OK ------------------------
start_at_title
full_screen_on
wait_for 5 "the game window to have the focus" is_active "$GAME"
xdotool keydown alt key F4
answer_box Return alt
expect_exit 10 0
wait_for 10 "the screen at $SCREEN after Alt+F4 and OK" mode_is "$SCREEN"
note "Alt+F4 and OK from full screen: exit code 0, the screen back at $SCREEN"

# --- SIGTERM ---------------------------------------------------------------------
start_at_title
full_screen_on
kill -TERM "$PROGRAM_PID"
expect_exit 10 0
wait_for 10 "the screen at $SCREEN after SIGTERM" mode_is "$SCREEN"
note "SIGTERM in full screen: exit code 0, the screen back at $SCREEN"
e2e_finish
