# Without an X11 display the program says so in one sentence on stderr,
# once, and ends with exit code 1 at once, having shown no window: no
# display at all, a DISPLAY that names an X server that is not there, a
# Wayland session without Xwayland, and an SDL_VIDEODRIVER that asks for a
# driver that cannot show its windows (Wayland, or one SDL does not have),
# which must not be passed over for X11 either: those cases run with an X
# server at hand, watched for any window made on it.
# shellcheck disable=SC2317 # checks run through wait_for
. "$(dirname "$0")/lib.sh"
e2e_init no_display "$1"

SAID='kanarie needs an X11 display (on Wayland, through Xwayland): '

# A display number with no server behind it.
n=400
while [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; do n=$((n + 1)); done

# A Wayland session's runtime folder, with no compositor in it.
mkdir -p "$WORK/run" && chmod 700 "$WORK/run"

# The X server of the cases that have one, and a watch on its root window:
# every window made on it is a CreateNotify in $WORK/root.log.
start_x 24
LIVE=$DISPLAY
unset DISPLAY
DISPLAY=$LIVE xev -root -event substructure -event property >"$WORK/root.log" 2>&1 &
HELPER_PID=$!
root_watched() {
    DISPLAY=$LIVE xprop -root -f KANARIE_E2E_MARK 8s -set KANARIE_E2E_MARK 1 2>/dev/null
    grep -q '^PropertyNotify' "$WORK/root.log"
}
wait_for 5 "xev to watch the root window" root_watched

# run_case NAME REASON [VAR=VALUE...]: REASON is what the sentence says
# after $SAID, whole.
run_case() {
    _name=$1 _reason=$2
    shift 2
    rc=0
    timeout -k 2 10 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy "$@" \
        "$BIN/kanarie" </dev/null >"$WORK/$_name.out" 2>"$WORK/$_name.err" || rc=$?
    _err=$(head -c 2000 "$WORK/$_name.err")
    if [ "$rc" -eq 124 ]; then
        check_failed "$_name: still running after 10 s; stderr: $_err"
    elif [ "$rc" -ne 1 ]; then
        check_failed "$_name: exit code $rc, expected 1; stderr: $_err"
    elif [ -s "$WORK/$_name.out" ]; then
        check_failed "$_name: wrote on stdout: $(head -c 2000 "$WORK/$_name.out")"
    elif [ "$_err" != "$SAID$_reason." ]; then
        check_failed "$_name: stderr is not the one sentence '$SAID$_reason.' but: $_err"
    else
        note "$_name: exit code 1, $_err"
    fi
}

run_case no-display "DISPLAY is not set"
run_case no-server "cannot open display :$n" DISPLAY=":$n"
run_case wayland-without-xwayland "DISPLAY is not set" \
    WAYLAND_DISPLAY=wayland-kanarie XDG_RUNTIME_DIR="$WORK/run" XDG_SESSION_TYPE=wayland
run_case x11-driver-no-server "cannot open display :$n" DISPLAY=":$n" SDL_VIDEODRIVER=x11
run_case wayland-driver "SDL_VIDEODRIVER=wayland asks for another video driver; unset it or set it to x11" \
    DISPLAY="$LIVE" SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY=wayland-kanarie XDG_RUNTIME_DIR="$WORK/run"
run_case bogus-driver "SDL_VIDEODRIVER=no-such-driver asks for another video driver; unset it or set it to x11" \
    DISPLAY="$LIVE" SDL_VIDEODRIVER=no-such-driver

# The watch is still there: whatever was made would have reached the log
# before a mark set now.
marks() { grep -c '^PropertyNotify' "$WORK/root.log"; }
marks_above() { [ "$(marks)" -gt "$1" ]; }
seen=$(marks)
DISPLAY=$LIVE xprop -root -f KANARIE_E2E_MARK 8s -set KANARIE_E2E_MARK 2 2>/dev/null
wait_for 5 "xev to see the last mark" marks_above "$seen"
if grep -q '^CreateNotify' "$WORK/root.log"; then
    check_failed "a window was made on the X server: $(grep -A2 '^CreateNotify' "$WORK/root.log" | head -6)"
fi
e2e_finish
