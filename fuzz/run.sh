#!/bin/sh
# Builds the picture-decoder fuzzers (libFuzzer with the address and
# undefined-behaviour sanitizers) straight from the sources, outside the
# CMake build, and runs each for the given number of seconds (default 60).
#
#   fuzz/run.sh [seconds]
#
# Binaries, seeds, the growing corpus, logs and any crash inputs go to
# build-fuzz/ in the repository (FUZZ_WORK overrides). Exits non-zero when
# a fuzzer found something; the input that did it is in build-fuzz/artifacts/.
set -eu

seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
work=${FUZZ_WORK:-$root/build-fuzz}
cxx=${FUZZ_CXX:-clang++}
mkdir -p "$work"

cflags="-std=c++20 -g -O1 -fno-omit-frame-pointer -Wall -Wextra -I$root/src -I$root/tests"
cflags="$cflags $(pkg-config --cflags sdl2 libjpeg)"
libs=$(pkg-config --libs sdl2 libjpeg)
sanitize="-fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined"
shared="$root/src/platform/surface.cpp $root/src/platform/picture_file.cpp"

echo "fuzz: building in $work"
# shellcheck disable=SC2086 # the flag lists are meant to split
$cxx $cflags $sanitize "$root/fuzz/fuzz_jpeg.cpp" "$root/src/platform/jpeg.cpp" $shared $libs -o "$work/fuzz_jpeg"
# shellcheck disable=SC2086
$cxx $cflags $sanitize "$root/fuzz/fuzz_bmp.cpp" "$root/src/platform/bmp.cpp" $shared $libs -o "$work/fuzz_bmp"
# shellcheck disable=SC2086
$cxx $cflags "$root/fuzz/make_seeds.cpp" $libs -o "$work/make_seeds"
"$work/make_seeds" "$work/seeds"

status=0
for target in jpeg bmp; do
    corpus="$work/corpus/$target"
    artifacts="$work/artifacts/$target/"
    log="$work/fuzz_$target.log"
    mkdir -p "$corpus" "$artifacts"
    echo "fuzz: $target for ${seconds}s (log: $log)"
    # Limits: a decoder must never need a gigabyte for one picture, nor
    # seconds for one input.
    if "$work/fuzz_$target" -max_total_time="$seconds" -rss_limit_mb=2048 -malloc_limit_mb=1024 \
        -timeout=20 -print_final_stats=1 -artifact_prefix="$artifacts" \
        "$corpus" "$work/seeds/$target" >"$log" 2>&1; then
        :
    else
        status=1
        echo "fuzz: $target FOUND A PROBLEM:"
        grep -E "^(==[0-9]+==ERROR|SUMMARY|artifact_prefix|Test unit written)" "$log" || tail -n 30 "$log"
    fi
    grep -E "^(Done|stat::number_of_executed_units|stat::peak_rss_mb|stat::new_units_added)" "$log" || true
    echo "fuzz: $target corpus now $(find "$corpus" -type f | wc -l) inputs"
done
exit $status
