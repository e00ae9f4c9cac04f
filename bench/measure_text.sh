#!/bin/sh
# CPU of the text window on a real X server: kanarie_textdemo (the program's
# own modules on the SDL backend) types a long passage at 50 ms a pair over
# the dimmed title, then waits at a next-line mark for a click. It runs
# twice: as the program runs, with the title music playing, and with the
# music closed, which leaves the text window's own share. Prints one line
# for each of the two periods, or says why it could not measure them.
#
# usage: sh bench/measure_text.sh <builddir>
set -u
build=${1:-build}
demo="$build/bin/kanarie_textdemo"
seconds=${TEXT_SECONDS:-8}

pending="text typing (Xvfb, ${seconds} s)|text waiting for a click (Xvfb, ${seconds} s)"
not_measured() {
    echo "$pending" | tr '|' '\n' | while read -r figure; do echo "$figure: not measured ($1)"; done
    exit 0
}

[ -x "$demo" ] || not_measured "no $demo (build the kanarie_textdemo target)"
command -v Xvfb >/dev/null 2>&1 || not_measured "Xvfb is not installed"

tmp=$(mktemp -d)
. "$(dirname "$0")/xserver.sh"
demo_pid=""
cleanup() {
    if [ -n "$demo_pid" ]; then kill "$demo_pid" 2>/dev/null && wait "$demo_pid" 2>/dev/null; fi
    stop_x
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

now_ms() { echo $(($(date +%s%N) / 1000000)); }

start_x 24 || not_measured "$x_failure"

# until_said WORD SECONDS: waits for the demo to print WORD.
until_said() {
    i=0
    until grep -q "^$1" "$tmp/out"; do
        i=$((i + 1))
        [ $i -le $(($2 * 10)) ] && kill -0 "$demo_pid" 2>/dev/null ||
            not_measured "the demo did not say '$1': $(tail -n 2 "$tmp/out" | tr '\n' ' ')"
        sleep 0.1
    done
}

# CPU time of all the demo's threads, in clock ticks.
cpu_ticks() { sed 's/.*) //' "/proc/$demo_pid/stat" | awk '{ print $12 + $13 }'; }
hz=$(getconf CLK_TCK)

# share: the CPU share over the next $seconds seconds, in per cent.
share() {
    c0=$(cpu_ticks) t0=$(now_ms)
    sleep "$seconds"
    c1=$(cpu_ticks) t1=$(now_ms)
    awk -v c=$((c1 - c0)) -v hz="$hz" -v ms=$((t1 - t0)) 'BEGIN { printf "%.2f", 100 * c / hz / (ms / 1000) }'
}

# run_demo [silent]: appends "TYPING WAITING", the shares of the two
# periods, to $tmp/figures.
run_demo() {
    : >"$tmp/out"
    SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 "$demo" cpu "$@" >"$tmp/out" 2>&1 &
    demo_pid=$!
    # Start-up (fonts, pictures, music) is over once typing has gone on a moment.
    until_said typing 20
    sleep 1
    typing=$(share)
    grep -q '^waiting' "$tmp/out" && not_measured "the passage ended while it was measured"
    until_said waiting 40
    sleep 1
    echo "$typing $(share)" >>"$tmp/figures"
    kill "$demo_pid" 2>/dev/null && wait "$demo_pid" 2>/dev/null
    demo_pid=""
}

run_demo
run_demo silent
set -- $(cat "$tmp/figures")
echo "text typing (Xvfb, ${seconds} s, a pair every 50 ms): $1 % of one core   ($3 % with the music closed; target <= 2 %)"
echo "text waiting for a click (Xvfb, ${seconds} s): $2 % of one core   ($4 % with the music closed; target <= 1 %)"
