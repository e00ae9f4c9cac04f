#!/usr/bin/env python3
"""Plays the whole story in the real program, as a reader would, and
measures it from outside.

usage: story_player.py PIDFILE FRAMELOG WAITS STOP_AFTER HOLD_AT HOLD_SECONDS PROGRAM [ARG...]

Starts PROGRAM (its pid in PIDFILE, its output on our stderr), finds its
640x480 game window (by _NET_WM_PID) and watches every update of it
through the X DAMAGE extension: the program shows only what changed since
its last frame, so each update's rectangle says what it was, with the time
the X server took it. It chooses はじめから through the menu with XTest
(pointer to the top edge for the bar, "ゲーム", the first item) and then
clicks at every click wait:

  a wait begins when the program shows its mark alone, a 24x24 update
  with gold in it (the marks are the only gold over the dimmed scene),
  and ends when a click comes; nothing is clicked blindly except after
  some seconds without any update, which is counted and reported.

At wait HOLD_AT it stays HOLD_SECONDS before clicking and measures the
CPU the program burns there. The story is over once WAITS waits (the
headless autoplay's count) have been answered and the wipe back to the
title has come and gone; with STOP_AFTER > 0 it stops at that wait.

Prints "key value..." lines as the figures become known (see
measure_story.sh), and "failure REASON" when the run stopped early; the
figures of the part played are printed all the same. FRAMELOG gets one
line per update, for whoever wants to look at the timing in detail.
"""
import os
import subprocess
import sys
import time

from frames import lateness, percentile, updates
from xwatch import (DAMAGE_RAW_RECTANGLES, Failure, display, end_program, now_ms, origin_of, read_pixels, root,
                    windows_of, x11, xdamage, xtst)

pid_file, frame_log, expected_waits, stop_after = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
hold_at, hold_seconds, command = int(sys.argv[5]), float(sys.argv[6]), sys.argv[7:]

WIDTH, HEIGHT = 640, 480
FRAME_MS = 50           # the wipe's and the fades' period
QUIET_FALLBACK_S = 8.0  # no update at all for this long: click anyway
STORY_TIMEOUT_S = 1200


def say(*fields):
    print(*fields, flush=True)


def gold_pixels(data):
    """The marks' gold: bright red, fair green, blue well below both."""
    return sum(1 for i in range(0, len(data), 4) if data[i + 2] >= 192 and data[i + 1] >= 128 and data[i] < 179)


def screen_pixel(x, y):
    data = read_pixels(root, x, y, 1, 1)
    return None if data is None else (data[2], data[1], data[0])


# --- CPU of the program, from the scheduler's own accounts -------------------

CLOCK_TICK_NS = 1e9 / os.sysconf("SC_CLK_TCK")


def cpu_ns(pid):
    """CPU time in ns: (all threads alive now, the main thread, the whole
    process in clock ticks). The first two are exact to the nanosecond, but
    the first forgets threads that ended, so it serves only over periods
    in which none does; the third keeps them, to a tick."""
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = (int(fields[11]) + int(fields[12])) * CLOCK_TICK_NS
    total = main = 0
    for tid in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, tid)) as f:
                ns = int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            continue
        total += ns
        if int(tid) == pid:
            main = ns
    return total, main, ticks


def peak_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return -1


# --- the window's updates ----------------------------------------------------

def kind_of(x, y, w, h):
    if (x, y, w, h) == (0, 0, WIDTH, HEIGHT):
        return "full"
    if y == 0 and h == HEIGHT:
        return "wipe"
    if w <= 32 and h <= 32:
        return "small"  # a mark, or a typed space
    if w <= 64 and h <= 32:
        return "text"
    return "other"


def wipe_step(x, w):
    """The wipe's frame number from the span it shows: frame r shows
    columns max(0, 16r - 225) to min(640, 16r)."""
    right = x + w
    return right // 16 if right < WIDTH else (x + 225) // 16


def fade_step_like(before, after):
    """The direction (-1, 0, 1) of a fade step that takes one sampled frame
    to the other, or None when none can: a step moves every channel the
    same way, by one step (16 levels) at most."""
    lo = hi = 0
    for a, b in zip(before, after):
        d = b - a
        if d < lo:
            lo = d
        elif d > hi:
            hi = d
    if lo < 0 < hi or hi > 20 or lo < -20:
        return None
    return -1 if lo < 0 else (1 if hi > 0 else 0)


