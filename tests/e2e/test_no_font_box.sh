# Where fontconfig knows no font at all, the text window has no face, and
# the program says so over the title in a box. Its own boxes need a Japanese
# face too, so this one is SDL's box, drawn in a process of SDL's own: it
# comes up in front of the game window with the focus, Return (OK) and
# Escape (its only button) close it, and the game goes on. The box's text
# reaches stderr once.
# shellcheck disable=SC2317 # checks run through wait_for
. "$(dirname "$0")/lib.sh"
e2e_init no_font_box "$1"

start_x 24
start_wm

no_font_config

box_closed() { E2E_DETAIL="the box $BOX is still up"; [ -z "$(framed_box)" ]; }

# run_case KEY: the box answered with KEY.
run_case() {
    note "case $1"
    start_program "$BIN" LC_ALL=C.UTF-8 LANG=C.UTF-8 FONTCONFIG_FILE="$WORK/no-fonts.conf"
    wait_for 10 "$1: the box that says there is no font" framed_box_shown
    grep -q "no font for message boxes" "$PROGRAM_LOG" ||
        fail "$1: the program's own box came up, not SDL's: $(cat "$PROGRAM_LOG")"
    wait_for 10 "$1: the game window" find_windows
    stacked_above "$BOX" "$GAME" || fail "$1: the box lies behind the game window"
    wait_for 5 "$1: the box to take the focus" is_active "$BOX"
    xdotool key "$1"
    wait_for 5 "$1 to close the box" box_closed
    gone "$PROGRAM_PID" && fail "$1: the program ended with the box (exit code $(cat "$WORK/program.rc" 2>/dev/null))"
    said=$(grep -c "No Japanese font" "$PROGRAM_LOG")
    [ "$said" -eq 1 ] || fail "$1: stderr says the box's text $said times: $(cat "$PROGRAM_LOG")"
    # The game listens again: closing the backdrop ends it normally.
    close_window "$BACKDROP"
    expect_exit 10 0
}

run_case Return
run_case Escape
e2e_finish
