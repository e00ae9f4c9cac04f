/*
 * Builds Standard MIDI bytes in two stages. The Track methods turn musical calls into finished
 * messages, stored with a tick and a rank in the order they were added. Encode then sorts them,
 * replaces absolute ticks with deltas and wraps the result as a chunk, and EncodeFile puts a
 * header before the chunks. End must be set at or after the last event, since it starts at 0 and
 * Encode throws on anything later.
 */
#include "gen/midi_writer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace datagen::midi {

namespace {

// A data byte with its high bit set would be read as a status byte, so values are clamped to seven
// bits.
uint8_t Data7(int value) { return uint8_t(std::clamp(value, 0, 127)); }

// The channel fills the low four bits: 0x90 on channel 9 gives 0x99. A larger channel would spill
// into the kind and change the message, so it throws instead of being clamped.
uint8_t Status(int kind, int channel) {
    if (channel < 0 || channel > 15) throw std::logic_error("MIDI channel out of range");
    return uint8_t(kind | channel);
}

void AppendBigEndian(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(uint8_t(value >> (8 * i)));
}

// The length counts the body only, not the eight bytes of id and length before it.
void AppendChunk(std::vector<uint8_t>& out, const char* id, const std::vector<uint8_t>& body) {
    out.insert(out.end(), id, id + 4);
    AppendBigEndian(out, uint32_t(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
}

}  // namespace

void AppendVarLen(std::vector<uint8_t>& out, uint32_t value) {
    // 28 bits is four groups of seven, so this limit also keeps `groups` from overflowing.
    if (value > 0x0FFFFFFF) throw std::logic_error("MIDI delta time too large");
    uint8_t groups[4];
    int count = 0;
    do {
        // Groups come out lowest first and are written in reverse: 200 is stored as 0x48, 0x01 and
        // written as 0x81 0x48.
        groups[count++] = uint8_t(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 1) out.push_back(uint8_t(groups[--count] | 0x80));
    out.push_back(groups[0]);
}

void Track::Add(uint32_t tick, Rank rank, std::vector<uint8_t> bytes) {
    events_.push_back({tick, rank, std::move(bytes)});
}

void Track::Meta(uint32_t tick, uint8_t type, const std::vector<uint8_t>& data) {
    std::vector<uint8_t> bytes{0xFF, type};
    AppendVarLen(bytes, uint32_t(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
    Add(tick, kSetUp, std::move(bytes));
}

void Track::Name(const std::string& name) { Meta(0, 0x03, {name.begin(), name.end()}); }

void Track::Tempo(uint32_t tick, double beatsPerMinute) {
    // Tempo is stored as microseconds per quarter note in three bytes: 120 beats give 500000, or
    // 07 A1 20.
    const auto micros = uint32_t(std::lround(60'000'000.0 / beatsPerMinute));
    Meta(tick, 0x51, {uint8_t(micros >> 16), uint8_t(micros >> 8), uint8_t(micros)});
}

void Track::TimeSignature(uint32_t tick, int numerator, int denominatorPowerOfTwo) {
    // 24 clocks per metronome click, 8 thirty-seconds per quarter.
    Meta(tick, 0x58, {uint8_t(numerator), uint8_t(denominatorPowerOfTwo), 24, 8});
}

void Track::KeySignature(uint32_t tick, int sharps, bool minor) {
    // Flats are negative and go out in two's complement, so one flat is 0xFF.
    Meta(tick, 0x59, {uint8_t(int8_t(sharps)), uint8_t(minor ? 1 : 0)});
}

void Track::Program(uint32_t tick, int channel, int program) {
    Add(tick, kSetUp, {Status(0xC0, channel), Data7(program)});
}

void Track::Control(uint32_t tick, int channel, int controller, int value) {
    Add(tick, kSetUp, {Status(0xB0, channel), Data7(controller), Data7(value)});
}

void Track::NoteOn(uint32_t tick, int channel, int pitch, int velocity) {
    // Velocity 0 would mean note-off; a struck note is never silent.
    Add(tick, kStrike, {Status(0x90, channel), Data7(pitch), uint8_t(std::clamp(velocity, 1, 127))});
}

void Track::NoteOff(uint32_t tick, int channel, int pitch) {
    Add(tick, kRelease, {Status(0x80, channel), Data7(pitch), 64});
}

std::vector<uint8_t> Track::Encode() const {
    std::vector<const Event*> order;
    order.reserve(events_.size());
    for (const Event& e : events_) {
        // With every tick at or before `end_`, the closing delta below cannot wrap around.
        if (e.tick > end_) throw std::logic_error("MIDI event after the end of its track");
        order.push_back(&e);
    }
    // Stability matters: events of equal tick and rank keep the order they were added in.
    std::stable_sort(order.begin(), order.end(), [](const Event* a, const Event* b) {
        return a->tick != b->tick ? a->tick < b->tick : a->rank < b->rank;
    });

    std::vector<uint8_t> body;
    uint32_t now = 0;
    uint8_t running = 0;
    for (const Event* e : order) {
        AppendVarLen(body, e->tick - now);
        now = e->tick;
        const uint8_t status = e->bytes[0];
        if (status >= 0xF0) {
            running = 0;  // meta and system events cancel running status
            body.insert(body.end(), e->bytes.begin(), e->bytes.end());
        } else {
            // A repeated status byte is left out, so a second note-on in a row on one channel
            // writes just pitch and velocity. The initial 0 matches no channel status, so the
            // first message is written whole.
            const size_t skip = status == running ? 1 : 0;
            running = status;
            body.insert(body.end(), e->bytes.begin() + std::ptrdiff_t(skip), e->bytes.end());
        }
    }
    AppendVarLen(body, end_ - now);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});

    std::vector<uint8_t> chunk;
    AppendChunk(chunk, "MTrk", body);
    return chunk;
}

std::vector<uint8_t> EncodeFile(const std::vector<Track>& tracks, int ticksPerBeat) {
    if (tracks.empty() || tracks.size() > 0xFFFF) throw std::logic_error("a MIDI file needs 1 to 65535 tracks");
    // The top bit of this field would select SMPTE timing, hence the 15-bit limit.
    if (ticksPerBeat <= 0 || ticksPerBeat > 0x7FFF) throw std::logic_error("MIDI ticks per beat out of range");
    std::vector<uint8_t> header;
    AppendBigEndian(header, tracks.size() == 1 ? 0 : 1, 2);
    AppendBigEndian(header, uint32_t(tracks.size()), 2);
    AppendBigEndian(header, uint32_t(ticksPerBeat), 2);
    std::vector<uint8_t> file;
    AppendChunk(file, "MThd", header);
    for (const Track& track : tracks) {
        const std::vector<uint8_t> chunk = track.Encode();
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    return file;
}

}  // namespace datagen::midi
