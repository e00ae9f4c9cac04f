#!/usr/bin/env python3
"""Launches a program and times the first frame of its window.

usage: first_frame.py PICTURE.ppm TIMEOUT_MS PIDFILE PROGRAM [ARG...]

Connects to the X server first, then starts PROGRAM (writing its pid to
PIDFILE and leaving it running, its output on our stderr), polls every
couple of milliseconds for a window of that process (by _NET_WM_PID) with
the picture's size, and reads its pixels until they show the picture.
Prints "MAPPED SEEN LAST_MISS" in ms after the launch: when the window
could first be read, when it first showed the picture, and the last poll
before that which did not see it (-1: none). Screenshot tools take about
0.1 s a call and Python itself may take a second to start on a loaded
machine; neither may count towards the program's start-up.
"""
import ctypes
import ctypes.util
import os
import subprocess
import sys
import time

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
# and reading only those keeps a poll near a millisecond; the whole window
# takes over ten.
rows = [height * k // 8 for k in range(1, 8)]

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")


class XImage(ctypes.Structure):  # the leading fields, which are all we read
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


Window = ctypes.c_ulong
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = Window
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XQueryTree.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window), ctypes.POINTER(Window),
                           ctypes.POINTER(ctypes.POINTER(Window)), ctypes.POINTER(ctypes.c_uint)]
x11.XGetWindowProperty.argtypes = [ctypes.c_void_p, Window, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                   ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
x11.XGetGeometry.argtypes = [ctypes.c_void_p, Window, ctypes.POINTER(Window)] + \
    [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
x11.XGetImage.restype = ctypes.POINTER(XImage)
x11.XGetImage.argtypes = [ctypes.c_void_p, Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint, ctypes.c_uint,
                          ctypes.c_ulong, ctypes.c_int]
x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
x11.XFree.argtypes = [ctypes.c_void_p]

# Windows come and go while we look: errors about them are expected, and
# the default handler would end the process.
ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
x11.XSetErrorHandler(ERROR_HANDLER)

display = x11.XOpenDisplay(None)
if not display:
    sys.exit("first_frame: cannot open display %s" % os.environ.get("DISPLAY"))
root = x11.XDefaultRootWindow(display)
NET_WM_PID = x11.XInternAtom(display, b"_NET_WM_PID", 0)
XA_CARDINAL, Z_PIXMAP, ALL_PLANES = 6, 2, 0xFFFFFFFF


def window_pid(w):
    kind, fmt, count, rest, data = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
    if x11.XGetWindowProperty(display, w, NET_WM_PID, 0, 1, 0, XA_CARDINAL, kind, fmt, count, rest, data) != 0:
        return None
    value = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[0] if data.value and count.value else None
    if data.value:
        x11.XFree(data)
    return value


def size_of(w):
    r, x, y, wd, ht, bw, dp = Window(), ctypes.c_int(), ctypes.c_int(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint(), ctypes.c_uint()
    return (wd.value, ht.value) if x11.XGetGeometry(display, w, r, x, y, wd, ht, bw, dp) else None


def candidates(w):
    """The process's picture-sized windows anywhere below w."""
    r, parent, children, n = Window(), Window(), ctypes.POINTER(Window)(), ctypes.c_uint()
    if not x11.XQueryTree(display, w, r, parent, children, n):
        return []
    kids = [children[i] for i in range(n.value)]
    if children:
        x11.XFree(children)
    found = []
    for k in kids:
        if window_pid(k) == pid and size_of(k) == (width, height):
            found.append(k)
        found += candidates(k)
    return found


def row_matches(w, y):
    """None while the window cannot be read (not mapped yet), else whether
    nearly every pixel of row y has the picture's colour."""
    image = x11.XGetImage(display, w, 0, y, width, 1, ALL_PLANES, Z_PIXMAP)
    if not image:
        return None
    if image.contents.bits_per_pixel != 32:
        x11.XDestroyImage(image)
        sys.exit("first_frame: run the X server at 24 bits")
    bgrx = ctypes.string_at(image.contents.data, width * 4)
    x11.XDestroyImage(image)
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
    return (time.monotonic_ns() - launch_ns) // 1_000_000


launch_ns = time.monotonic_ns()
game = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=sys.stderr)
with open(pid_file, "w") as f:
    f.write("%d\n" % game.pid)
pid = game.pid
mapped, last_miss, window = None, -1, None
while since_launch() <= timeout_ms:
    poll = since_launch()
    if game.poll() is not None:
        sys.exit("first_frame: %s exited with status %d" % (command[0], game.returncode))
    # Once a window has been readable, only that one is watched.
    for w in [window] if window else candidates(root):
        seen = shows_picture(w)
        if seen is not None and mapped is None:
            mapped, window = since_launch(), w
        if seen:
            print(mapped, since_launch(), last_miss)
            sys.exit(0)
    last_miss = poll
    time.sleep(0.002)
sys.exit("first_frame: the picture did not appear within %d ms" % timeout_ms)
