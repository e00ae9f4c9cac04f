#!/bin/sh
# The built program under Xvfb playing the whole story, as a reader plays
# it: はじめから chosen through the menu, every click wait answered with a
# click as soon as its mark shows, the music on (SDL's dummy audio driver).
# story_player.py drives it and watches the game window's updates through
# the X DAMAGE extension. Prints one line for each figure, or says why it
# could not measure it:
#
#   peak resident memory over the story, beside the peak at the title;
#   CPU at a click wait (STORY_HOLD seconds at wait STORY_HOLD_AT), beside
#   the synthesizer alone playing the same piece (from run.sh's "music
#   playing", passed in MUSIC_PLAYED as "percent seconds piece" lines);
#   CPU while typing, over every stretch from a click to the next wait
#   that drew nothing but text;
#   the lateness of the wipes' and the fades' frames against their 50 ms
#   schedule, as the X server received them;
#   beside them, the same figures of a bare SDL loop drawing a column every
#   50 ms on the program's rule (kanarie_bare_frames, watched by
#   frame_floor.py), on the same X server once the story is over: what the
#   server, the scheduler and SDL's timed wait add by themselves;
#   the time from the click on はじめから to the opening wipe's first frame;
#   CPU at the same click wait with a game pad plugged in and left alone
#   (an SDL virtual pad, bench/tools/virtual_pad.cpp), in two more runs up
#   to that wait: as the program reads pads, and with SDL left to poll the
#   pad itself, beside the figure without a pad.
#
# The whole story takes about 6 minutes. STORY_WAITS=N stops after N waits
# (the lines say so).
#
# usage: sh bench/measure_story.sh <builddir>
set -u
build=${1:-build}
here=$(dirname "$0")
program="$build/bin/kanarie"
autoplay="$build/bin/kanarie_autoplay"
bare="$build/tools/kanarie_bare_frames"
hold=${STORY_HOLD:-5}
hold_at=${STORY_HOLD_AT:-2}
# The piece the story plays from its start until scene 4, where the held
# wait lies.
piece=general.bgm

figures="story peak resident memory|story CPU at a click wait|story CPU while typing|story wipe frames|story fade frames|frame timing floor|story click to first wipe frame|story CPU at a click wait with a pad"
not_measured() {
    echo "$figures" | tr '|' '\n' | while read -r figure; do echo "$figure: not measured ($1)"; done
    exit 0
}

[ -x "$program" ] || not_measured "no $program"
[ -x "$autoplay" ] || not_measured "no $autoplay (it counts the story's click waits)"
for tool in Xvfb openbox xprop python3; do
    command -v "$tool" >/dev/null 2>&1 || not_measured "$tool is not installed"
done

