#!/usr/bin/env python3
"""The report of startup_breakdown.sh: reads WHO.N.stamps (one landmark a
line: monotonic ns, the main thread's CPU ns, its page faults, the name)
and WHO.N.seen (first_frame.py's "MAPPED SEEN LAST_MISS LAUNCH_NS") from
FOLDER, and prints the median of every landmark for the bare program and
for kanarie.

usage: startup_breakdown.py FOLDER
"""
import glob
import os
import statistics
import sys

folder = sys.argv[1]


def runs(who):
    found = []
    for seen_file in sorted(glob.glob(os.path.join(folder, who + ".*.seen"))):
        fields = open(seen_file).read().split()
        stamps_file = seen_file[:-len(".seen")] + ".stamps"
        if len(fields) < 4 or not os.path.exists(stamps_file):
            continue  # that run did not show its frame
        launch, seen = int(fields[3]), float(fields[1])
        steps, count = [], {}
        for line in open(stamps_file):
            wall, cpu, faults, name = line.split(maxsplit=3)
            name = name.strip()
            count[name] = count.get(name, 0) + 1
            if count[name] > 1:
                name += " #%d" % count[name]
            steps.append((name, (int(wall) - launch) / 1e6, int(cpu) / 1e6, int(faults)))
        found.append((seen, steps))
    return found


def report(who):
    found = runs(who)
    if not found:
        print("%s: no run showed its first frame" % who)
        return None
    seen = statistics.median(s for s, _ in found)
    print("%s: first frame taken by the X server at %.0f ms (median of %d runs: %s)" %
          (who, seen, len(found), " ".join("%.0f" % s for s in sorted(s for s, _ in found))))
    order = []
    for _, steps in found:
        for name, *_ in steps:
            if name not in order:
                order.append(name)
    print("    %-24s %9s   %-28s" % ("landmark", "at (ms)", "step before it: wall / CPU (ms) / faults"))
    for name in order:
        at, wall, cpu, faults = [], [], [], []
        for _, steps in found:
            previous = ("", 0.0, 0.0, 0)
            for step in steps:
                if step[0] == name:
                    at.append(step[1])
                    wall.append(step[1] - previous[1])
                    cpu.append(step[2] - previous[2])
                    faults.append(step[3] - previous[3])
                previous = step
        print("    %-24s %9.1f   %6.2f / %6.2f / %5d" % (name, statistics.median(at), statistics.median(wall),
                                                       statistics.median(cpu), statistics.median(faults)))
    return seen


bare = report("bare")
game = report("kanarie")
if bare and game:
    print("kanarie / bare: %.2fx (medians; on a busy machine single runs spread far wider)" % (game / bare))
