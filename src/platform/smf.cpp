#include "platform/smf.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "platform/files.h"

namespace platform {

namespace {

using namespace midierr;

// A chunk's four-letter name as the big-endian number it reads as.
constexpr uint32_t Tag(const char (&s)[5]) {
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
           uint8_t(s[3]);
}

struct Tempo {
    uint64_t tick;
    uint32_t usPerQuarter;
};

// An event before its time is known: ticks from the start of its track.
struct Timed {
    uint64_t tick;
    MidiEvent event;
};

class Reader {
public:
    Reader(const uint8_t* p, size_t n) : p_(p), end_(p + n) {}
    bool Done() const { return p_ >= end_; }
    size_t Left() const { return size_t(end_ - p_); }
    bool Byte(uint8_t& b) {
        if (Done()) return false;
        b = *p_++;
        return true;
    }
    uint8_t Peek() const { return *p_; }
    bool Skip(size_t n) {
        if (Left() < n) return false;
        p_ += n;
        return true;
    }
    const uint8_t* Here() const { return p_; }
    bool Big(uint32_t& v, int bytes) {
        if (Left() < size_t(bytes)) return false;
        v = 0;
        for (int i = 0; i < bytes; ++i) v = v << 8 | *p_++;
        return true;
    }
    bool Little32(uint32_t& v) {
        if (Left() < 4) return false;
        v = uint32_t(p_[0]) | uint32_t(p_[1]) << 8 | uint32_t(p_[2]) << 16 | uint32_t(p_[3]) << 24;
        p_ += 4;
        return true;
    }
    // A variable-length quantity: at most four bytes of seven bits.
    MidiError VarLen(uint32_t& v) {
        v = 0;
        for (int i = 0; i < 4; ++i) {
            uint8_t b;
            if (!Byte(b)) return kTruncated;
            v = v << 7 | (b & 0x7F);
            if (!(b & 0x80)) return kOk;
        }
        return kCorrupt;
    }

private:
    const uint8_t* p_;
    const uint8_t* end_;
};

int DataBytes(uint8_t status) {
    uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// One MTrk chunk's events, in order; `endTick` is where the track ends.
MidiError ReadTrack(Reader r, MidiSequence& seq, std::vector<Timed>& events,
                    std::vector<Tempo>& tempi, uint64_t& endTick) {
    uint64_t tick = 0;
    uint8_t running = 0;
    while (!r.Done()) {
        uint32_t delta;
        if (MidiError e = r.VarLen(delta)) return e;
        tick += delta;
        uint8_t b;
        if (!r.Byte(b)) return kTruncated;
        if (b == 0xFF) {  // meta event
            uint8_t type;
            uint32_t len;
            if (!r.Byte(type)) return kTruncated;
            if (MidiError e = r.VarLen(len)) return e;
            const uint8_t* body = r.Here();
            if (!r.Skip(len)) return kTruncated;
            if (type == 0x2F) {  // end of track: anything after it is not played
                endTick = tick;
                return kOk;
            }
            if (type == 0x51 && len == 3) {
                uint32_t us = uint32_t(body[0]) << 16 | uint32_t(body[1]) << 8 | body[2];
                if (us > 0) tempi.push_back({tick, us});
            }
            continue;
        }
        if (b == 0xF0 || b == 0xF7) {  // system exclusive, or an escape (not sent)
            uint32_t len;
            if (MidiError e = r.VarLen(len)) return e;
            const uint8_t* body = r.Here();
            if (!r.Skip(len)) return kTruncated;
            running = 0;
            if (b == 0xF7) continue;
            if (len > 0 && body[len - 1] == 0xF7) --len;
            MidiEvent ev;
            ev.status = 0xF0;
            ev.sysexAt = uint32_t(seq.sysex.size());
            ev.sysexLength = len;
            seq.sysex.insert(seq.sysex.end(), body, body + len);
            events.push_back({tick, ev});
            continue;
        }
        MidiEvent ev;
        if (b & 0x80) {
            if (b > 0xEF) return kCorrupt;  // real-time and common messages have no place in a file
            running = b;
            ev.status = b;
            if (!r.Byte(ev.data1)) return kTruncated;
        } else {
            if (running == 0) return kCorrupt;  // a data byte with no status to run on
            ev.status = running;
            ev.data1 = b;
        }
        if (DataBytes(ev.status) == 2 && !r.Byte(ev.data2)) return kTruncated;
        if ((ev.data1 | ev.data2) & 0x80) return kCorrupt;
        events.push_back({tick, ev});
    }
    // A track without its end-of-track event still ends after its last event.
    endTick = tick;
    return kOk;
}

// Microseconds per tick follow the tempo map, or are fixed by a SMPTE
// division; tempo changes in any track apply to all.
MidiError Time(uint16_t division, std::vector<Tempo> tempi, std::vector<Timed>& events,
               uint64_t endTick, MidiSequence& out) {
    double fixedUsPerTick = 0;
    if (division & 0x8000) {
        int fps = -int(int8_t(division >> 8));
        int perFrame = division & 0xFF;
        if (fps <= 0 || perFrame == 0) return kUnsupportedFormat;
        fixedUsPerTick = 1e6 / ((fps == 29 ? 29.97 : fps) * perFrame);
    } else if (division == 0) {
        return kUnsupportedFormat;
    }
    std::stable_sort(tempi.begin(), tempi.end(), [](const Tempo& a, const Tempo& b) { return a.tick < b.tick; });
    std::stable_sort(events.begin(), events.end(), [](const Timed& a, const Timed& b) { return a.tick < b.tick; });

    size_t nextTempo = 0;
    uint64_t segTick = 0;
    double segUs = 0;
    double usPerTick = fixedUsPerTick > 0 ? fixedUsPerTick : 500000.0 / division;
    auto at = [&](uint64_t tick) {
        if (fixedUsPerTick == 0) {
            while (nextTempo < tempi.size() && tempi[nextTempo].tick <= tick) {
                segUs += double(tempi[nextTempo].tick - segTick) * usPerTick;
                segTick = tempi[nextTempo].tick;
                usPerTick = double(tempi[nextTempo].usPerQuarter) / division;
                ++nextTempo;
            }
        }
        return segUs + double(tick - segTick) * usPerTick;
    };
    out.events.clear();
    out.events.reserve(events.size());
    // Checked before each conversion: a double beyond int64_t would not convert.
    const double limit = double(kMaxMidiLengthUs);
    for (Timed& t : events) {
        double us = at(t.tick);
        if (!(us <= limit)) return kTooLong;
        t.event.us = int64_t(us + 0.5);
        out.events.push_back(t.event);
    }
    double length = at(endTick);
    if (!(length <= limit)) return kTooLong;
    out.lengthUs = int64_t(length + 0.5);
    return out.lengthUs > 0 ? kOk : kEmpty;
}

bool StartsWith(const uint8_t* data, size_t size, uint32_t tag) {
    uint32_t first;
    return Reader(data, size).Big(first, 4) && first == tag;
}

// A RIFF MIDI file: the standard file is the body of the "data" chunk of a
// RIFF form of type "RMID". The RIFF's own size is not relied on (writers
// get it wrong); each chunk's size is checked against the bytes there are.
MidiError Unwrap(const uint8_t*& data, size_t& size) {
    Reader r(data, size);
    uint32_t form;
    if (!r.Skip(8) || !r.Big(form, 4) || form != Tag("RMID")) return kNotMidi;  // past "RIFF" and its size
    while (!r.Done()) {
        uint32_t id, length;
        if (!r.Big(id, 4) || !r.Little32(length)) return kTruncated;
        if (id == Tag("data")) {
            if (r.Left() < length) return kTruncated;
            data = r.Here();
            size = length;
            return kOk;
        }
        if (!r.Skip(length)) return kTruncated;
        r.Skip(std::min<size_t>(length & 1, r.Left()));  // chunks are padded to an even length
    }
    return kNotMidi;  // a RIFF MIDI file without its MIDI data
}

MidiError ParseSmf(const uint8_t* data, size_t size, MidiSequence& out) {
    Reader r(data, size);
    uint32_t magic = 0, headerLength = 0, format = 0, tracks = 0, division = 0;
    if (!r.Big(magic, 4) || magic != Tag("MThd")) return kNotMidi;
    if (!r.Big(headerLength, 4) || headerLength < 6) return kNotMidi;
    if (!r.Big(format, 2) || !r.Big(tracks, 2) || !r.Big(division, 2)) return kTruncated;
    if (!r.Skip(headerLength - 6)) return kTruncated;
    if (format > 1) return kUnsupportedFormat;
    if (tracks == 0) return kNoTracks;

    std::vector<Timed> events;
    std::vector<Tempo> tempi;
    uint64_t endTick = 0;
    for (uint32_t found = 0; found < tracks;) {
        uint32_t type, length;
        if (!r.Big(type, 4) || !r.Big(length, 4)) return kTruncated;
        if (r.Left() < length) return kTruncated;
        Reader chunk(r.Here(), length);
        r.Skip(length);
        if (type != Tag("MTrk")) continue;  // a chunk this reader does not know
        // Tracks play side by side; in the merged list a track's events come
        // after the earlier tracks' events of the same tick.
        std::vector<Timed> trackEvents;
        uint64_t trackEnd = 0;
        if (MidiError e = ReadTrack(chunk, out, trackEvents, tempi, trackEnd)) return e;
        events.insert(events.end(), trackEvents.begin(), trackEvents.end());
        endTick = std::max(endTick, trackEnd);
        ++found;
    }
    return Time(uint16_t(division), std::move(tempi), events, endTick, out);
}

}  // namespace

MidiError ParseMidi(const uint8_t* data, size_t size, MidiSequence& out) {
    out = MidiSequence{};
    if (StartsWith(data, size, Tag("RIFF"))) {
        if (MidiError e = Unwrap(data, size)) return e;
    }
    MidiError e = ParseSmf(data, size, out);
    // A refused file leaves nothing half read behind.
    if (e != kOk) out = MidiSequence{};
    return e;
}

MidiError ReadMidiFile(const std::string& path, MidiSequence& out) {
    const std::string real = ResolvePath(path);
    struct stat st;
    if (real.empty() || ::stat(real.c_str(), &st) != 0) return kFileNotFound;
    if (!S_ISREG(st.st_mode)) return kNotAFile;
    if (size_t(st.st_size) > kMaxMidiFileBytes) return kTooLarge;
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(real.c_str(), "rb"), std::fclose);
    if (!file) return kUnreadable;
    std::vector<uint8_t> bytes(size_t(st.st_size));
    if (!bytes.empty() && std::fread(bytes.data(), 1, bytes.size(), file.get()) != bytes.size()) return kUnreadable;
    return ParseMidi(bytes.data(), bytes.size(), out);
}

}  // namespace platform
