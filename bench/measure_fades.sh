#!/bin/sh
# The real program's fades under Xvfb: fade-out and fade-in pairs through
# black and white over the title picture (kanarie_fade_timing), at a 24-bit
# and a 16-bit screen. For every step, when it began against the ideal
# schedule of one step every 50 ms from its fade's first step (lateness),
# and how much longer than 50 ms each step took (overshoot). Prints one
# line for each depth, or says why it could not measure it.
#
# usage: sh bench/measure_fades.sh <builddir>
set -u
build=${1:-build}
driver="$build/bin/kanarie_fade_timing"
data="$build/bin"
pairs=${FADE_PAIRS:-4}

not_measured() {
    for depth in 24 16; do echo "fade timing ($depth-bit screen): not measured ($1)"; done
    exit 0
}

[ -x "$driver" ] || not_measured "no $driver"
[ -f "$data/EVENT/start.eve" ] || not_measured "no data set in $data"
for tool in Xvfb openbox xprop; do
    command -v "$tool" >/dev/null 2>&1 || not_measured "$tool is not installed"
done

tmp=$(mktemp -d)
. "$(dirname "$0")/xserver.sh"
trap 'stop_x; rm -rf "$tmp"' EXIT
trap 'exit 1' INT TERM HUP

export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11
for depth in 24 16; do
    if ! start_x "$depth" wm; then
        echo "fade timing ($depth-bit screen): not measured ($x_failure)"
        stop_x
        continue
    fi
    # SDL turns SIGTERM into a quit request; KILL follows if that is not enough.
    if timeout -k 5 120 "$driver" "$pairs" >"$tmp/out" 2>"$tmp/err"; then
        awk -v d="$depth" '
            $1 == "depth" { bits = $2 }
            $1 == "frames" { frames = $2; expected = $4; fades = $6 }
            $1 == "lateness" { lp50 = $3; lp99 = $5; lmax = $7 }
            $1 == "overshoot" { op50 = $3; op99 = $5; omax = $7 }
            $1 == "bare" && $2 == "lateness" { bp50 = $4; bp99 = $6; bsteps = $10 }
            $1 == "bare" && $2 == "overshoot" { bo50 = $4; bo99 = $6 }
            END {
                form = bits == 16 ? "word" : "byte"
                printf "fade timing %s/%d (Xvfb, %d-bit screen): step lateness p50 %.2f ms, p99 %.2f ms   (max %.2f ms over %d steps of %d fades, %d expected; against one step every 50 ms from each fade'"'"'s first; each step %.2f ms over its 50 ms at p50, %.2f ms at p99; the same 50 ms waits drawing nothing, between the fades (%d steps): p50 %.2f ms, p99 %.2f ms, each %.2f ms over its 50 ms at p50, %.2f ms at p99; target p99 <= bare p99 + 1 ms)\n",
                    form, bits, d, lp50, lp99, lmax, frames, fades, expected, op50, op99, bsteps, bp50, bp99, bo50, bo99 }' "$tmp/out"
    else
        echo "fade timing ($depth-bit screen): not measured (kanarie_fade_timing failed: $(tail -n 1 "$tmp/err"))"
    fi
    stop_x
done
