#!/bin/sh
# The whole story skipped in a real window: the program under Xvfb with a
# window manager, はじめから chosen from its menu, Ctrl held down from then
# on (pressed as the menu closes), and the time until the title is on screen again, beside the story's
# own length as the headless backend's virtual clock gives it (a reader who
# clicks the moment each mark shows). Driven with the real-window tests'
# helpers (tests/e2e/lib.sh).
#
# usage: sh bench/measure_skip.sh <builddir>
build=${1:-build}
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "$build/bin" && pwd) || exit 1
length=$("$bin/kanarie_autoplay" "$(mktemp -d)" 2>/dev/null | awk -F': *' '$1 == "virtual time" { print $2 + 0 }')

E2E_ARTEFACTS=$(mktemp -d)
export E2E_ARTEFACTS
(
    . "$here/../tests/e2e/lib.sh"
    note() { :; }
    e2e_init skip "$bin" >/dev/null
    start_x 24
    start_wm
    title_pictures screen
    start_program "$BIN" LC_ALL=C.UTF-8
    wait_for 20 "the title picture" screen_is title "$WORK/title.ppm"
    open_menu $GAME_MENU_X
    xdotool mousemove $((GAME_X + 50)) $((GAME_Y + $(item_y 0)))
    wait_for 10 "はじめから to light up" item_lit $GAME_MENU_X 0
    _from=$(now_ms)
    hand_click 1
    # Held from the moment the menu has closed: an open menu stops skipping.
    xdotool keydown ctrl
    xdotool mousemove $((GAME_X + 320)) $((GAME_Y + 300))
    # The story's opening leaves the title first; then the title comes back at its end.
    wait_for 30 "the story to begin" screen_is_not story "$WORK/title.ppm"
    wait_for 120 "the title after the skipped story" screen_is title-again "$WORK/title.ppm"
    _ms=$(($(now_ms) - _from))
    xdotool keyup ctrl
    echo "$_ms" >"$E2E_ARTEFACTS/skip-ms"
    exit 0
) >/dev/null 2>"$E2E_ARTEFACTS/skip.err"
if [ -s "$E2E_ARTEFACTS/skip-ms" ]; then
    awk -v ms="$(cat "$E2E_ARTEFACTS/skip-ms")" -v len="$length" 'BEGIN {
        printf "story skipped with Ctrl held: %.1f s of real time   (the story itself: %.0f s with a click the moment each mark shows; %.1f%% of it; target < 20 s)\n",
            ms / 1000, len, (len > 0 ? 100 * ms / 1000 / len : 0) }'
else
    echo "story skipped with Ctrl held: not measured ($(grep FAIL "$E2E_ARTEFACTS/skip.err" | head -n 1))"
fi
rm -rf "$E2E_ARTEFACTS"
