#!/usr/bin/env python3
"""Times the frames of a bare drawing loop from outside, as story_player.py
times the program's wipes: the floor beside those figures.

usage: frame_floor.py PROGRAM [ARG...]

Starts PROGRAM (kanarie_bare_frames; its output on our stderr), finds its
640x480 window (by _NET_WM_PID) and watches every update of it through
the X DAMAGE extension, read as story_player.py reads the program's. The
loop draws a 16-pixel full-height column every 50 ms, moving right and
starting again at the left edge, in runs with rests between them; a gap
of over 200 ms between columns starts a new run. Each run's frames are
set against one every 50 ms from its first, by step number (how far its
column moved on from the one before, so that a frame the server never
showed still counts its period), and each against the one before, as the
wipes' frames are.

Prints "floor frames N: grid p50 A p99 B max C ms; over 50 ms p50 D p99 E
ms" once the program has ended, or "failure REASON".
"""
import os
import signal
import subprocess
import sys
import time

from frames import lateness, percentile, updates
from xwatch import DAMAGE_RAW_RECTANGLES, Failure, display, end_program, now_ms, root, windows_of, x11, xdamage

WIDTH, HEIGHT = 640, 480
COLUMN = 16
FRAME_MS = 50     # the loop's period, the wipes' and the fades'
RUN_GAP_MS = 200  # the loop rests 500 ms between runs
TIMEOUT_S = 600

command = sys.argv[1:]
game = None


def say(*fields):
    print(*fields, flush=True)


def columns():
    """(ms, x) of every column the program showed, until it ended."""
    global game
    env = dict(os.environ, SDL_VIDEODRIVER="x11")
    game = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=sys.stderr, env=env)
    start = now_ms()
    window = None
    while window is None:
        if game.poll() is not None:
            raise Failure("%s exited with status %d before its window showed" % (command[0], game.returncode))
        found = windows_of(root, game.pid, (WIDTH, HEIGHT))
        if found:
            window = found[0]
        elif now_ms() - start > 20000:
            raise Failure("no 640x480 window of %s within 20 s" % command[0])
        else:
            time.sleep(0.01)
    xdamage.XDamageCreate(display, window, DAMAGE_RAW_RECTANGLES)
    x11.XSync(display, 0)
    seen = []
    while True:
        ended = game.poll() is not None
        # Once it has ended, what the server sent before is still queued.
        for t, x, y, w, h in updates(0 if ended else 0.2):
            if y == 0 and h == HEIGHT and w == COLUMN and x % COLUMN == 0:
                seen.append((t, x))
        if ended:
            break
        if now_ms() - start > TIMEOUT_S * 1000:
            raise Failure("%s still running after %d s" % (command[0], TIMEOUT_S))
    if game.returncode != 0:
        raise Failure("%s exited with status %d" % (command[0], game.returncode))
    return seen


def runs_of(seen):
    """The columns in runs of (ms, step number)."""
    runs, run = [], []
    for t, x in seen:
        if run and t - run[-1][0] > RUN_GAP_MS:
            runs.append(run)
            run = []
        if run:
            # One step per column moved; a column at the same place as the
            # last is a whole sweep later.
            step = run[-1][1] + ((x - run[-1][2]) // COLUMN - 1) % (WIDTH // COLUMN) + 1
        else:
            step = 0
        run.append((t, step, x))
    if run:
        runs.append(run)
    return [[(t, s) for t, s, _ in r] for r in runs]


def main():
    try:
        late, over = [], []
        for run in runs_of(columns()):
            if len(run) >= 3:  # as the wipes' runs are counted
                run_late, run_over = lateness(run, FRAME_MS)
                late.extend(run_late)
                over.extend(run_over)
        if not late:
            raise Failure("no run of columns seen")
        say("floor frames %d: grid p50 %.2f p99 %.2f max %.2f ms; over 50 ms p50 %.2f p99 %.2f ms" %
            (len(late), percentile(late, 50), percentile(late, 99), max(late), percentile(over, 50),
             percentile(over, 99)))
    except Failure as e:
        say("failure %s" % e)
    except Exception as e:
        say("failure %s: %s" % (type(e).__name__, e))
    finally:
        end_program(game)
        x11.XCloseDisplay(display)


# Ended from outside (the caller's cleanup): the program is ended too.
signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
main()
