# The reader's place outlives the program, however it ends: read to the
# story's third click wait, kill the program (SIGKILL: it has no say), start
# it again, choose つづきから, and the same picture comes back, with nothing
# of the story before it on the way. The place is a file of the reader's
# own ($XDG_STATE_HOME/kanarie/place); the program's folder is left alone.
# shellcheck disable=SC2046,SC2086,SC2317 # "x y w h" lists are split on purpose; checks run through wait_for
. "$(dirname "$0")/lib.sh"
e2e_init continue "$1"

reading_marks
start_at_title
choose $GAME_MENU_X $START_ITEM
wait_for 40 "the first click wait of the story" new_mark
go_on
wait_for 40 "click wait 2" new_mark
go_on
wait_for 40 "click wait 3" new_mark
# The text window hidden and shown again: the page is then drawn whole, as
# any repaint draws it, whatever the window went through before.
redraw_page() {
    cp "$WORK/last-wait.ppm" "$WORK/page.ppm"
    xdotool key h
    wait_for 10 "the text window hidden" screen_is_not hidden "$WORK/page.ppm"
    cp "$SHOT" "$WORK/hidden.ppm"
    xdotool key h
    wait_for 10 "the text window shown" screen_is_not shown "$WORK/hidden.ppm"
}
redraw_page
cp "$SHOT" "$WORK/wait3.ppm"
[ "$(cat "$XDG_STATE_HOME/kanarie/place" 2>/dev/null)" = 3 ] ||
    fail "the place file holds '$(cat "$XDG_STATE_HOME/kanarie/place" 2>/dev/null)', not 3"
note "click wait 3 reached and kept"

kill -KILL "$PROGRAM_PID"
expect_exit 10 137
note "killed"

start_program "$BIN" LC_ALL=C.UTF-8
wait_for 20 "the title picture" screen_is title "$WORK/title.ppm"
choose $GAME_MENU_X $CONTINUE_ITEM
# The pointer moves on, as a reader's does, and takes the bar away (moves
# made while the story was being replayed were meant for nothing on screen).
resumed() {
    xdotool mousemove $((GAME_X + 320 + E2E_STEP % 2)) $((GAME_Y + 300))
    shot resumed && [ "$(pixel 630 8)" != F0F0F0 ] && [ "$(gold)" -ge 30 ]
}
wait_for 20 "the page with its mark, and no bar" resumed
cp "$SHOT" "$WORK/last-wait.ppm"
redraw_page
wait_for 10 "click wait 3 again, as it was left" screen_is continued "$WORK/wait3.ppm"
cp "$SHOT" "$ARTEFACTS/continued.ppm"
note "つづきから gave the same picture back"

choose $GAME_MENU_X $QUIT_ITEM
wait_for 10 "the quit question" box_shown
xdotool key Return
expect_exit 10 0
e2e_finish
