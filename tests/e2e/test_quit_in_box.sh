# SIGTERM, as a logout, a service stop or `kill` sends it, while a message
# box is up: the box goes at once, as if it had been closed, and the program
# ends normally, exit code 0, leaving no window and no process behind. The
# box comes up at start, for a title picture that is missing. Our own box,
# and SDL's box, which the program falls back on where fontconfig finds no
# Japanese font and which runs in a process of its own.
# shellcheck disable=SC2086,SC2317 # lists of ids are split on purpose; checks run through wait_for
. "$(dirname "$0")/lib.sh"
e2e_init quit_in_box "$1"

start_x 24
start_wm

no_font_config

no_windows() { E2E_DETAIL="still managed: $(managed_windows | tr '\n' ' ')"; [ -z "$(managed_windows)" ]; }

# run_case NAME [VAR=VALUE...]
run_case() {
    _name=$1
    shift
    note "case $_name"
    copy_program "$WORK/$_name"
    rm "$WORK/$_name/EVENT/start.eve"
    start_program "$WORK/$_name" LC_ALL=C.UTF-8 LANG=C.UTF-8 "$@"
    wait_for 10 "$_name: a message box" framed_box_shown
    # The processes the program started (SDL's box runs in one).
    _children=$(cat /proc/"$PROGRAM_PID"/task/*/children 2>/dev/null)
    _sent=$(now_ms)
    kill -TERM "$PROGRAM_PID"
    expect_exit 5 0
    note "$_name: ended with exit code 0 $(($(now_ms) - _sent)) ms after SIGTERM"
    wait_for 5 "$_name: every window to go" no_windows
    for _c in $_children; do
        wait_within 2 gone "$_c" || fail "$_name: process $_c, started while the box was up, still runs"
    done
}

run_case own-box
grep -q "no font for message boxes" "$PROGRAM_LOG" && fail "own-box: the fallback box came up: $(cat "$PROGRAM_LOG")"

run_case sdl-box FONTCONFIG_FILE="$WORK/no-fonts.conf"
grep -q "no font for message boxes" "$PROGRAM_LOG" ||
    fail "sdl-box: the program's own box came up, not SDL's: $(cat "$PROGRAM_LOG")"
[ -n "$_children" ] || fail "sdl-box: SDL's box ran in no process of its own"

e2e_finish
