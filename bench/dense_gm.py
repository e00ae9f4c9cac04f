#!/usr/bin/env python3
"""Writes dense General MIDI pieces, the loudest kind found among the MIDI
files readers play, for measure_loudness.sh to hold the synthesizer's gain
against: every channel busy at velocities of 100 to 127 with its volume
near the top, as many files written for sound cards are.

  tutti.mid  a full orchestra fortissimo: strings, brass, woodwinds and
             choir in chords over rolling timpani, crashes on every beat
  band.mid   a rock band: two guitars in power chords, bass, organ, brass
             stabs, a saw lead and drums with a crash on every bar
  piano.mid  a grand piano alone, pedal down, octaves and ten-note chords
             at full velocity
  synth.mid  a dance track: saw pads, square lead, synth bass and a drum
             machine, nothing below velocity 110

usage: dense_gm.py FOLDER
"""
import os
import struct
import sys

PPQ = 480


def varlen(v):
    out = [v & 0x7F]
    v >>= 7
    while v:
        out.insert(0, 0x80 | (v & 0x7F))
        v >>= 7
    return bytes(out)


class Track:
    def __init__(self):
        self.events = []  # (tick, order, bytes)

    def add(self, tick, data):
        self.events.append((tick, len(self.events), bytes(data)))

    def setup(self, ch, program, volume=100, pan=64, reverb=40, chorus=0, expression=127):
        self.add(0, [0xC0 | ch, program])
        for cc, v in ((7, volume), (10, pan), (11, expression), (91, reverb), (93, chorus)):
            self.add(0, [0xB0 | ch, cc, v])

    def note(self, tick, length, key, ch, vel):
        self.add(tick, [0x90 | ch, key, vel])
        # Releases sort ahead of strikes on the same tick.
        self.events.append((tick + length, -1, bytes([0x80 | ch, key, 0])))

    def chunk(self, end):
        body = b""
        last = 0
        for tick, _, data in sorted(self.events, key=lambda e: (e[0], e[1] >= 0, e[1])):
            body += varlen(tick - last) + data
            last = tick
        body += varlen(max(0, end - last)) + b"\xff\x2f\x00"
        return b"MTrk" + struct.pack(">I", len(body)) + body


