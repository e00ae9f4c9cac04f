#pragma once
// Standard MIDI files read whole into one time-ordered list of events, so
// that a sequencer can play, rewind and measure a piece without going back
// to the file, and so that a broken file is refused when it is opened
// rather than found out while it plays.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/midi.h"

namespace platform {

struct MidiEvent {
    int64_t us = 0;       // from the start of the piece
    uint8_t status = 0;   // a channel message (0x80-0xEF), or 0xF0 for a system-exclusive one
    uint8_t data1 = 0, data2 = 0;
    uint32_t sysexAt = 0, sysexLength = 0;  // the message's body in MidiSequence::sysex
};

struct MidiSequence {
    std::vector<MidiEvent> events;  // by time; events at one time keep the file's order
    std::vector<uint8_t> sysex;     // system-exclusive bodies, without F0 and the closing F7
    int64_t lengthUs = 0;           // where the longest track ends
};

// Far beyond any piece of music; a larger file is refused unread.
constexpr size_t kMaxMidiFileBytes = 16u << 20;

// About 285 years. The longest rest one delta time can hold, at the slowest
// tempo and one tick to the quarter, is 142 years and still fits; a file
// whose times add up to more is refused (midierr::kTooLong). Below it every
// microsecond is exact in a double, and a time in frames or milliseconds
// fits 64 bits with room to spare.
constexpr int64_t kMaxMidiLengthUs = int64_t(1) << 53;

// Reads and checks a whole file; midierr::kOk or why not. A standard MIDI
// file is taken bare or wrapped in RIFF ("RIFF" ... "RMID", the file in
// its "data" chunk).
MidiError ReadMidiFile(const std::string& path, MidiSequence& out);
MidiError ParseMidi(const uint8_t* data, size_t size, MidiSequence& out);

}  // namespace platform
