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
    name != "" && /^ *"[a-z0-9_]+": / {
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

# The fades: one whole step (every channel through its table, BackBuffer
# and the window holding the result) against a memcpy of the same pixel
# array, with the channel work alone and the portable kernels beside it.
# Targets: a fade-out step at 32 bits within 2x, a fade-in step and the
# word form within 4x.
for depth in 32 24 16; do
    for dir in out in; do
        name="BM_FadeStep/$depth/$([ $dir = in ] && echo 1 || echo 0)/min_time:0.300/repeats:3/real_time"
        form=byte; [ "$depth" = 16 ] && form=word
        target=""
        if [ $dir = in ] || [ $form = word ]; then target="; target <= 4x"; elif [ "$depth" = 32 ]; then target="; target <= 2x"; fi
        err=$(get "$name" error_message)
        if [ -n "$err" ] || [ -z "$(get "$name" step_ratio)" ]; then
            echo "fade-$dir $form/$depth: not measured (${err:-no result})"
            continue
        fi
        kernels=$(awk -v v="$(get "$name" vector)" 'BEGIN { print (v > 1.5) ? "AVX-512" : (v > 0.5) ? "AVX2" : "portable" }')
        # shellcheck disable=SC2046 # each yields several words on purpose
        set -- $(stats "$name" step_ratio) $(stats "$name" step_med_ms) $(stats "$name" memcpy_med_ms) \
            $(stats "$name" ratio) $(stats "$name" portable_ratio) $(stats "$name" avx2_step_ratio) \
            $(stats "$name" avx2_ratio)
        awk -v f="fade-$dir $form/$depth" -v r="$1" -v lo="$2" -v hi="$3" -v st="$4" -v c="$7" -v k="${10}" \
            -v p="${13}" -v a2s="${16}" -v a2k="${19}" -v kern="$kernels" -v t="$target" \
            -v w="$(get "$name" width)" -v h="$(get "$name" height)" 'BEGIN {
            printf "fade-%s: %.2fx memcpy   (whole step %.3f ms vs %.3f ms, %dx%d, %s kernels; channel work alone %.2fx; with the AVX2 kernels %.2fx (channel work %.2fx); portable kernels %.1fx; 3 runs: %.2f-%.2fx%s)\n",
                substr(f, 6), r, st, c, w, h, kern, k, a2s, a2k, p, lo, hi, t }'
    done
done

# The wipe: its widest frame (16 columns and a 225-column span onto the
# window) against a memcpy of the 640x480 surface, with the average frame
# of a whole wipe and a memcpy of only the bytes the frame moves beside it.
for depth in 32 24 16; do
    name="BM_WipeFrame/$depth/min_time:0.300/repeats:3/real_time"
    form=byte; [ "$depth" = 16 ] && form=word
    err=$(get "$name" error_message)
    if [ -n "$err" ] || [ -z "$(get "$name" ratio)" ]; then
        echo "wipe frame $form/$depth: not measured (${err:-no result})"
        continue
    fi
    # shellcheck disable=SC2046 # each yields several words on purpose
    set -- $(stats "$name" ratio) $(stats "$name" frame_med_ms) $(stats "$name" memcpy_med_ms) \
        $(stats "$name" average_ratio) $(stats "$name" moved_ratio)
    awk -v f="$form/$depth" -v r="$1" -v lo="$2" -v hi="$3" -v fr="$4" -v c="$7" -v a="${10}" -v m="${13}" \
        -v kb="$(get "$name" moved_bytes)" 'BEGIN {
        printf "wipe frame %s: %.2fx memcpy   (widest frame %.3f ms vs %.3f ms for the 640x480 surface; average frame %.2fx; %.1fx a memcpy of the %.0f KB it moves; 3 runs: %.2f-%.2fx; target <= 1x)\n",
            f, r, fr, c, a, m, kb / 1000, lo, hi }'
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
        printf "%.2fx bare libjpeg (%.2f ms in process)", r, b }'
    # The player maps every block of 128 KiB and more afresh (see its main),
    # so each picture it loads lands on new pages; here the heap hands the
    # last picture's pages back. The same benchmark as the player allocates:
    fresh=$(MALLOC_MMAP_THRESHOLD_=131072 KANARIE_BENCH_JPEG="$picture" "$bench" --benchmark_format=json \
        --benchmark_filter='^BM_LoadJpegVsLibjpeg' 2>/dev/null |
        awk '/"name":/ { median = ($2 ~ /_median"/) } median && /"ratio":/ { gsub(/[",]/, "", $2); print $2; exit }')
    if [ -n "$fresh" ]; then
        printf '; %.2fx on new pages, as the player loads pictures\n' "$fresh"
    else
        echo
    fi
fi

# Music: opening the first piece (sound output, synthesizer, SoundFont,
# the piece) on SDL's dummy audio driver, which calls the synthesizer in
# real time as a sound card would.
name="BM_MidiStartUp/iterations:5/manual_time"
err=$(get "$name" error_message)
if [ -n "$err" ] || [ -z "$(get "$name" wall_med_ms)" ]; then
    echo "music start-up: not measured (${err:-no result})"
    echo "music resident memory: not measured (${err:-no result})"
