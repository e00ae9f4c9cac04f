#!/bin/sh
# Measures the figures kanarie is held to and prints one line for each:
# the dimmed copy against memcpy, JPEG decoding against djpeg, and the
# built program under Xvfb (see measure_program.sh). Every ratio compares
# two things timed in this same run. Nothing here passes or fails on a
# figure: targets are reported beside it.
#
# usage: sh bench/run.sh <builddir>
set -u
build=${1:-build}
here=$(dirname "$0")
bench="$build/tools/kanarie_bench"
picture="$build/bin/EVENT/start.eve"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
trap 'exit 1' INT TERM HUP PIPE

if [ ! -x "$bench" ]; then
    echo "bench: $bench is not built (cmake --build $build --target kanarie_bench)" >&2
    exit 1
fi

# One JSON document from the kernels; a run that fails shows its stderr.
if ! KANARIE_BENCH_JPEG="$picture" "$bench" --benchmark_format=json >"$tmp/kernels.json" 2>"$tmp/kernels.err"; then
    echo "bench: kanarie_bench failed:" >&2
    cat "$tmp/kernels.err" >&2
    exit 1
fi

# Flattens the benchmarks array to "name key value" lines. Google
# Benchmark writes one field per line, which is all this relies on.
awk '
    /"name":/ { gsub(/[",]/, "", $2); name = $2; next }
    name != "" && /^ *"[a-z_]+": / {
        key = $1; gsub(/[":]/, "", key)
        val = $0; sub(/^[^:]*: */, "", val); sub(/,$/, "", val); gsub(/"/, "", val)
        print name, key, val
    }' "$tmp/kernels.json" >"$tmp/kernels.txt"

# get NAME KEY: one field of the first run of a benchmark, empty when absent.
get() { awk -v n="$1" -v k="$2" '$1 == n && $2 == k { $1 = ""; $2 = ""; sub(/^  /, ""); print; exit }' "$tmp/kernels.txt"; }
# stats NAME KEY: "median min max" of a numeric field over the repetitions.
stats() {
    awk -v n="$1" -v k="$2" '$1 == n && $2 == k { print $3 }' "$tmp/kernels.txt" | sort -g |
        awk '{ v[NR] = $1 } END { if (NR) print v[int((NR + 1) / 2)], v[1], v[NR] }'
}

for depth in 32 24 16; do
    name="BM_DimVsMemcpy/$depth/min_time:0.500/repeats:5/real_time"
    form=byte; [ "$depth" = 16 ] && form=word
    err=$(get "$name" error_message)
    if [ -n "$err" ] || [ -z "$(get "$name" ratio)" ]; then
        echo "dim $form/$depth: not measured (${err:-no result})"
        continue
    fi
    # shellcheck disable=SC2046 # each yields several words on purpose
    set -- $(stats "$name" ratio) $(stats "$name" dim_med_ms) $(stats "$name" memcpy_med_ms) \
        $(get "$name" width) $(get "$name" height) $(stats "$name" samples)
    awk -v f="$form/$depth" -v r="$1" -v lo="$2" -v hi="$3" -v d="$4" -v c="$7" -v w="${10}" -v h="${11}" \
        -v n="${12}" 'BEGIN {
        printf "dim %s: %.2fx memcpy   (%.3f ms vs %.3f ms, %dx%d; 5 runs of ~%d pairs: %.2f-%.2fx; target <= 2x)\n",
            f, r, d, c, w, h, n, lo, hi }'
done

# djpeg as a command, timed in batches of 20 runs; the median batch
# counts. Its process start-up is part of what it costs. Prints nothing
# when djpeg cannot decode the picture.
djpeg_ms() {
    djpeg -dct int -outfile /dev/null "$picture" 2>/dev/null || return 0
    for _ in 1 2 3 4 5; do
        t0=$(date +%s%N)
        i=0
        while [ $i -lt 20 ]; do
            djpeg -dct int -outfile /dev/null "$picture"
            i=$((i + 1))
        done
        t1=$(date +%s%N)
        echo $(((t1 - t0) / 20))
    done | sort -n | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] / 1e6 }'
}

name="BM_LoadJpegVsLibjpeg/min_time:1.000/repeats:3/real_time"
err=$(get "$name" error_message)
if [ -n "$err" ] || [ -z "$(get "$name" ratio)" ]; then
    echo "jpeg decode: not measured (${err:-no result})"
elif ! command -v djpeg >/dev/null 2>&1; then
    echo "jpeg decode: not measured (djpeg is not installed)"
else
    # shellcheck disable=SC2046 # each yields several words on purpose
    set -- $(stats "$name" load_med_ms) $(stats "$name" libjpeg_med_ms) $(stats "$name" ratio)
    awk -v l="$1" -v b="$4" -v r="$7" -v c="$(djpeg_ms)" -v w="$(get "$name" width)" -v h="$(get "$name" height)" 'BEGIN {
        printf "jpeg decode %dx%d: %.2f ms, ", w, h, l
        if (c == "") printf "djpeg failed, "
        else printf "%.2fx djpeg (%.2f ms a command), ", l / c, c
        printf "%.2fx bare libjpeg (%.2f ms in process)\n", r, b }'
fi

sh "$here/measure_program.sh" "$build"
