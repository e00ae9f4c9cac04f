#pragma once
// Small standard MIDI files written byte by byte, for the music tests and
// benchmarks: a track is a list of events at absolute ticks.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace testutil {

class MidiTrack {
public:
    MidiTrack& Raw(uint32_t tick, std::vector<uint8_t> bytes) {
        events_.push_back({tick, uint32_t(events_.size()), std::move(bytes)});
        return *this;
    }
    MidiTrack& Tempo(uint32_t tick, uint32_t usPerQuarter) {
        return Raw(tick, {0xFF, 0x51, 0x03, uint8_t(usPerQuarter >> 16), uint8_t(usPerQuarter >> 8),
                          uint8_t(usPerQuarter)});
    }
    MidiTrack& Program(uint32_t tick, uint8_t channel, uint8_t program) {
        return Raw(tick, {uint8_t(0xC0 | channel), program});
    }
    MidiTrack& Note(uint32_t tick, uint32_t length, uint8_t key, uint8_t channel = 0, uint8_t velocity = 96) {
        Raw(tick, {uint8_t(0x90 | channel), key, velocity});
        return Raw(tick + length, {uint8_t(0x80 | channel), key, 0});
    }
    // The end-of-track event; without it the track stops after its last event.
    MidiTrack& End(uint32_t tick) {
        end_ = tick;
        hasEnd_ = true;
        return *this;
    }

    std::vector<uint8_t> Chunk() const {
        std::vector<Event> events = events_;
        std::stable_sort(events.begin(), events.end(),
                         [](const Event& a, const Event& b) { return a.tick < b.tick; });
        if (hasEnd_)
            events.push_back({std::max(end_, events.empty() ? 0 : events.back().tick), 0, {0xFF, 0x2F, 0x00}});
        std::vector<uint8_t> body;
        uint32_t last = 0;
        for (const Event& e : events) {
            VarLen(body, e.tick - last);
            last = e.tick;
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        }
        std::vector<uint8_t> chunk = {'M', 'T', 'r', 'k'};
        Big(chunk, uint32_t(body.size()), 4);
        chunk.insert(chunk.end(), body.begin(), body.end());
        return chunk;
    }

    static void VarLen(std::vector<uint8_t>& out, uint32_t v) {
        uint8_t groups[5];
        int n = 0;
        do {
            groups[n++] = v & 0x7F;
            v >>= 7;
        } while (v != 0);
        while (n > 1) out.push_back(uint8_t(groups[--n] | 0x80));
        out.push_back(groups[0]);
    }
    static void Big(std::vector<uint8_t>& out, uint32_t v, int bytes) {
        for (int i = bytes - 1; i >= 0; --i) out.push_back(uint8_t(v >> (8 * i)));
    }

private:
    struct Event {
        uint32_t tick, order;
        std::vector<uint8_t> bytes;
    };
    std::vector<Event> events_;
    uint32_t end_ = 0;
    bool hasEnd_ = false;
};

// Header and tracks; `division` ticks to the quarter note.
inline std::vector<uint8_t> MidiFile(const std::vector<MidiTrack>& tracks, uint16_t division = 500,
                                     uint16_t format = 1) {
    std::vector<uint8_t> out = {'M', 'T', 'h', 'd', 0, 0, 0, 6};
    MidiTrack::Big(out, format, 2);
    MidiTrack::Big(out, uint32_t(tracks.size()), 2);
    MidiTrack::Big(out, division, 2);
    for (const MidiTrack& t : tracks) {
        std::vector<uint8_t> chunk = t.Chunk();
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    return out;
}

// A piece of `ms` milliseconds: at the default tempo (500000 us to the
// quarter) and 500 ticks to the quarter, one tick is one millisecond. A
// few piano notes, the last one ending `ms` in.
inline std::vector<uint8_t> ShortPiece(uint32_t ms) {
    MidiTrack t;
    t.Program(0, 0, 0);
    for (uint32_t at = 0, key = 60; at + 100 <= ms; at += 100, key += 2) t.Note(at, 90, uint8_t(key));
    t.Note(ms - 50, 50, 72);
    t.End(ms);
    return MidiFile({t});
}

// The most ticks one delta time can hold, written FF FF FF 7F.
constexpr uint32_t kLongestDelta = 0x0FFFFFFF;

// Silence for the longest delta time: the volume set at the start, set
// again after the rest, and the track's end there too.
inline std::vector<uint8_t> LongestRest(uint16_t division, uint32_t usPerQuarter) {
    MidiTrack t;
    t.Tempo(0, usPerQuarter).Raw(0, {0xB0, 7, 100}).Raw(kLongestDelta, {0xB0, 7, 50}).End(kLongestDelta);
    return MidiFile({t}, division);
}

// 96 ticks to the quarter at 60 beats a minute: a rest of 2 796 202 656 250 us,
// 32 days, longer than the 24 days the headless clock can schedule ahead.
inline std::vector<uint8_t> MonthOfRest() { return LongestRest(96, 1000000); }
constexpr int64_t kMonthOfRestUs = 2796202656250;

// A RIFF chunk: four letters, little-endian size, the body padded to even.
inline std::vector<uint8_t> RiffChunk(const char (&tag)[5], const std::vector<uint8_t>& body) {
    std::vector<uint8_t> out(tag, tag + 4);
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(body.size() >> (8 * i)));
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() % 2 != 0) out.push_back(0);
    return out;
}

// A RIFF form of the given type holding these chunks.
inline std::vector<uint8_t> Riff(const char (&form)[5], const std::vector<std::vector<uint8_t>>& chunks) {
    std::vector<uint8_t> body(form, form + 4);
    for (const auto& c : chunks) body.insert(body.end(), c.begin(), c.end());
    return RiffChunk("RIFF", body);
}

// A standard MIDI file as RIFF MIDI (.rmi): its "data" chunk after an
// odd-sized chunk of another kind, so that a reader must walk and pad.
inline std::vector<uint8_t> Rmid(const std::vector<uint8_t>& smf) {
    return Riff("RMID", {RiffChunk("DISP", {1, 0, 0, 0, 'x'}), RiffChunk("data", smf)});
}

}  // namespace testutil