else
    awk -v w="$(get "$name" wall_med_ms)" -v lo="$(get "$name" wall_min_ms)" -v c="$(get "$name" cpu_med_ms)" \
        -v m="$(get "$name" rss_mib)" -v f="$(basename "$(get "$name" label)")" 'BEGIN {
        printf "music start-up: %.0f ms to open the first piece   (%s; 5 runs, fastest %.0f ms, %.0f ms CPU; target <= 300 ms)\n", w, f, lo, c
        printf "music resident memory: +%.1f MiB   (SoundFont samples, synthesizer and sound buffers once the first piece is open)\n", m }'
fi

# The synthesizer's CPU while each piece plays; the process does nothing else.
played=""
for i in 0 1 2; do
    name="BM_MidiPlaying/$i/iterations:1/manual_time"
    [ -z "$(get "$name" error_message)" ] && [ -n "$(get "$name" cpu_percent)" ] || continue
    played="$played$(get "$name" cpu_percent) $(get "$name" seconds) $(get "$name" label)
"
done
if [ -z "$played" ]; then
    echo "music playing: not measured ($(get "BM_MidiPlaying/0/iterations:1/manual_time" error_message))"
else
    printf '%s' "$played" | awk '{ p = $1; s = $2; $1 = ""; $2 = ""; sub(/^  /, "")
        if (p > worst) worst = p
        list = list (NR > 1 ? ", " : "") sprintf("%s %.1f %%", $0, p) }
        END { printf "music playing: %.1f %% of one core at most   (%s; %d s each on the dummy audio driver; target < 5 %%)\n", worst, list, s }'
fi

# The music's peaks, ours and dense General MIDI pieces', through the
# program's music device into SDL's disk audio driver.
sh "$here/measure_loudness.sh" "$build"

# One typed piece of text against its 50 ms period, at each depth.
awk '$1 ~ /^BM_TypePiece\// && $2 == "piece_med_ms" { split($1, a, "/"); printf "%s %s\n", a[2], $3 }' "$tmp/kernels.txt" |
    awk '{ list = list (NR > 1 ? ", " : "") sprintf("%.1f us at %s bits", $2 * 1000, $1); if ($2 > worst) worst = $2 }
        END { if (NR == 0) print "typed piece: not measured (no BM_TypePiece)"
              else printf "typed piece (measure, 2 x 2 TextOut, overlay): %.3f %% of the 50 ms period at most   (median %s; target < 1 %%)\n", 100 * worst / 50, list }'

# One page turn of the look-back view, a full page drawn over the dimmed scene.
awk '$1 ~ /^BM_LookBackPage\// && $2 == "turn_med_ms" { split($1, a, "/"); printf "%s %s\n", a[2], $3 }' "$tmp/kernels.txt" |
    awk '{ list = list (NR > 1 ? ", " : "") sprintf("%.2f ms at %s bits", $2, $1); if ($2 > worst) worst = $2 }
        END { if (NR == 0) print "look-back page turn: not measured (no BM_LookBackPage)"
              else printf "look-back page turn (a full page drawn and laid over the dimmed scene): %.2f ms at most   (median %s; target < 5 ms)\n", worst, list }'

# The whole story on the headless backend, every click wait answered at
# once, its pictures and contact sheet written into the scratch folder.
if "$build/bin/kanarie_autoplay" "$tmp/autoplay" >"$tmp/autoplay.txt" 2>"$tmp/autoplay.err"; then
    awk -F': *' '$1 == "virtual time" { v = $2 + 0 } $1 == "click waits" { w = $2 + 0 }
        $1 == "real time" { r = $2 + 0 } $1 == "peak memory" { m = $2 + 0 }
        END { printf "story autoplay: virtual %.1f s, real %.2f s, peak %.1f MiB   (the whole story headless, every click at once, %d pictures and a contact sheet written)\n", v, r, m, w }' "$tmp/autoplay.txt"
    # つづきから at the story's last click wait, after that run: the replay
    # from the choice to the first frame shown, beside the run's own playing.
    awk -F': *' '$1 == "real time" { split($2, p, "[(]"); play = p[2] + 0 } $1 == "resume" { ms = $2 + 0; seen = 1 }
        END { if (seen) printf "resume at the last click wait: %d ms   (choice to picture, by replay; the whole story played headless in %.2f s in the same run; target <= 300 ms)\n", ms, play
              else print "resume at the last click wait: not measured" }' "$tmp/autoplay.txt"
else
    echo "story autoplay: not measured ($(head -n 1 "$tmp/autoplay.err"))"
fi

sh "$here/measure_program.sh" "$build"
sh "$here/measure_fades.sh" "$build"
sh "$here/measure_text.sh" "$build"
sh "$here/measure_skip.sh" "$build"
# The whole story through the menu, clicked at every wait (about 6 minutes);
# the synthesizer alone, measured above, goes beside its CPU at a wait.
MUSIC_PLAYED="$played" sh "$here/measure_story.sh" "$build"
