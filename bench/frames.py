"""A watched window's updates, as they reach us, and the timing of runs of
frames against their period. Shared by story_player.py, which times the
program's wipes and fades, and frame_floor.py, which times a bare loop
drawing on the same rule, so that both are seen and counted alike."""
import ctypes
import select

from xwatch import DAMAGE_NOTIFY, XEvent, display, now_ms, x11, x_fd

event = XEvent()


def updates(timeout_s):
    """The updates of the watched window that arrive within timeout_s (all
    those already there, or the first batch to come): (ms, x, y, w, h)."""
    got = []
    if not x11.XPending(display):
        ready, _, _ = select.select([x_fd], [], [], max(0.0, timeout_s))
        if not ready:
            return got
    box = None
    while x11.XPending(display):
        x11.XNextEvent(display, ctypes.byref(event))
        t = now_ms()
        if event.type != DAMAGE_NOTIFY:
            continue
        d = event.damage
        x0, y0, x1, y1 = d.x, d.y, d.x + d.width, d.y + d.height
        if box:
            x0, y0 = min(x0, box[0]), min(y0, box[1])
            x1, y1 = max(x1, box[2]), max(y1, box[3])
        box = (x0, y0, x1, y1)
        if not d.more:  # one update may come as several rectangles
            got.append((t, x0, y0, x1 - x0, y1 - y0))
            box = None
    return got


def lateness(run, period_ms):
    """For a run of frames (ms, step number): how late each is against one
    step every period_ms from the run's first, and how much later than
    its steps' worth of periods each comes after the one before."""
    t0, s0 = run[0]
    late = [t - t0 - period_ms * (s - s0) for t, s in run]
    over = [b[0] - a[0] - period_ms * (b[1] - a[1]) for a, b in zip(run, run[1:])]
    return late, over


def percentile(values, p):
    if not values:
        return 0.0
    v = sorted(values)
    return v[min(len(v) - 1, int(p / 100 * (len(v) - 1) + 0.5))]
