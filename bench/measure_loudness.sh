#!/bin/sh
# How loud the music comes out: each of our pieces (build/bin/music/*.bgm),
# and the dense General MIDI pieces of dense_gm.py, played once through the
# program's own music device (kanarie_render_music: the same synthesizer,
# SoundFont and gain as the player) into SDL's disk audio driver, which
# writes the sound to a file as 32-bit float stereo frames. Prints one line
# a piece: its peak in dBFS, as a fraction of full scale, and how many
# samples lay beyond full scale (what a sound card would clip). Chorus and
# reverb go on from where the synthesizer left them, so a peak moves by
# up to a decibel from one run to the next.
#
# usage: sh bench/measure_loudness.sh <builddir> [PIECE...]
set -u
build=${1:-build}
[ $# -gt 0 ] && shift
here=$(dirname "$0")
render="$build/tools/kanarie_render_music"

if [ ! -x "$render" ]; then
    echo "loudness: not measured (no $render; cmake --build $build --target kanarie_render_music)"
    exit 0
fi
command -v python3 >/dev/null 2>&1 || { echo "loudness: not measured (python3 is not installed)"; exit 0; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trap 'exit 1' INT TERM HUP PIPE

if [ $# -eq 0 ]; then
    python3 "$here/dense_gm.py" "$tmp/gm"
    set -- "$build"/bin/music/*.bgm "$tmp"/gm/*.mid
fi

for piece in "$@"; do
    name=$(basename "$piece")
    # A block every millisecond rather than every 46: a minute of music
    # takes a few seconds.
    if ! SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$tmp/out.raw" SDL_DISKAUDIODELAY=1 \
        "$render" "$piece" >"$tmp/render.out" 2>"$tmp/render.err"; then
        echo "loudness $name: not measured ($(head -n 1 "$tmp/render.err"))"
        continue
    fi
    python3 - "$tmp/out.raw" "$name" "$(cat "$tmp/render.out")" <<'EOF'
import array, math, sys
raw, name, played = sys.argv[1:4]
a = array.array("f")
with open(raw, "rb") as f:
    a.frombytes(f.read())
if sys.byteorder != "little":
    a.byteswap()
peak = max(max(a, default=0.0), -min(a, default=0.0))
over = sum(1 for x in a if x > 1.0 or x < -1.0)
db = 20 * math.log10(peak) if peak > 0 else float("-inf")
# Ours should sound as loud as other programs; nothing should clip.
target = "about -6 dBFS" if name.endswith(".bgm") else "below 0 dBFS"
print("loudness %s: peak %+.1f dBFS   (%.3f of full scale; %d samples beyond it; %s, %.0f s written; target %s)"
      % (name, db, peak, over, played.split(": ")[-1], len(a) / 2 / 44100, target))
EOF
    rm -f "$tmp/out.raw"
done
