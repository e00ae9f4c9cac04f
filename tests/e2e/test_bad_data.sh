# A title picture that is missing or broken: the program says so in its own
# message box (in front, with the focus, closed by Return), then shows the
# game window on a blank scene and goes on running until the backdrop is
# closed; a picture that claims an absurd size is refused the same way. A
# truncated JPEG is no error: the window shows what decodes, as
# djpeg does. The box also draws its text in the plain C locale.
# shellcheck disable=SC2046,SC2086,SC2317 # "x y w h" lists are split on purpose; checks run through wait_for
. "$(dirname "$0")/lib.sh"
e2e_init bad_data "$1"

start_x 24
start_wm
expected_screen "$WORK/black.ppm"
title_pictures

# box: the decorated window of the program on screen, if there is one.
box() {
    for _w in $(program_windows); do
        case $(frame_extents "$_w") in "0 0 0 0" | none) ;; *) echo "$_w"; return ;; esac
    done
}
box_shown() { BOX=$(box); [ -n "$BOX" ]; }

# Drawn: its inside shows more than a plain background.
box_drawn() {
    shot box || return 1
    set -- $(geometry "$BOX")
    _n=$(colours "$1" "$2" "$3" "$4")
    E2E_DETAIL="the box at $* shows $_n colours ($SHOT)"
    [ "$_n" -ge 3 ]
}

box_gone() { ! program_windows | grep -qx "$BOX"; }

game_window() {
    for _w in $(program_windows); do
        [ "$(geometry "$_w")" = "$GAME_X $GAME_Y 640 480" ] && { echo "$_w"; return; }
    done
}
game_shown() { GAME=$(game_window); [ -n "$GAME" ]; }

screen_shows() { screen_is "$1" "$2"; }

# run_case NAME LOCALE KIND: KIND is "box" (a message box first, then the
# blank scene), "error" (the same with the reason on stderr) or "picture"
# (no box; the screen shows $WORK/NAME-screen.ppm).
run_case() {
    note "case $1"
    start_program "$WORK/$1" LC_ALL="$2" LANG="$2"
    if [ "$3" = picture ]; then
        wait_for 10 "$1: the picture libjpeg decodes" screen_shows "$1" "$WORK/$1-screen.ppm"
        [ -z "$(box)" ] || fail "$1: a message box came up"
    else
        wait_for 10 "$1: a message box" box_shown
        [ "$(window_title "$BOX")" = "$E2E_TITLE" ] || fail "$1: the box is titled '$(window_title "$BOX")'"
        [ "$(legacy_title "$BOX")" = "$E2E_TITLE" ] || fail "$1: the box's WM_NAME reads '$(legacy_title "$BOX")'"
        has_state "$BOX" _NET_WM_STATE_ABOVE || fail "$1: the box is not always on top"
        [ -z "$(game_window)" ] || fail "$1: the game window came up before the box was answered"
        wait_for 10 "$1: the box to be drawn" box_drawn
        set -- "$1" "$2" "$3" $(frame_geometry "$BOX")
        convert "$SHOT" -crop "${6}x$7+$4+$5" +repage "$ARTEFACTS/$1-box.png"
        note "box of case $1 kept in $ARTEFACTS/$1-box.png"
        wait_for 5 "$1: the box to take the focus" is_active "$BOX"
        grep -q "no font for message boxes" "$PROGRAM_LOG" && fail "$1: no font for the box: $(cat "$PROGRAM_LOG")"
        if [ "$3" = error ]; then
            grep -q "kanarie: .*start\.eve" "$PROGRAM_LOG" ||
                fail "$1: the reason did not reach stderr: $(cat "$PROGRAM_LOG")"
        fi
        xdotool key Return
        wait_for 5 "$1: Return to close the box" box_gone
        wait_for 10 "$1: the game window after the box" game_shown
        has_state "$GAME" _NET_WM_STATE_ABOVE || fail "$1: the game window is not always on top"
        # Blank: nothing but black, where the box was too.
        wait_for 10 "$1: the blank scene on the black backdrop" screen_shows "$1-blank" "$WORK/black.ppm"
    fi
    [ "$(window_count)" -eq 2 ] || fail "$1: expected 2 windows on screen: $(program_windows | tr '\n' ' ')"
    # Still alive and listening: closing the backdrop ends it normally.
    BACKDROP=''
    for w in $(program_windows); do
        [ "$(geometry "$w")" = "0 0 $E2E_SCREEN_W $E2E_SCREEN_H" ] && BACKDROP=$w
    done
    [ -n "$BACKDROP" ] || fail "$1: no backdrop over the whole screen"
    close_window "$BACKDROP"
    expect_exit 10 0
}

# Each case: a copy of the program whose title picture is broken its way.
prepare() {
    copy_program "$WORK/$1"
    PICTURE=$WORK/$1/EVENT/start.eve
}

prepare missing
rm "$PICTURE"
run_case missing C.UTF-8 box

prepare missing-c-locale
rm "$PICTURE"
run_case missing-c-locale C box

prepare garbage
awk 'BEGIN { for (i = 0; i < 100; i++) printf "%c", 33 + (i * 37) % 90 }' >"$PICTURE"
run_case garbage C.UTF-8 error

# A real JPEG whose frame header claims 65500 x 65500 pixels: refused before
# anything that size is allocated.
prepare huge
sof=$(od -An -v -tu1 "$BIN/EVENT/start.eve" | awk '
    { for (i = 1; i <= NF; i++) b[n++] = $i }
    END {
        p = 2
        while (p + 3 < n && b[p] == 255) {
            if (b[p + 1] >= 192 && b[p + 1] <= 194) { print p; exit }
            p += 2 + b[p + 2] * 256 + b[p + 3]
        }
    }')
[ -n "$sof" ] || fail "no frame header found in EVENT/start.eve"
printf '\377\334\377\334' | dd of="$PICTURE" bs=1 seek=$((sof + 5)) conv=notrunc 2>/dev/null
run_case huge C.UTF-8 error

prepare truncated
SIZE=$(wc -c <"$BIN/EVENT/start.eve")
head -c $((SIZE / 2)) "$BIN/EVENT/start.eve" >"$PICTURE"
djpeg -dct int -ppm "$PICTURE" >"$WORK/truncated.ppm" 2>/dev/null
[ -s "$WORK/truncated.ppm" ] || fail "djpeg decodes nothing of the first half of EVENT/start.eve"
cmp -s "$WORK/truncated.ppm" "$WORK/start.ppm" && fail "the first half of EVENT/start.eve decodes whole"
expected_screen "$WORK/truncated-screen.ppm" "$WORK/truncated.ppm" "$GAME_X" "$GAME_Y"
run_case truncated C.UTF-8 picture

e2e_finish