def report_transitions(frames):
    """Wipes: runs of wipe spans, each frame against the 50 ms schedule of
    its step number from the run's first. Fades: runs of whole-window
    frames in which each follows the last by one fade step in one
    direction, against one frame every 50 ms from the run's first."""
    late = {"wipe": [], "fade": []}
    over = {"wipe": [], "fade": []}
    counts = {"wipe": 0, "fade": 0}
    run = []

    def close(kind):
        if len(run) >= 3:
            counts[kind] += 1
            run_late, run_over = lateness(run, FRAME_MS)
            late[kind].extend(run_late)
            over[kind].extend(run_over)
        run.clear()

    # Wipes.
    for f in frames:
        t, kind = f[0], f[1]
        if kind == "wipe":
            step = wipe_step(f[2], f[3])
            if run and (t - run[-1][0] > 3 * FRAME_MS or step <= run[-1][1]):
                close("wipe")
            run.append((t, step))
        else:
            close("wipe")
    close("wipe")
    # Fades.
    direction, last = 0, None
    for f in frames:
        t, kind = f[0], f[1]
        if kind != "full" or f[5] is None:
            close("fade")
            last = None
            continue
        sample = f[5]
        step = None
        if last is not None and t - last[0] <= 3 * FRAME_MS:
            step = fade_step_like(last[1], sample)
        if step is None or (step and direction and step != direction):
            close("fade")
            direction = 0
        if step:
            direction = step
        run.append((t, len(run)))
        last = (t, sample)
    close("fade")
    for kind in ("wipe", "fade"):
        v = late[kind]
        if v:
            o = over[kind]
            say("%s_lateness %.2f %.2f %.2f %d %d %.2f %.2f" % (kind, percentile(v, 50), percentile(v, 99), max(v),
                                                               len(v), counts[kind], percentile(o, 50),
                                                               percentile(o, 99)))
        else:
            say("%s_lateness none" % kind)


# --- the run -----------------------------------------------------------------

game = None
frames = []       # (ms, kind, x, w, h, sample of a whole-window frame)
log = open(frame_log, "w")


def stop_game():
    end_program(game)


