# The pointer's path from a caption into its drop-down, as a hand takes it:
# "ゲーム" opened with a click on its caption, then the pointer straight down
# into the drop-down at x 70 (under the caption "設定" on the bar) in 4-pixel
# steps, over every item and back up to はじめから. "ゲーム" stays the open
# menu the whole way (its drop-down hangs from the bar's left end, "設定"'s
# from x 60), はじめから lights up, and a click on it starts the story: the
# opening wipe covers the title.
# shellcheck disable=SC2046,SC2086,SC2317 # "x y w h" lists are split on purpose; checks run through wait_for
. "$(dirname "$0")/lib.sh"
e2e_init menu_path "$1"

start_at_title

PATH_X=70
# game_item_lit ITEM: the item's row of "ゲーム"'s drop-down is lit at x 10,
# left of anything "設定"'s drop-down could cover.
game_item_lit() {
    shot path && [ "$(pixel 10 $(($(item_y "$1") - 9)))" = 91C9F7 ] && return 0
    E2E_DETAIL="x 10 of item $1's row is $(pixel 10 $(($(item_y "$1") - 9))) ($SHOT)"
    return 1
}
# steps FROM TO: the pointer from game-window y FROM to y TO at PATH_X, 4 rows at a time.
steps() {
    _y=$1
    while :; do
        xdotool mousemove $((GAME_X + PATH_X)) $((GAME_Y + _y))
        [ "$_y" -ne "$2" ] || break
        if [ "$1" -lt "$2" ]; then _y=$((_y + 4)); [ "$_y" -le "$2" ] || _y=$2; else _y=$((_y - 4)); [ "$_y" -ge "$2" ] || _y=$2; fi
    done
}

open_menu $GAME_MENU_X
steps $((BAR_H + 1)) "$(item_y $QUIT_ITEM)"
wait_for 10 "終了, the last item of ゲーム, to light up" game_item_lit $QUIT_ITEM
steps "$(item_y $QUIT_ITEM)" "$(item_y 0)"
wait_for 10 "はじめから to light up" game_item_lit 0
note "down and up at x $PATH_X: ゲーム stayed open, はじめから lit"

hand_click 1
# The title's lower part, below the menu's place, covered by the opening wipe.
title_covered() {
    shot story || return 1
    _d=$(compare -metric AE "$SHOT" "$WORK/title.ppm" -crop "640x300+$GAME_X+$((GAME_Y + 180))" null: 2>&1)
    E2E_DETAIL="$_d pixels of the title's lower part changed ($SHOT)"
    [ "${_d%% *}" -gt 100000 ] 2>/dev/null
}
wait_for 20 "the story's opening to cover the title" title_covered
note "はじめから started the story"
e2e_finish