tmp=$(mktemp -d)
. "$here/xserver.sh"
player_pid="" floor_pid=""
cleanup() {
    # The player ends the program on its own exits; this covers its death
    # and an interrupted run. frame_floor.py ends its loop when killed.
    for pid in $player_pid $floor_pid; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
    for file in "$tmp/pid" "$tmp/pad_pid"; do
        [ -s "$file" ] || continue
        game_pid=$(cat "$file")
        kill "$game_pid" 2>/dev/null && sleep 1 && kill -9 "$game_pid" 2>/dev/null
    done
    stop_x
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP PIPE

# The story's click waits, counted by the headless autoplay.
waits=$("$autoplay" "$tmp/autoplay" 2>"$tmp/autoplay.err" | awk -F': *' '$1 == "click waits" { print $2 + 0 }')
rm -rf "$tmp/autoplay"
[ -n "$waits" ] || not_measured "kanarie_autoplay failed: $(head -n 1 "$tmp/autoplay.err")"
whole=yes stop=0
if [ -n "${STORY_WAITS:-}" ] && [ "$STORY_WAITS" -lt "$waits" ]; then stop=$STORY_WAITS whole=""; fi

start_x 24 wm || not_measured "$x_failure"
python3 "$here/story_player.py" "$tmp/pid" "$tmp/frames.log" "$waits" "$stop" "$hold_at" "$hold" "$program" \
    >"$tmp/figures" 2>"$tmp/game.log" &
player_pid=$!
wait "$player_pid"
player_pid=""
# Up to the held wait again, a pad plugged in from the start: as the
# program reads it, then with SDL polling it as SDL does by itself.
pad_lib="$build/tools/libkanarie_virtual_pad.so"
: >"$tmp/pad_figures"
if [ -f "$pad_lib" ]; then
    pad_lib=$(cd "$(dirname "$pad_lib")" && pwd)/$(basename "$pad_lib")
    for how in watched polled; do
        poll=""
        [ "$how" = polled ] && poll="SDL_AUTO_UPDATE_JOYSTICKS=1"
        python3 "$here/story_player.py" "$tmp/pad_pid" "$tmp/pad_frames.log" "$waits" "$hold_at" "$hold_at" "$hold" \
            env LD_PRELOAD="$pad_lib" $poll "$program" >"$tmp/pad_$how" 2>>"$tmp/pad_game.log" &
        player_pid=$!
        wait "$player_pid"
        player_pid=""
        sed -n "s/^wait_cpu /pad_$how /p" "$tmp/pad_$how" >>"$tmp/pad_figures"
        sed -n "s/^failure //p" "$tmp/pad_$how" >>"$tmp/pad_game.log"
    done
fi
if [ -x "$bare" ]; then
    python3 "$here/frame_floor.py" "$bare" >"$tmp/floor" 2>"$tmp/floor.log" &
    floor_pid=$!
    wait "$floor_pid"
    floor_pid=""
else
    echo "failure no $bare (cmake --build $build --target kanarie_bare_frames)" >"$tmp/floor"
fi
stop_x

# The synthesizer alone on the same piece, measured earlier in this run.
synth=$(printf '%s\n' "${MUSIC_PLAYED:-}" | awk -v p="$piece" '$3 == p { print $1; exit }')
synths=$(printf '%s\n' "${MUSIC_PLAYED:-}" | awk 'NF >= 3 { printf "%s%s %.1f %%", (n++ ? ", " : ""), $3, $1 }')

awk -v synth="$synth" -v synths="$synths" -v piece="$piece" -v whole="$whole" -v pad_log="$(tail -n 1 "$tmp/pad_game.log" 2>/dev/null)" -v log_tail="$(tail -n 2 "$tmp/game.log" | tr '\n' ' ')" \
    -v floor="$(head -n 1 "$tmp/floor")" -v floor_log="$(tail -n 2 "$tmp/floor.log" 2>/dev/null | tr '\n' ' ')" '
    { f[$1] = $0; for (i = 2; i <= NF; i++) v[$1, i - 1] = $i }
    function why() {
        if ("failure" in f) { r = f["failure"]; sub(/^failure /, "", r); return r }
        return "no figure from story_player.py" (log_tail == "" ? "" : ": " log_tail)
    }
    END {
        span = whole ? "whole story" : "first " v["story", 1] " click waits"
        failed = ("failure" in f) ? "; STOPPED EARLY: " why() : ""
        if ("story" in f)
            played = sprintf("%d of %d click waits answered in %.0f s%s%s", v["story", 1], v["story", 2], v["story", 4],
                             v["story", 3] ? sprintf(", %d of them by a blind click", v["story", 3]) : "",
                             whole ? "" : ", stopped there on purpose")
        else
            played = "the story not reached"

        if ("hwm" in f)
            printf "story peak resident memory (Xvfb, %s): %.1f MiB   (VmHWM at the end; %.1f MiB at the title before it; %s%s; target <= 40 MiB)\n",
                span, v["hwm", 1] / 1024, v["title_hwm", 1] / 1024, played, failed
        else
            printf "story peak resident memory: not measured (%s)\n", why()

        if ("wait_cpu" in f) {
            if (synth != "")
                beside = sprintf("the synthesizer alone on %s %.2f %% in this run: %+.2f %% beside it", piece, synth, v["wait_cpu", 1] - synth)
            else
                beside = "the synthesizer alone not measured in this run"
            printf "story CPU at a click wait (Xvfb, %.0f s at wait %d, %s playing): %.2f %% of one core   (%s; main thread %.3f %%; %d updates meanwhile; target <= the synthesizer + 0.1 %%)\n",
                v["wait_cpu", 3], v["wait_cpu", 4], piece, v["wait_cpu", 1], beside, v["wait_cpu", 2], v["wait_cpu", 5]
        } else
            printf "story CPU at a click wait: not measured (%s)\n", why()

        if ("typing_cpu" in f)
            printf "story CPU while typing (Xvfb, %s, %.0f s over %d stretches of text alone, music on): %.2f %% of one core   (main thread %.2f %%; the synthesizer alone %s in this run; target <= 2 %%)\n",
                span, v["typing_cpu", 3], v["typing_cpu", 4], v["typing_cpu", 1], v["typing_cpu", 2],
                synths == "" ? "not measured" : synths
        else
            printf "story CPU while typing: not measured (%s)\n", why()

        split("wipe fade", kinds, " ")
        for (k = 1; k <= 2; k++) {
            n = kinds[k] "_lateness"
            if ((n in f) && v[n, 1] != "none")
                printf "story %s frames (Xvfb, 24-bit screen, %s): lateness p50 %.2f ms, p99 %.2f ms   (max %.2f ms over %d frames of %d %s%s; each frame as the X server took it, against one every 50 ms from its %s; each frame %.2f ms over its 50 ms after the one before at p50, %.2f ms at p99%s; target p99 <= 2 ms)\n",
                    kinds[k], span, v[n, 1], v[n, 2], v[n, 3], v[n, 4], v[n, 5], kinds[k], v[n, 5] == 1 ? "" : "s",
                    kinds[k] == "wipe" ? "wipe'"'"'s first on screen, by step number" : "fade'"'"'s first",
                    v[n, 6], v[n, 7], failed
            else
                printf "story %s frames: not measured (%s)\n", kinds[k], ("failure" in f) || !(n in f) ? why() : "no " kinds[k] " seen"
        }

        # "floor frames N: grid p50 A p99 B max C ms; over 50 ms p50 D p99 E ms"
        nf = split(floor, g, " ")
        if (g[1] == "floor" && nf == 19)
            printf "frame timing floor (bare 50 ms loop, same X server): grid p99 %.2f ms, over 50 ms p99 %.2f ms   (%d frames in runs of 54 columns, drawn on the program'"'"'s rule and watched as the wipes are; grid p50 %.2f ms, max %.2f ms; over 50 ms p50 %.2f ms)\n",
                g[8], g[18], g[3] + 0, g[6], g[10], g[16]
        else if (g[1] == "failure")
            printf "frame timing floor: not measured (%s)\n", substr(floor, 9)
        else
            printf "frame timing floor: not measured (no figure from frame_floor.py%s)\n", floor_log == "" ? "" : ": " floor_log

        if (("pad_watched" in f) && ("wait_cpu" in f))
            printf "story CPU at a click wait with a pad (Xvfb, %.0f s at wait %d, %s playing, an SDL virtual pad plugged in and left alone): main thread %.3f %%, all %.2f %% of one core   (without a pad, in the story run above: main thread %.3f %%, all %.2f %%; %s; target: the main thread as without a pad)\n",
                v["pad_watched", 3], v["pad_watched", 4], piece, v["pad_watched", 2], v["pad_watched", 1], v["wait_cpu", 2], v["wait_cpu", 1],
                ("pad_polled" in f) ? sprintf("SDL left to poll the pad itself: main thread %.3f %%, all %.2f %%", v["pad_polled", 2], v["pad_polled", 1]) : "SDL polling it not measured"
        else
            printf "story CPU at a click wait with a pad: not measured (%s)\n", !("wait_cpu" in f) ? why() : (pad_log == "" ? "no bench/tools virtual pad built" : pad_log)

        if ("click_to_wipe" in f)
            printf "story click to first wipe frame: %.0f ms   (from the release on はじめから to the opening wipe'"'"'s first frame on screen, which is its second step: the first, 50 ms before, copies into the back buffer only, so the wipe began about %.0f ms after the click)\n",
                v["click_to_wipe", 1], v["click_to_wipe", 1] - 50
        else
            printf "story click to first wipe frame: not measured (%s)\n", why()
    }' "$tmp/figures" "$tmp/pad_figures"