def write(path, tracks, bars, tempo=120):
    end = bars * 4 * PPQ
    conductor = Track()
    conductor.add(0, [0xFF, 0x51, 0x03] + list((60000000 // tempo).to_bytes(3, "big")))
    data = b"MThd" + struct.pack(">IHHH", 6, 1, len(tracks) + 1, PPQ)
    data += conductor.chunk(end)
    for t in tracks:
        data += t.chunk(end)
    with open(path, "wb") as f:
        f.write(data)


# I - vi - IV - V in C, as root pitches.
ROOTS = [48, 45, 53, 55]
MAJOR = [0, 4, 7]
MINOR = [0, 3, 7]


def chord_of(bar):
    root = ROOTS[bar % 4]
    return root, (MINOR if bar % 4 == 1 else MAJOR)


def drums(t, bars, level, vel=127, hats=8, crash_every_beat=False):
    ch = 9
    t.add(0, [0xB0 | ch, 7, 100])
    t.add(0, [0xB0 | ch, 11, level])
    t.add(0, [0xB0 | ch, 91, 40])
    for bar in range(bars):
        at = bar * 4 * PPQ
        t.note(at, PPQ, 49, ch, 127)  # crash
        for beat in range(4):
            b = at + beat * PPQ
            t.note(b, PPQ // 2, 36, ch, vel)  # kick
            if beat % 2:
                t.note(b, PPQ // 2, 38, ch, vel)  # snare
            if crash_every_beat:
                t.note(b, PPQ, 57, ch, 120)
        for i in range(hats):
            t.note(at + i * 4 * PPQ // hats, PPQ // 4, 42, ch, 110 if i % 2 else 127)
        # A tom fill at the end of every fourth bar.
        if bar % 4 == 3:
            for i, key in enumerate((50, 48, 47, 45, 43, 41)):
                t.note(at + 3 * PPQ + i * PPQ // 6, PPQ // 6, key, ch, 127)


def tutti(level, bars=12):
    parts = [  # channel, program, octave offset, voices, velocity, beats a note, volume
        (0, 48, 12, 2, 104, 2, 90), (1, 49, 0, 2, 110, 4, 100), (2, 40, 24, 1, 120, 0.5, 100),
        (3, 42, -12, 2, 115, 1, 100), (4, 43, -24, 1, 120, 1, 100), (5, 56, 12, 2, 124, 1, 100),
        (6, 57, 0, 2, 120, 2, 100), (7, 60, 0, 2, 112, 2, 90), (8, 58, -24, 1, 120, 2, 100),
        (10, 73, 36, 1, 110, 0.5, 100), (11, 68, 24, 1, 108, 1, 100), (12, 71, 12, 1, 108, 0.5, 100),
        (13, 52, 12, 2, 105, 4, 90), (15, 61, 12, 2, 120, 1, 90),
    ]
    tracks = []
    for ch, program, octave, voices, vel, beats, volume in parts:
        t = Track()
        t.setup(ch, program, volume, pan=(ch * 8) % 128, expression=level)
        step = int(beats * PPQ)
        for bar in range(bars):
            root, shape = chord_of(bar)
            for n, at in enumerate(range(bar * 4 * PPQ, (bar + 1) * 4 * PPQ, step)):
                # Short notes walk up the chord; long ones hold it.
                first = n % 3 if beats < 1 else 0
                for i in range(first, first + voices):
                    t.note(at, step - 10, root + octave + shape[i % 3] + 12 * (i // 3), ch, vel - 8 * (n % 2))
        tracks.append(t)
    # Timpani rolling under the orchestra.
    timpani = Track()
    timpani.setup(14, 47, expression=level)
    for bar in range(bars):
        root, _ = chord_of(bar)
        for i in range(16):
            timpani.note(bar * 4 * PPQ + i * PPQ // 4, PPQ // 4, root - 12 + (7 if i % 2 else 0), 14, 127)
    d = Track()
    drums(d, bars, level, crash_every_beat=True)
    tracks += [timpani, d]
    return tracks, bars, 100


def band(level, bars=12):
    tracks = []
    gtr1, gtr2, bass, organ, brass, lead, piano = (Track() for _ in range(7))
    gtr1.setup(0, 29, pan=32, expression=level)
    gtr2.setup(1, 30, pan=96, expression=level)
    bass.setup(2, 33, volume=127, expression=level)
    organ.setup(3, 17, volume=110, expression=level)
    brass.setup(4, 61, expression=level)
    lead.setup(5, 81, volume=120, expression=level)
    piano.setup(6, 0, volume=120, expression=level)
    for bar in range(bars):
        root, shape = chord_of(bar)
        at = bar * 4 * PPQ
        for i in range(16):  # sixteenth-note power chords
            b = at + i * PPQ // 4
            for k in (root - 12, root - 5, root):
                gtr1.note(b, PPQ // 4 - 10, k + 12, 0, 127 if i % 4 == 0 else 112)
                gtr2.note(b, PPQ // 4 - 10, k + 12, 1, 120)
        for i in range(8):
            bass.note(at + i * PPQ // 2, PPQ // 2 - 10, root - 12, 2, 127)
        for k in shape + [12]:
            organ.note(at, 4 * PPQ - 10, root + 12 + k, 3, 110)
            piano.note(at, 2 * PPQ, root + 12 + k, 6, 120)
            piano.note(at + 2 * PPQ, 2 * PPQ, root + 12 + k, 6, 120)
        for beat in (0, 1.5, 3):
            for k in shape:
                brass.note(at + int(beat * PPQ), PPQ // 2, root + 12 + k, 4, 127)
        for i in range(8):
            lead.note(at + i * PPQ // 2, PPQ // 2 - 10, root + 24 + shape[i % 3] + (12 if i > 3 else 0), 5, 127)
    d = Track()
    drums(d, bars, level, hats=16)
    return [gtr1, gtr2, bass, organ, brass, lead, piano, d], bars, 140


def piano(level, bars=12):
    t = Track()
    t.setup(0, 0, expression=level)
    t.add(0, [0xB0, 64, 127])  # pedal down throughout
    for bar in range(bars):
        root, shape = chord_of(bar)
        at = bar * 4 * PPQ
        # Ten-note chords on every beat: octave bass, both hands full.
        for beat in range(4):
            keys = [root - 24, root - 12] + [root + k for k in shape] + [root + 12 + k for k in shape] + [root + 24, root + 28]
            for k in keys:
                t.note(at + beat * PPQ, PPQ - 10, k, 0, 127)
        # Octave runs between them.
        for i in range(16):
            k = root + 24 + shape[i % 3] + 12 * (i // 8)
            t.note(at + i * PPQ // 4, PPQ // 4, k, 0, 127)
            t.note(at + i * PPQ // 4, PPQ // 4, k + 12, 0, 127)
    return [t], bars, 96


def synth(level, bars=12):
    pad1, pad2, lead, sbass, arp = (Track() for _ in range(5))
    pad1.setup(0, 90, chorus=64, expression=level)  # polysynth
    pad2.setup(1, 88, chorus=64, expression=level)  # new age pad
    lead.setup(2, 80, expression=level)  # square lead
    sbass.setup(3, 38, expression=level)  # synth bass 1
    arp.setup(4, 81, expression=level)  # saw lead
    for bar in range(bars):
        root, shape = chord_of(bar)
        at = bar * 4 * PPQ
        for k in shape + [12, 16]:
            pad1.note(at, 4 * PPQ - 10, root + 12 + k, 0, 120)
            pad2.note(at, 4 * PPQ - 10, root + k, 1, 115)
        for i in range(8):
            lead.note(at + i * PPQ // 2, PPQ // 2 - 10, root + 24 + shape[(i * 2) % 3], 2, 127)
            sbass.note(at + i * PPQ // 2, PPQ // 2 - 10, root - 12 + (12 if i % 2 else 0), 3, 127)
        for i in range(16):
            arp.note(at + i * PPQ // 4, PPQ // 4 - 10, root + 12 + shape[i % 3] + 12 * (i % 2), 4, 120)
    d = Track()
    drums(d, bars, level, hats=16)
    return [pad1, pad2, lead, sbass, arp, d], bars, 128


# Each piece's expression (CC11) on every channel, as a file's author mixes
# the whole down: at these levels the three ensembles peak at 1.5 to 1.6 of
# full scale through TimGM6mb at FluidSynth's gain 0.8, as loud as the
# loudest of 31 real General MIDI files measured the same way (1.55), and
# the piano, all at full velocity and expression, at 1.0.
LEVELS = [("tutti", tutti, 100), ("band", band, 100), ("piano", piano, 127), ("synth", synth, 100)]


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, make, level in LEVELS:
        tracks, bars, tempo = make(level)
        write(os.path.join(folder, name + ".mid"), tracks, bars, tempo)


if __name__ == "__main__":
    main()
