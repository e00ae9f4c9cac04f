# Looking back, auto and skipping in a real window, driven as a reader
# drives them: at the story's third click wait the wheel turned away opens
# the look-back view and Escape puts back exactly the screen that was
# there; A lets the story go on by itself and A again stops it; then Ctrl,
# held down, skips the rest of the story back to the title, and the time
# it took is noted.
# shellcheck disable=SC2046,SC2086,SC2317 # "x y w h" lists are split on purpose; checks run through wait_for
. "$(dirname "$0")/lib.sh"
e2e_init reading_modes "$1"

reading_marks
start_at_title
choose $GAME_MENU_X 0
wait_for 40 "the first click wait of the story" new_mark
go_on
wait_for 40 "click wait 2" new_mark
go_on
wait_for 40 "click wait 3" new_mark
note "three click waits reached"

# --- look back ---------------------------------------------------------------
cp "$SHOT" "$WORK/at-wait.ppm"
xdotool click 4
wait_for 10 "the look-back view" screen_is_not view "$WORK/at-wait.ppm"
cp "$SHOT" "$ARTEFACTS/look-back.ppm"
xdotool key Escape
wait_for 10 "the screen as it was before the view" screen_is closed "$WORK/at-wait.ppm"
note "the wheel opened the view, Escape gave the same screen back"

# --- auto ----------------------------------------------------------------------
xdotool key a
wait_for 20 "auto to go on by itself" screen_is_not auto "$WORK/at-wait.ppm"
xdotool key a
note "A went on without a click"

# --- skip to the end ---------------------------------------------------------------
_from=$(now_ms)
xdotool keydown ctrl
wait_for 90 "Ctrl held to skip to the title" screen_is title-again "$WORK/title.ppm"
xdotool keyup ctrl
_ms=$(($(now_ms) - _from))
note "Ctrl held skipped the rest of the story in $((_ms / 1000)).$((_ms % 1000 / 100)) s"
e2e_finish
