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
cp "$WORK/last-wait.ppm" "$WORK/wait3.ppm"
[ "$(cat "$XDG_STATE_HOME/kanarie/place" 2>/dev/null)" = 3 ] ||
    fail "the place file holds '$(cat "$XDG_STATE_HOME/kanarie/place" 2>/dev/null)', not 3"
note "click wait 3 reached and kept"

kill -KILL "$PROGRAM_PID"
expect_exit 10 137
note "killed"

start_program "$BIN" LC_ALL=C.UTF-8
wait_for 20 "the title picture" screen_is title "$WORK/title.ppm"
choose $GAME_MENU_X $CONTINUE_ITEM
wait_for 20 "click wait 3 again, as it was left" screen_is continued "$WORK/wait3.ppm"
cp "$SHOT" "$ARTEFACTS/continued.ppm"
note "つづきから gave the same picture back"
[ ! -e "$BIN/SAVEDATA.DAT" ] || fail "a save file appeared in the program's folder"

xdotool key Escape
choose $GAME_MENU_X $QUIT_ITEM
wait_for 10 "the quit question" box_shown
xdotool key Return
expect_exit 10 0
e2e_finish
