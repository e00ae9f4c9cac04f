# The text window on a real screen: a Japanese passage typed over the dimmed
# title picture by the program's own modules (kanarie_textdemo), white bold
# Mincho, each line where the fitting puts it: a full stop hung past the end
# of a full line, an opening bracket moved to the start of the next. The
# next-line mark waits for a click; the right button hides the text window
# and brings it back; a click brings the next-page mark, and another clears
# the page to the dimmed scene. The screenshot of the typed page is kept as
# an artefact (typed-page.png).
. "$(dirname "$0")/lib.sh"
e2e_init text "$1"
[ -x "$BIN/kanarie_textdemo" ] || { echo "text: no $BIN/kanarie_textdemo (build the kanarie_textdemo target)" >&2; exit 2; }

# Under a window manager, as readers have one: every press must still reach
# the game window.
start_x 24
start_wm

title_pictures screen dimmed

# The demo runs from a copy of the program's folder under the program's
# name, so the helpers that start and watch "the program" drive it.
copy_program "$WORK/demo"
cp "$BIN/kanarie_textdemo" "$WORK/demo/kanarie"
start_program "$WORK/demo" LC_ALL=C.UTF-8
said() { grep -q "^$1" "$PROGRAM_LOG"; }
wait_for 20 "the passage to be typed (50 ms a pair)" said linemark

# --- pixels of the last screenshot, in game-window coordinates ----------------
# Glyphs are pure white; the dimmed scene never is, nor are the marks.

# ink_span Y: "LEFT RIGHT" (right exclusive) of the white pixels in the 24
# rows from Y, or "none".
ink_span() {
    convert "$SHOT" -crop "640x24+$GAME_X+$((GAME_Y + $1))" +repage -fill black +opaque white \
        -format '%@' info: 2>/dev/null | awk -F'[x+]' '$1 == 0 { print "none"; exit } { print $3, $3 + $1 }'
}

# gold X Y: how many pixels of the 24 x 24 mark at X, Y are bright gold or
# yellow, colours the halved scene cannot have.
gold() {
    convert "$SHOT" -crop "24x24+$((GAME_X + $1))+$((GAME_Y + $2))" +repage \
        -fx 'r > 0.75 && g > 0.5 && b < 0.7 ? 1 : 0' -format '%[fx:round(mean*w*h)]' info:
}

# lines_placed: every line lies where the fitting put it: its ink starts in
# its first cell and ends in its last (bold reaches two pixels further).
lines_placed() {
    shot typed || return 1
    grep '^line ' "$PROGRAM_LOG" >"$WORK/lines"
    while read -r _ y left right text; do
        set -- $(ink_span "$y")
        if [ "$1" = none ] || [ "$1" -lt "$left" ] || [ "$1" -ge $((left + 24)) ] ||
            [ "$2" -le $((right - 24)) ] || [ "$2" -gt $((right + 2)) ]; then
            E2E_DETAIL="line at y $y ($text): ink $*, cells $left..$right ($SHOT)"
            return 1
        fi
    done <"$WORK/lines"
}

mark_shown() {
    shot "$1" || return 1
    set -- "$1" $(grep "^$1 " "$PROGRAM_LOG" | tail -n 1 | cut -d' ' -f2-)
    _n=$(gold "$2" "$3")
    E2E_DETAIL="$_n gold pixels in the $1 at $2,$3 ($SHOT)"
    [ "$_n" -ge 30 ]
}

# --- the typed page -----------------------------------------------------------
[ "$(grep -c '^line ' "$PROGRAM_LOG")" -eq 3 ] || fail "expected three lines: $(grep '^line ' "$PROGRAM_LOG")"
wait_for 10 "the passage in its three lines" lines_placed
convert "$SHOT" -crop "640x480+$GAME_X+$GAME_Y" +repage "$ARTEFACTS/typed-page.png"
note "typed page kept in $ARTEFACTS/typed-page.png"

set -- $(sed -n 1p "$WORK/lines")
case $5 in *。) ;; *) fail "the first line does not end with the hung full stop: $5" ;; esac
set -- $(ink_span "$2")
[ "$2" -gt 630 ] || fail "the full stop does not hang past the line's end at x 630 (ink ends at $2)"
set -- $(sed -n 3p "$WORK/lines")
case $5 in 「*) ;; *) fail "the third line does not begin with the moved bracket: $5" ;; esac
case $(sed -n 2p "$WORK/lines") in *「) fail "the second line ends with an opening bracket" ;; esac
note "lines placed as fitted: a full stop hung, an opening bracket moved down"

wait_for 5 "the next-line mark" mark_shown linemark

# --- the right button hides the text window and brings it back ------------------
xdotool mousemove $((GAME_X + 320)) $((GAME_Y + 300)) click 3
wait_for 10 "the right button to show the title without text" screen_is hidden "$WORK/title.ppm"
xdotool click 3
wait_for 10 "the right button to bring the page back" lines_placed
wait_for 5 "the next-line mark to come back with the page" mark_shown linemark
note "the right button hides the text window and shows it again"

# --- clicks: the next-page mark, then a clean page -------------------------------
xdotool click 1
wait_for 10 "the click to end the line wait" said pagemark
wait_for 5 "the next-page mark" mark_shown pagemark
xdotool click 1
wait_for 10 "the second click to clear the page" said cleared
wait_for 10 "the cleared page: the dimmed title alone" screen_is cleared "$WORK/dimmed.ppm"
note "a click shows the next-page mark, the next one clears the page"

# --- the end --------------------------------------------------------------------
# SIGTERM is the desktop's quit request: the message loop ends normally.
kill -TERM "$PROGRAM_PID"
expect_exit 10 0
e2e_finish
