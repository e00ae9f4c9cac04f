#!/bin/sh
# The autoplay tool on the whole story, into a fresh folder: a trace line
# for every step it counts, a picture for every click wait it counts, and a
# contact sheet that is a PNG of the size its layout gives.
#
# usage: sh smoke_test.sh path/to/kanarie_autoplay
set -u
tool=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
trap 'exit 1' INT TERM HUP

fail() {
    echo "autoplay smoke: $*" >&2
    exit 1
}

"$tool" "$dir/out" >"$dir/summary" 2>"$dir/errors" || {
    cat "$dir/summary" "$dir/errors" >&2
    fail "the tool failed"
}
cat "$dir/summary"

# field NAME: the first number after "NAME:" in the summary.
field() { sed -n "s/^$1: *\([0-9][0-9]*\).*/\1/p" "$dir/summary"; }
steps=$(field steps)
waits=$(field "click waits")
[ -n "$steps" ] && [ -n "$waits" ] || fail "no step or click-wait count in the summary"

lines=$(grep -vc '^#' "$dir/out/trace.txt")
[ "$lines" -eq "$steps" ] || fail "trace.txt has $lines step lines for $steps steps"
[ "$lines" -ge 300 ] || fail "trace.txt has only $lines steps; the story has more than 300"
# Every line a step: time, scene, a name, a result, consulted or not.
bad=$(grep -v '^#' "$dir/out/trace.txt" | grep -cvE '^ *[0-9]+ +[0-9]+ +[A-Za-z]+ +(true|false) +(yes|no) ')
[ "$bad" -eq 0 ] || fail "$bad lines of trace.txt are not steps"

pictures=$(find "$dir/out" -name 'wait-*.png' | wc -l)
[ "$waits" -gt 0 ] || fail "no click waits"
[ "$pictures" -eq "$waits" ] || fail "$pictures wait pictures for $waits click waits"
[ -f "$dir/out/$(printf 'wait-%03d.png' "$waits")" ] || fail "the pictures are not numbered 001 to $waits"

# png_size FILE: "width height" from the IHDR chunk, after checking the
# signature and that IHDR comes first; nothing when it is no PNG.
png_size() {
    head -c 24 "$1" | od -An -tx1 | tr -d ' \n' | awk '
        substr($0, 1, 16) == "89504e470d0a1a0a" && substr($0, 25, 8) == "49484452" {
            printf "%d %d\n", ("0x" substr($0, 33, 8)) + 0, ("0x" substr($0, 41, 8)) + 0 }'
}
[ "$(png_size "$dir/out/wait-001.png")" = "640 480" ] || fail "wait-001.png is no 640x480 PNG"
set -- $(png_size "$dir/out/contact-sheet.png")
[ $# -eq 2 ] || fail "contact-sheet.png is no PNG"
# Six pictures of 160 a row with their gaps; a row of 120, a label and a gap.
rows=$(((waits + 5) / 6))
[ "$1" -eq 988 ] || fail "the contact sheet is $1 wide"
[ "$2" -ge $((rows * 140)) ] && [ "$2" -le $((rows * 140 + 60)) ] || fail "the contact sheet is $2 high for $rows rows"
echo "autoplay smoke: $steps steps, $waits click waits, sheet $1x$2"
