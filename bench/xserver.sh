# A private X server for the measurements, sourced by the bench scripts.
# Uses $tmp (a scratch folder the caller made and removes) and exports
# DISPLAY. stop_x may be called any number of times; callers call it from
# their EXIT trap.
#
#   start_x DEPTH [wm]   Xvfb at 1024x768xDEPTH on a free display, and with
#                        "wm" an openbox window manager; false (with the
#                        reason in $x_failure) when either does not come up
#   stop_x               stops both

xvfb_pid="" wm_pid="" x_failure=""

start_x() {
    rm -f "$tmp/display"
    # Xvfb picks a free display and writes its number once it accepts clients.
    Xvfb -displayfd 3 -screen 0 "1024x768x$1" -nolisten tcp 3>"$tmp/display" 2>"$tmp/xvfb.log" &
    xvfb_pid=$!
    i=0
    while [ ! -s "$tmp/display" ]; do
        i=$((i + 1))
        if [ $i -gt 100 ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
            x_failure="Xvfb did not start: $(tail -n 1 "$tmp/xvfb.log")"
            return 1
        fi
        sleep 0.1
    done
    DISPLAY=":$(cat "$tmp/display")"
    export DISPLAY
    [ "${2:-}" = wm ] || return 0
    openbox >"$tmp/openbox.log" 2>&1 &
    wm_pid=$!
    i=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        i=$((i + 1))
        if [ $i -gt 100 ]; then
            x_failure="openbox did not start"
            return 1
        fi
        sleep 0.1
    done
}

stop_x() {
    for pid in $wm_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    wm_pid="" xvfb_pid=""
}
