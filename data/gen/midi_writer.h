#pragma once
// Standard MIDI files, written by hand: a player restarts a piece from its
// first byte whenever it ends, so the writer keeps full control over what
// lies at both ends of every track (no stray events past the last note,
// end-of-track exactly where the loop should turn).
#include <cstdint>
#include <string>
#include <vector>

namespace datagen::midi {

// One MTrk chunk under construction. Events may be added in any order;
// Encode sorts them by tick, keeping note-offs ahead of note-ons on the
// same tick so a repeated pitch is released before it is struck again.
class Track {
public:
    void Name(const std::string& name);
    void Tempo(uint32_t tick, double beatsPerMinute);
    void TimeSignature(uint32_t tick, int numerator, int denominatorPowerOfTwo);
    void KeySignature(uint32_t tick, int sharps, bool minor);
    void Program(uint32_t tick, int channel, int program);
    void Control(uint32_t tick, int channel, int controller, int value);
    void NoteOn(uint32_t tick, int channel, int pitch, int velocity);
    void NoteOff(uint32_t tick, int channel, int pitch);
    // Where the track ends; must not lie before any event of the track.
    void End(uint32_t tick) { end_ = tick; }

    // The chunk, "MTrk" header included, with running status.
    // Throws std::logic_error when an event lies past the end.
    std::vector<uint8_t> Encode() const;

private:
    // Among events of one tick: set-up and meta first, then releases, then
    // new notes.
    enum Rank : uint8_t { kSetUp = 0, kRelease = 1, kStrike = 2 };
    struct Event {
        uint32_t tick;
        Rank rank;
        std::vector<uint8_t> bytes;  // channel message, or FF type len data
    };
    void Add(uint32_t tick, Rank rank, std::vector<uint8_t> bytes);
    void Meta(uint32_t tick, uint8_t type, const std::vector<uint8_t>& data);

    std::vector<Event> events_;
    uint32_t end_ = 0;
};

// A variable-length quantity: seven bits a byte, high bit set on all but
// the last.
void AppendVarLen(std::vector<uint8_t>& out, uint32_t value);

// Format 1 (or 0 with a single track) at `ticksPerBeat` (PPQN).
std::vector<uint8_t> EncodeFile(const std::vector<Track>& tracks, int ticksPerBeat);

}  // namespace datagen::midi
