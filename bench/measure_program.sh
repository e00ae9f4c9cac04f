#!/bin/sh
# The built program on a real X server: how long from launch until its
# window shows the title picture (watched by first_frame.py), how much CPU
# it burns sitting at the title, and its peak resident memory. Prints one
# line for each, or says why it could not measure it.
#
# usage: sh bench/measure_program.sh <builddir>
set -u
build=${1:-build}
here=$(dirname "$0")
program="$build/bin/kanarie"
picture="$build/bin/EVENT/start.eve"
idle_seconds=${IDLE:-10}

# The figures not printed yet; not_measured gives each of them the reason.
pending="start to first frame|idle at title (Xvfb, ${idle_seconds} s)|peak resident memory"
not_measured() {
    echo "$pending" | tr '|' '\n' | while read -r figure; do echo "$figure: not measured ($1)"; done
    exit 0
}

[ -x "$program" ] || not_measured "no $program"
[ -f "$picture" ] || not_measured "no $picture"
for tool in Xvfb openbox xprop xdotool djpeg python3; do
    command -v "$tool" >/dev/null 2>&1 || not_measured "$tool is not installed"
done

tmp=$(mktemp -d)
. "$here/xserver.sh"
game_pid=""
cleanup() {
    # first_frame.py started the game and left it running.
    [ -z "$game_pid" ] && [ -s "$tmp/pid" ] && game_pid=$(cat "$tmp/pid")
    if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null; fi
    stop_x
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP PIPE

now_ms() { echo $(($(date +%s%N) / 1000000)); }

start_x 24 wm || not_measured "$x_failure"

# The title picture as libjpeg decodes it, which the window must show.
djpeg -dct int -ppm "$picture" >"$tmp/title.ppm" 2>/dev/null || not_measured "cannot decode $picture"

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
# The floor: a bare SDL program showing the same picture on the same
# server, launched and watched the same way; the program's runs alternate
# with its, and the medians of eleven are compared (the X server's clock
# counts whole milliseconds, and one run in a few is late on a shared machine).
bare="$build/tools/kanarie_bare_first_frame"
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)] }'; }
seen_ms() { python3 "$here/first_frame.py" "$tmp/title.ppm" 20000 "$tmp/pid" "$@" 2>>"$tmp/game.log" | awk '{ print $2 }'; }
end_run() {
    p=$(cat "$tmp/pid" 2>/dev/null) && kill "$p" 2>/dev/null || return 0
    i=0
    while [ $i -lt 100 ] && kill -0 "$p" 2>/dev/null && ! grep -q '^[^)]*) Z' "/proc/$p/stat" 2>/dev/null; do
        sleep 0.05
        i=$((i + 1))
    done
}
: >"$tmp/bare.ms"; : >"$tmp/game.ms"
if [ -x "$bare" ]; then
    for _ in 1 2 3 4 5 6 7 8 9 10; do
        seen_ms "$bare" "$picture" >>"$tmp/bare.ms"; end_run
        seen_ms "$program" >>"$tmp/game.ms"; end_run
    done
    seen_ms "$bare" "$picture" >>"$tmp/bare.ms"; end_run
fi
note=""
if times=$(python3 "$here/first_frame.py" "$tmp/title.ppm" 20000 "$tmp/pid" "$program" 2>>"$tmp/game.log"); then
    # shellcheck disable=SC2086 # three numbers: mapped, seen, last miss
    set -- $times
    echo "$2" >>"$tmp/game.ms"
    if [ -s "$tmp/bare.ms" ]; then
        awk -v g="$(median <"$tmp/game.ms")" -v b="$(median <"$tmp/bare.ms")" -v gs="$(sort -n "$tmp/game.ms" | tr '\n' ' ')" \
            -v bs="$(sort -n "$tmp/bare.ms" | tr '\n' ' ')" 'BEGIN {
            printf "start to first frame: %.2fx a bare SDL program   (median %d ms vs %d ms; runs %sagainst %s; target <= 1.2x)\n", g / b, g, b, gs, bs }'
    fi
    echo "start to first frame: $2 ms   (last run: window readable at $1 ms, last update without the title picture at $3 ms)"
else
    # Often a message box stands in front of the title; its size tells.
    shown=$(for w in $(xdotool search --onlyvisible --class kanarie 2>/dev/null); do
        xdotool getwindowgeometry "$w" | sed -n 's/.*Geometry: //p'
    done | tr '\n' ' ' | sed 's/ $//')
    echo "start to first frame: not measured ($(tail -n 1 "$tmp/game.log"); windows shown: ${shown:-none})"
    note="; NOT at the title"
fi
pending=${pending#*|}
game_pid=$(cat "$tmp/pid" 2>/dev/null)
if [ -z "$game_pid" ] || ! kill -0 "$game_pid" 2>/dev/null; then
    not_measured "kanarie is not running: $(grep -v '^first_frame:' "$tmp/game.log" | tail -n 3 | tr '\n' ' ')"
fi

# CPU time of all the program's threads, in clock ticks.
cpu_ticks() { sed 's/.*) //' "/proc/$game_pid/stat" | awk '{ print $12 + $13 }'; }
hz=$(getconf CLK_TCK)
c0=$(cpu_ticks) t0=$(now_ms)
sleep "$idle_seconds"
c1=$(cpu_ticks) t1=$(now_ms)
kill -0 "$game_pid" 2>/dev/null || not_measured "kanarie exited while idle"
awk -v c=$((c1 - c0)) -v hz="$hz" -v ms=$((t1 - t0)) -v s="$idle_seconds" -v note="$note" 'BEGIN {
    printf "idle at title (Xvfb, %d s): %.1f %% of one core   (%.2f s CPU in %.2f s%s; target <= 1 %%)\n",
        s, 100 * c / hz / (ms / 1000), c / hz, ms / 1000, note }'
pending=${pending#*|}

awk -v note="$note" '/^VmHWM:/ {
    printf "peak resident memory: %.1f MiB   (VmHWM after the idle period%s; target <= 40 MiB)\n", $2 / 1024, note }' \
    "/proc/$game_pid/status"
