#!/bin/sh
# Where the start-up goes, up to the first frame, in the program and in the
# bare SDL program that measure_program.sh compares it with: both launched
# and watched as there (first_frame.py, on Xvfb at depth 24 under openbox),
# one after the other, RUNS times each, with kanarie_startup_stamps.so
# preloaded. Prints for each the landmarks in order, each with the median
# time since the launch and the medians of the step before it: wall time,
# CPU time of the main thread and its page faults; then the moment the X
# server took the first frame. On a busy machine the wall times spread; the
# CPU times and the page faults much less.
#
# usage: sh bench/startup_breakdown.sh <builddir> [RUNS]
set -u
build=${1:-build}
runs=${2:-11}
here=$(dirname "$0")
program="$build/bin/kanarie"
bare="$build/tools/kanarie_bare_first_frame"
stamps="$build/tools/kanarie_startup_stamps.so"
picture="$build/bin/EVENT/start.eve"

for f in "$program" "$bare" "$stamps" "$picture"; do
    [ -e "$f" ] || { echo "startup breakdown: not measured (no $f)"; exit 0; }
done
for tool in Xvfb openbox xprop djpeg python3; do
    command -v "$tool" >/dev/null 2>&1 || { echo "startup breakdown: not measured ($tool is not installed)"; exit 0; }
done

tmp=$(mktemp -d)
. "$here/xserver.sh"
cleanup() {
    [ -s "$tmp/pid" ] && kill "$(cat "$tmp/pid")" 2>/dev/null
    stop_x
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP PIPE

start_x 24 wm || { echo "startup breakdown: not measured ($x_failure)"; exit 0; }
djpeg -dct int -ppm "$picture" >"$tmp/title.ppm" 2>/dev/null ||
    { echo "startup breakdown: not measured (cannot decode $picture)"; exit 0; }
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11

# end_run: the program watched last is ended, and gone.
end_run() {
    p=$(cat "$tmp/pid" 2>/dev/null) && kill "$p" 2>/dev/null || return 0
    tries=0
    while [ $tries -lt 100 ] && kill -0 "$p" 2>/dev/null && ! grep -q '^[^)]*) Z' "/proc/$p/stat" 2>/dev/null; do
        sleep 0.05
        tries=$((tries + 1))
    done
}
i=1
while [ $i -le "$runs" ]; do
    for who in bare kanarie; do
        if [ $who = bare ]; then set -- "$bare" "$picture"; else set -- "$program"; fi
        python3 "$here/first_frame.py" "$tmp/title.ppm" 20000 "$tmp/pid" \
            env LD_PRELOAD="$stamps" KANARIE_STAMPS="$tmp/$who.$i.stamps" "$@" >"$tmp/$who.$i.seen" 2>>"$tmp/log"
        end_run
    done
    i=$((i + 1))
done
python3 "$here/startup_breakdown.py" "$tmp" || tail -n 3 "$tmp/log"
