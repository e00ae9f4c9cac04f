# The window manager's close on each of the program's windows, under
# openbox (Alt+F4 closes the focused window, Alt with a middle click the one
# under the pointer):
# - the game window asks as ゲーム → 終了 does: the confirmation box comes up,
#   a window of its own titled カナリエ; Escape (Cancel) keeps the program
#   running, Return (OK) ends it with exit code 0;
# - the menu bar is a popup that the window manager does not look after,
#   so it has no close: Alt with a middle click on it leaves the bar and its
#   menus working; Alt+F4 while it is shown goes to the game window, which
#   keeps the focus, and asks;
# - a click on the black backdrop gives the focus back to the game window
#   in front, so Alt+F4 then asks too; the backdrop's own close (Alt with a
#   middle click on the black) ends the program with exit code 0 at once.
# Whenever the program runs, the game window is on screen at its place in
# front of the backdrop: a reader is never left with the black backdrop
# alone.
# shellcheck disable=SC2046,SC2086,SC2317 # "x y w h" lists are split on purpose; checks run through wait_for
. "$(dirname "$0")/lib.sh"
e2e_init close "$1"

start_x 24
start_wm
title_pictures screen dimmed

# The pointer rests inside the game window, away from its top edge.
pointer_inside() { xdotool mousemove $((GAME_X + 320)) $((GAME_Y + 300)); }
bar_window() {
    for _w in $(program_windows); do
        [ "$(geometry "$_w")" = "$GAME_X $GAME_Y 640 $BAR_H" ] && { echo "$_w"; return 0; }
    done
    return 1
}


viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# game_on_screen WHEN: the program runs, and its game window is shown at its
# place in front of the backdrop.
game_on_screen() {
    gone "$PROGRAM_PID" && fail "$1: the program ended (exit code $(cat "$WORK/program.rc" 2>/dev/null))"
    viewable "$GAME" || fail "$1: the game window is not on screen (backdrop shown: $(viewable "$BACKDROP" && echo yes || echo no))"
    [ "$(geometry "$GAME")" = "$GAME_X $GAME_Y 640 480" ] || fail "$1: the game window is at $(geometry "$GAME")"
    stacked_above "$GAME" "$BACKDROP" || fail "$1: the backdrop lies in front of the game window"
}

# The closes below hold Alt down until the box is up and has the focus, and
# let go of it then, as a hand slower than the window manager does. The
# program sees nothing between the press and the release of Alt (the window
# manager keeps F4, and the Alt-click's press is no key), so a release that
# came before the close would count as Alt alone and open the menu.

# box_up HOW: the box is up after the close, with the focus; Alt is let go.
box_up() {
    wait_for 10 "the quit confirmation after $1" box_shown
    [ "$(window_title "$BOX")" = "$E2E_TITLE" ] || check_failed "$1: the box is titled '$(window_title "$BOX")'"
    game_on_screen "$1, while the box is up"
    wait_for 5 "the box to have the focus" is_active "$BOX"
    xdotool keyup alt
}

# ask_and_cancel HOW [SCREEN]: the box is up after the close; Escape says
# Cancel and the program goes on showing SCREEN (its title).
ask_and_cancel() {
    box_up "$1"
    xdotool key Escape
    wait_for 10 "the box to close on Escape after $1" box_gone
    game_on_screen "$1, after Cancel"
    wait_for 5 "the game window to have the focus again after $1 and Cancel" is_active "$GAME"
    pointer_inside
    wait_for 10 "the screen of before after $1 and Cancel" screen_is after-cancel "$WORK/${2:-title}.ppm"
    game_on_screen "$1, after Cancel"
    note "$1 asked; Escape kept the program running"
}

# start_at_title: the program started, its windows found, the title shown,
# the game window with the focus.
start_at_title() {
    start_program "$BIN" LC_ALL=C.UTF-8
    wait_for 10 "the backdrop and the game window" find_windows
    wait_for 20 "the title picture" screen_is title "$WORK/title.ppm"
    wait_for 5 "the game window to have the focus" is_active "$GAME"
    game_on_screen "at start"
}