def play():
    global game
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="x11")
    game = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=sys.stderr, env=env)
    with open(pid_file, "w") as f:
        f.write("%d\n" % game.pid)
    pid = game.pid

    def alive():
        if game.poll() is not None:
            raise Failure("kanarie exited with status %d" % game.returncode)

    # The game window; its updates from now on.
    start = now_ms()
    window = None
    while window is None:
        alive()
        found = windows_of(root, pid, (WIDTH, HEIGHT))
        if found:
            window = found[0]
        elif now_ms() - start > 20000:
            raise Failure("no 640x480 window of kanarie within 20 s")
        else:
            time.sleep(0.01)
    xdamage.XDamageCreate(display, window, DAMAGE_RAW_RECTANGLES)
    x11.XSync(display, 0)
    # At the title once the window has shown something and then rested.
    seen, quiet_since = False, now_ms()
    while not seen or now_ms() - quiet_since < 1500:
        alive()
        if updates(0.1):
            seen, quiet_since = True, now_ms()
        if now_ms() - start > 30000:
            raise Failure("the title did not settle within 30 s")
    gx, gy = origin_of(window)
    say("title_hwm %d" % peak_kib(pid))

    def move(x, y):
        xtst.XTestFakeMotionEvent(display, -1, gx + x, gy + y, 0)
        x11.XSync(display, 0)

    def click():
        xtst.XTestFakeButtonEvent(display, 1, 1, 0)
        xtst.XTestFakeButtonEvent(display, 1, 0, 0)
        x11.XSync(display, 0)
        return now_ms()

    def until_pixel(x, y, rgb, what):
        end = now_ms() + 10000
        while screen_pixel(gx + x, gy + y) != rgb:
            alive()
            if now_ms() > end:
                raise Failure("%s did not appear" % what)
            updates(0.02)

    # ゲーム → はじめから: the bar comes when the pointer reaches the top edge;
    # the drop-down's items are 22 rows each, two rows below the 20-row bar.
    menu = (0xF0, 0xF0, 0xF0)
    move(300, 40)
    move(300, 3)
    until_pixel(630, 8, menu, "the menu bar")
    move(30, 8)
    click()
    until_pixel(112, 60, menu, "the drop-down of ゲーム")
    move(52, 20 + 2 + 11)
    updates(0)  # what the menu did to the window so far is not the story's
    clicked = click()
    start_story = clicked
    move(320, 300)  # where the reader's clicks go

    # The story.
    waits = fallbacks = quiet_clicks = 0
    first_wipe = None
    last_update = now_ms()
    unanswered = None             # (ms, tries) of a click not yet followed by an update
    clean = True                  # nothing but typing since the last click
    typing = [0, 0, 0.0, 0]       # all threads' ns, main thread's ns, ms, stretches
    at_click = (clicked, cpu_ns(pid))
    wipe_after_wait = False       # a wipe (back to the title, at the end) since the last wait

    def answer():
        nonlocal clicked, at_click, clean
        clicked = click()
        at_click = (clicked, cpu_ns(pid))
        clean = True

    try:
        while True:
            alive()
            if now_ms() - at_click[0] > STORY_TIMEOUT_S * 1000:
                raise Failure("no click wait for %d s" % STORY_TIMEOUT_S)
            got = updates(0.2)
            mark = False
            for t, x, y, w, h in got:
                kind = kind_of(x, y, w, h)
                sample = None
                if kind == "full":
                    data = read_pixels(window, 0, 0, WIDTH, HEIGHT)
                    sample = data[::61] if data else None
                elif kind == "small":
                    data = read_pixels(window, x, y, w, h)
                    if data and gold_pixels(data) >= 30:
                        kind, mark = "mark", True
                if kind == "wipe":
                    wipe_after_wait = True
                    if first_wipe is None:
                        first_wipe = t
                        say("click_to_wipe %.1f" % (t - clicked))
                if kind not in ("small", "text", "mark"):
                    clean = False
                frames.append((t, kind, x, w, h, sample))
                log.write("%.2f %s %d %d %d %d\n" % (t, kind, x, y, w, h))
            if got:
                last_update, unanswered, quiet_clicks = now_ms(), None, 0
            if mark:
                waits += 1
                seen_at, cpu = now_ms(), cpu_ns(pid)
                log.write("%.2f wait %d\n" % (seen_at, waits))
                if clean:
                    typing[0] += cpu[2] - at_click[1][2]
                    typing[1] += cpu[1] - at_click[1][1]
                    typing[2] += seen_at - at_click[0]
                    typing[3] += 1
                if waits == hold_at:
                    time.sleep(0.5)
                    c0, t0 = cpu_ns(pid), now_ms()
                    time.sleep(hold_seconds)
                    c1, t1 = cpu_ns(pid), now_ms()
                    say("wait_cpu %.3f %.3f %.2f %d %d" % (100 * (c1[0] - c0[0]) / 1e6 / (t1 - t0),
                                                          100 * (c1[1] - c0[1]) / 1e6 / (t1 - t0),
                                                          (t1 - t0) / 1000, waits, len(updates(0))))
                wipe_after_wait = False
                if waits == stop_after:
                    break
                answer()
                unanswered = (clicked, 1)
            elif unanswered and now_ms() - unanswered[0] > 2000:
                # A click that came before the program was waiting for it is
                # not kept, as a reader finds too: click again.
                if unanswered[1] >= 3:
                    raise Failure("three clicks did not end click wait %d" % waits)
                answer()
                unanswered = (clicked, unanswered[1] + 1)
            elif waits >= expected_waits and wipe_after_wait and now_ms() - last_update > 2000:
                break  # back at the title
            elif now_ms() - last_update > QUIET_FALLBACK_S * 1000:
                # No update for a long while and no mark seen: a wait not
                # recognised. Click all the same, a few times at most.
                if quiet_clicks >= 3:
                    raise Failure("no update for %.0f s after click wait %d" % ((now_ms() - last_update) / 1000, waits))
                fallbacks += 1
                quiet_clicks += 1
                answer()
                last_update = now_ms()
                log.write("%.2f fallback click\n" % last_update)
    finally:
        say("story %d %d %d %.1f" % (waits, expected_waits, fallbacks, (now_ms() - start_story) / 1000))
        if typing[3]:
            say("typing_cpu %.3f %.3f %.1f %d" % (100 * typing[0] / 1e6 / typing[2], 100 * typing[1] / 1e6 / typing[2],
                                                 typing[2] / 1000, typing[3]))
        try:
            say("hwm %d" % peak_kib(pid))
        except OSError:
            pass


def main():
    try:
        play()
    except Failure as e:
        say("failure %s" % e)
    except Exception as e:  # whatever went wrong, the figures so far are printed
        say("failure %s: %s" % (type(e).__name__, e))
    finally:
        try:
            report_transitions(frames)
        finally:
            log.close()
            stop_game()
            x11.XCloseDisplay(display)


main()
