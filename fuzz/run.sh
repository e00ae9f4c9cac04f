#!/bin/sh
# Builds the fuzzers of the picture decoders and the MIDI reader (libFuzzer
# with the address and undefined-behaviour sanitizers) straight from the
# sources, outside the CMake build, and runs each for the given number of
# seconds (default 60); name targets to run only those.
#
#   fuzz/run.sh [seconds [jpeg|bmp|midi ...]]
#
# Binaries, seeds, the growing corpus, logs and any crash inputs go to
# build-fuzz/ in the repository (FUZZ_WORK overrides). Exits non-zero when
# a fuzzer found something; the input that did it is in build-fuzz/artifacts/.
set -eu

seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=${*:-jpeg bmp midi}
root=$(cd "$(dirname "$0")/.." && pwd)
work=${FUZZ_WORK:-$root/build-fuzz}
cxx=${FUZZ_CXX:-clang++}
mkdir -p "$work"

cflags="-std=c++20 -g -O1 -fno-omit-frame-pointer -Wall -Wextra -I$root/src -I$root/tests"
cflags="$cflags $(pkg-config --cflags sdl2 libjpeg)"
libs=$(pkg-config --libs sdl2 libjpeg)
sanitize="-fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined"
shared="$root/src/platform/surface.cpp $root/src/platform/picture_file.cpp"

wants() { case " $targets " in *" $1 "*) return 0 ;; esac; return 1; }

echo "fuzz: building $targets in $work"
# shellcheck disable=SC2086 # the flag lists are meant to split
if wants jpeg; then
    $cxx $cflags $sanitize "$root/fuzz/fuzz_jpeg.cpp" "$root/src/platform/jpeg.cpp" $shared $libs -o "$work/fuzz_jpeg"
fi
# shellcheck disable=SC2086
if wants bmp; then
    $cxx $cflags $sanitize "$root/fuzz/fuzz_bmp.cpp" "$root/src/platform/bmp.cpp" $shared $libs -o "$work/fuzz_bmp"
fi
# shellcheck disable=SC2086
if wants midi; then
    $cxx $cflags $sanitize "$root/fuzz/fuzz_midi.cpp" "$root/src/platform/smf.cpp" \
        "$root/src/platform/midi_errors.cpp" "$root/src/platform/files.cpp" -o "$work/fuzz_midi"
fi
# The seeds include the demo data set's music, composed by its generator.
music="$root/data/gen/score.cpp $root/data/gen/midi_writer.cpp $root/data/gen/music_title.cpp"
music="$music $root/data/gen/music_general.cpp $root/data/gen/music_love.cpp"
# shellcheck disable=SC2086
$cxx $cflags -I"$root/data" "$root/fuzz/make_seeds.cpp" $music $libs -o "$work/make_seeds"
"$work/make_seeds" "$work/seeds"

status=0
for target in $targets; do
    corpus="$work/corpus/$target"
    artifacts="$work/artifacts/$target/"
    log="$work/fuzz_$target.log"
    mkdir -p "$corpus" "$artifacts"
    echo "fuzz: $target for ${seconds}s (log: $log)"
    # Limits: a decoder must never need a gigabyte for one picture, nor
    # seconds for one input; the MIDI reader needs memory in step with
    # its input, a few megabytes at most here.
    malloc_limit=1024
    [ "$target" = midi ] && malloc_limit=64
    if "$work/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=$malloc_limit \
        -timeout=20 -print_final_stats=1 -artifact_prefix="$artifacts" \
        "$corpus" "$work/seeds/$target" >"$log" 2>&1; then
        :
    else
        status=1
        echo "fuzz: $target FOUND A PROBLEM:"
        grep -E "^(==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)" "$log" || tail -n 30 "$log"
    fi
    stats="Done|stat::number_of_executed_units|stat::peak_rss_mb|stat::new_units_added|stat::slowest_unit_time_sec"
    grep -E "^($stats)" "$log" || true
    echo "fuzz: $target corpus now $(find "$corpus" -type f | wc -l) inputs"
done
exit $status