start_at_title

# --- the game window ------------------------------------------------------------
pointer_inside
xdotool keydown alt key F4
ask_and_cancel "Alt+F4 on the game window"

# openbox passes the press on to the window, where the middle button shows
# the text window as the right one does: empty, over the dimmed title. The
# right button puts it away again.
xdotool mousemove $((GAME_X + 320)) $((GAME_Y + 300)) keydown alt click 2
ask_and_cancel "Alt+middle click on the game window" dimmed
xdotool click 3
wait_for 10 "the right button to put the text window away" screen_is title "$WORK/title.ppm"

# --- the menu bar -------------------------------------------------------------------
xdotool mousemove $((GAME_X + 300)) $((GAME_Y + 40)) mousemove $((GAME_X + 300)) $((GAME_Y + 3))
wait_for 10 "the menu bar at the top edge" bar_shown
BAR=$(bar_window) || fail "no window of the program at the bar's place ($(program_windows | tr '\n' ' '))"
managed_windows | while read -r w; do [ "$((w))" -ne "$BAR" ] || exit 1; done ||
    fail "the window manager looks after the menu bar: a close of its own is to be tested"
xwininfo -id "$BAR" | grep -q 'Override Redirect State: yes' ||
    fail "the menu bar is neither managed nor a popup"
# Alt with a middle click on the bar closes nothing: the bar is still there
# and answers the pointer (設定 lights up under it, or opens if a menu is
# open), and no box came up on the way. A left click in the game window
# then closes whatever is open, and the bar goes at the pointer's next move
# below the top edge.
xdotool mousemove $((GAME_X + 400)) $((GAME_Y + 8)) keydown alt click 2 keyup alt
xdotool mousemove $((GAME_X + CONFIG_MENU_X)) $((GAME_Y + 8))
config_lit() { shot config-lit && case $(pixel 64 2) in E5F1FB | CCE8FF) return 0 ;; esac; return 1; }
wait_for 10 "設定 to light up under the pointer after Alt+middle click on the bar" config_lit
box_gone || fail "Alt+middle click on the menu bar brought the box $(box_window)"
game_on_screen "after Alt+middle click on the menu bar"
pointer_inside
xdotool click 1 mousemove_relative 1 1
wait_for 10 "the bar to go after a click and a move in the game window" screen_is bar-gone "$WORK/title.ppm"
game_on_screen "after the bar went"
note "the menu bar is a popup the window manager cannot close; Alt+middle click on it closes nothing"

# Alt+F4 while the bar is shown: the focus is the game window's.
xdotool mousemove $((GAME_X + 300)) $((GAME_Y + 3))
wait_for 10 "the menu bar at the next touch of the top edge" bar_shown
xdotool keydown alt key F4
ask_and_cancel "Alt+F4 with the menu bar shown"

# --- the backdrop -----------------------------------------------------------------
# A click on the black: the backdrop has the focus for a moment, then the
# game window takes it back in front.
watch_focus "$BACKDROP"
xdotool mousemove 40 $((E2E_SCREEN_H - 40)) click 1
wait_for 5 "the click to give the backdrop the focus, and the game window to take it back" focus_came went
unwatch_focus
wait_for 5 "the game window to have the focus" is_active "$GAME"
game_on_screen "after a click on the backdrop"
xdotool keydown alt key F4
ask_and_cancel "Alt+F4 after a click on the backdrop"

# --- OK on the game window's close ------------------------------------------------
xdotool keydown alt key F4
box_up "Alt+F4"
xdotool key Return
expect_exit 10 0
note "Alt+F4 on the game window and Return: exit code 0"

# --- the backdrop's own close ------------------------------------------------------
start_at_title
xdotool mousemove 40 $((E2E_SCREEN_H - 40)) keydown alt click 2 keyup alt
expect_exit 10 0
wait_for 10 "every window of the program to go" test -z "$(managed_windows)"
note "Alt+middle click on the backdrop: exit code 0 without asking"
e2e_finish
