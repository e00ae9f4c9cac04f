# The reader's whole path, as a person takes it under a window manager:
# the pointer at the game window's top edge brings the menu bar, "ゲーム"
# opens, "はじめから" starts the story; the reader clicks through the first
# pages (each click wait shows its gold mark; Space goes on as a click
# does), hides the text with the right button and shows it again, opens
# and closes the menu with Escape, switches the music off under "設定",
# asks to quit under "ゲーム" and says Cancel with Escape, asks again and
# says OK with Return; the program ends with status 0. The menu over the
# title and a page of the story are kept as artefacts (title-menu.png,
# story-page.png).
# shellcheck disable=SC2046,SC2086,SC2317 # "x y w h" lists are split on purpose; checks run through wait_for
. "$(dirname "$0")/lib.sh"
e2e_init reader "$1"

reading_marks
start_at_title

# --- the menu over the title; the story from its beginning -----------------------
open_menu $GAME_MENU_X
convert "$SHOT" -crop "640x480+$GAME_X+$GAME_Y" +repage "$ARTEFACTS/title-menu.png"
xdotool mousemove $((GAME_X + 50)) $((GAME_Y + $(item_y 0)))
wait_for 10 "はじめから to light up" item_lit $GAME_MENU_X 0
hand_click 1
note "はじめから chosen"
wait_for 40 "the first click wait of the story" new_mark
note "first click wait ($LAST_GOLD gold pixels)"

# --- reading: two more click waits, one by click and one by Space ----------------
go_on
wait_for 40 "click wait 2" new_mark
go_on space
wait_for 40 "click wait 3, after Space" new_mark
convert "$SHOT" -crop "640x480+$GAME_X+$GAME_Y" +repage "$ARTEFACTS/story-page.png"
note "three pages' click waits reached; story page kept"

# --- the right button hides the text window and brings it back -----------------
cp "$SHOT" "$WORK/page.ppm"
xdotool click 3
wait_for 10 "the text window to hide" screen_is_not hidden "$WORK/page.ppm"
cp "$SHOT" "$WORK/hidden.ppm"
xdotool click 3
# The page comes back whole from the text layers: what typing showed piece
# by piece, and the few shadow pixels a piece's own rectangle left out.
page_back() {
    screen_is_not shown-again "$WORK/hidden.ppm" || return 1
    _d=$(compare -metric AE "$SHOT" "$WORK/page.ppm" null: 2>&1)
    E2E_DETAIL="$_d pixels differ from the typed page ($SHOT)"
    [ "$_d" -le 64 ]
}
wait_for 10 "the same page to come back" page_back
note "right button hid the page and brought it back"

# --- Escape opens the menu, Escape closes it and puts the bar away ----------------
bar_gone() { shot bar-gone && [ "$(pixel 630 8)" != F0F0F0 ]; }
xdotool key Escape
wait_for 10 "Escape to open ゲーム" drop_down_shown 2
xdotool key Escape
wait_for 10 "Escape to close the menu and its bar" bar_gone
note "Escape opened the menu and closed it"

# --- 設定 → BGM OFF, with its tick the next time the menu opens --------------------
choose $CONFIG_MENU_X 1
open_menu $CONFIG_MENU_X
ticked=$(convert "$SHOT" -crop "10x10+$((GAME_X + CONFIG_MENU_X - 28 + 9))+$((GAME_Y + BAR_H + 2 + 22 + 6))" +repage \
    -fx 'r < 0.3 ? 1 : 0' -format '%[fx:round(mean*w*h)]' info:)
[ "$ticked" -ge 6 ] || fail "BGM OFF shows no tick after it was chosen ($ticked dark pixels; $SHOT)"
xdotool key Escape
note "BGM OFF checked"

# --- ゲーム → 終了: Escape says Cancel, Return says OK -------------------------------
choose $GAME_MENU_X $QUIT_ITEM
wait_for 10 "the quit confirmation" box_shown
xdotool key Escape
wait_for 10 "the box to close on Escape" box_gone
note "Escape answered Cancel"
# Still running: its menu opens and asks again.
choose $GAME_MENU_X $QUIT_ITEM
wait_for 10 "the quit confirmation, asked again" box_shown
xdotool key Return
expect_exit 10 0
note "Return answered OK; the program ended with status 0"
e2e_finish
