#!/usr/bin/env python3
"""Launches a program and times the first frame of its window.

usage: first_frame.py PICTURE.ppm TIMEOUT_MS PIDFILE PROGRAM [ARG...]

Listens on the X server before it starts PROGRAM (writing its pid to
PIDFILE and leaving it running, its output on our stderr): every window
made from then on is watched through the DAMAGE extension, which tells
the moment the server takes anything drawn into it. Each update of a
window of the picture's size that belongs to the process (by _NET_WM_PID)
is read back, until one shows the picture. Prints "MAPPED SEEN LAST_MISS
LAUNCH" in ms after the launch: when such a window could first be read,
when the server took the update that showed the picture, and the last
update before it that did not show it (-1: none); then the launch itself
on the monotonic clock, in ns, for times the program takes of itself. Update times are the server's
own time stamps, so that the moment we wake up to read them (late, on a
machine whose cores the program is busy with) does not count.

Nothing is polled: a walk over the window tree, a dozen round trips to a
server that is busy mapping the program's windows, took up to 17 ms and
made the figure depend on how many windows the program has. Python itself
may take a second to start on a loaded machine; that is before the launch.
"""
import ctypes
import select
import subprocess
import sys
import time

from xwatch import (CONFIGURE_NOTIFY, CREATE_NOTIFY, DAMAGE_NOTIFY, DAMAGE_RAW_RECTANGLES, PROP_MODE_REPLACE,
                    PROPERTY_CHANGE_MASK, PROPERTY_NOTIFY, STRUCTURE_NOTIFY_MASK, SUBSTRUCTURE_NOTIFY_MASK, XA_CARDINAL,
                    XEvent, display, read_pixels, root, window_pid, x11, x_fd, xdamage)

picture, timeout_ms, pid_file, command = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4:]


def read_ppm(path):
    data = open(path, "rb").read()
    fields, pos = [], 0
    while len(fields) < 4:  # magic, width, height, maxval; djpeg writes no comments
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while end < len(data) and not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    return int(fields[1]), int(fields[2]), data[pos + 1:]


width, height, rgb = read_ppm(picture)
# Seven rows across the picture tell it from a blank or half-drawn window,
# and reading only those keeps a look near a millisecond; the whole window
# takes over ten.
rows = [height * k // 8 for k in range(1, 8)]


def row_matches(w, y):
    """None while the window cannot be read (not mapped yet), else whether
    nearly every pixel of row y has the picture's colour."""
    bgrx = read_pixels(w, 0, y, width, 1)
    if bgrx is None:
        return None
    line = rgb[y * width * 3:(y + 1) * width * 3]
    close = sum(1 for x in range(width)
                if abs(bgrx[4 * x + 2] - line[3 * x]) <= 8 and abs(bgrx[4 * x + 1] - line[3 * x + 1]) <= 8
                and abs(bgrx[4 * x] - line[3 * x + 2]) <= 8)
    return close * 100 >= width * 99


def shows_picture(w):
    """None while the window cannot be read, else whether it shows the picture."""
    for y in rows:
        match = row_matches(w, y)
        if not match:
            return match
    return True


def since_launch():
    return (time.monotonic_ns() - launch_ns) / 1e6


def server_since_launch(stamp):
    return (stamp - launch_at) % (1 << 32)  # the server's clock wraps at 2^32 ms


event = XEvent()


def server_now():
    """The X server's clock (ms), read from the time stamp of a property
    change we make: the times below are the server's, when it took each
    update, not when we got round to reading it."""
    atom = x11.XInternAtom(display, b"_KANARIE_BENCH_CLOCK", 0)
    x11.XChangeProperty(display, root, atom, XA_CARDINAL, 32, PROP_MODE_REPLACE, b"\0\0\0\0", 1)
    while True:
        x11.XNextEvent(display, ctypes.byref(event))
        if event.type == PROPERTY_NOTIFY and event.property.atom == atom:
            return event.property.time


# Told of every window made on the screen from now on.
x11.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY_MASK | PROPERTY_CHANGE_MASK)
x11.XSync(display, 0)

# The server's clock counts milliseconds; the launch is placed on it by
# reading it just before and just after, a round trip apart.
before = server_now()
launch_ns = time.monotonic_ns()
after = server_now()
launch_at = (before + after) / 2
game = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=sys.stderr)
with open(pid_file, "w") as f:
    f.write("%d\n" % game.pid)
pid = game.pid

sizes = {}  # every window made since the launch -> its size
mapped, last_miss = None, -1


def look(w, when):
    """Whether window w, updated at `when`, is the process's and shows the picture."""
    global mapped, last_miss
    if sizes.get(w) != (width, height) or window_pid(w) != pid:
        return False
    seen = shows_picture(w)
    if seen is None:
        return False
    if mapped is None:
        mapped = when
    if not seen:
        last_miss = when
    return seen


while since_launch() <= timeout_ms:
    if game.poll() is not None:
        sys.exit("first_frame: %s exited with status %d" % (command[0], game.returncode))
    if not x11.XPending(display):
        select.select([x_fd], [], [], 0.05)
        continue
    x11.XNextEvent(display, ctypes.byref(event))
    when = since_launch()
    if event.type == CREATE_NOTIFY and event.create.parent == root:
        w = event.create.window
        sizes[w] = (event.create.width, event.create.height)
        x11.XSelectInput(display, w, STRUCTURE_NOTIFY_MASK)
        xdamage.XDamageCreate(display, w, DAMAGE_RAW_RECTANGLES)
        x11.XSync(display, 0)
        # Whatever was drawn before the watch began has no update of its own;
        # it was there by now.
        when = since_launch()
        if look(w, when):
            break
    elif event.type == CONFIGURE_NOTIFY and event.configure.window in sizes:
        sizes[event.configure.window] = (event.configure.width, event.configure.height)
    elif event.type == DAMAGE_NOTIFY and look(event.damage.drawable, server_since_launch(event.damage.timestamp)):
        when = server_since_launch(event.damage.timestamp)
        break
else:
    sys.exit("first_frame: the picture did not appear within %d ms" % timeout_ms)
print(round(mapped), round(when), round(last_miss), launch_ns)
