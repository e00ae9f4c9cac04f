# Without a desktop session the program says so on stderr and ends with a
# non-zero exit code, at once: no display at all, or a DISPLAY that names an
# X server that is not there.
. "$(dirname "$0")/lib.sh"
e2e_init no_display "$1"

# A display number with no server behind it.
n=400
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done

# run_case NAME DISPLAY-OR-EMPTY
run_case() {
    _name=$1
    if [ -n "$2" ]; then _display="DISPLAY=$2"; else _display="-u DISPLAY"; fi
    rc=0
    # shellcheck disable=SC2086 # $_display is one option or one assignment
    timeout -k 2 10 env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER $_display SDL_AUDIODRIVER=dummy \
        "$BIN/kanarie" </dev/null >"$WORK/$_name.out" 2>&1 || rc=$?
    _out=$(head -c 2000 "$WORK/$_name.out")
    if [ "$rc" -eq 124 ]; then
        check_failed "$_name: still running after 10 s; output: $_out"
    elif [ "$rc" -eq 0 ] || [ "$rc" -ge 128 ]; then
        check_failed "$_name: exit code $rc; output: $_out"
    elif ! grep -q '^kanarie needs a desktop session' "$WORK/$_name.out"; then
        check_failed "$_name: no 'kanarie needs a desktop session' line in: $_out"
    else
        note "$_name: exit code $rc, $(grep '^kanarie needs' "$WORK/$_name.out")"
    fi
}

run_case no-display ""
run_case no-server ":$n"
e2e_finish
