#pragma once
// The MIDI sequencer as the program sees it: pieces opened from standard
// MIDI files, each played in the background from its current position,
// with a notification posted to a window when a play ends or is cut short.
// Every request answers an error code, 0 for success, which ErrorText turns
// into words. Positions and lengths are in milliseconds.
#include <cstdint>
#include <string>

#include "platform/backend.h"

namespace platform {

using MidiId = uint32_t;  // an open piece; 0 names none
using MidiError = uint32_t;

// The codes the devices answer. Their texts come from MidiErrorText.
namespace midierr {
constexpr MidiError kOk = 0;
constexpr MidiError kUnknownDeviceType = 1;  // only "Sequencer" is offered
constexpr MidiError kNoAudioDevice = 2;      // no sound output to play through
constexpr MidiError kNoSoundFont = 3;        // no General MIDI SoundFont installed
constexpr MidiError kSynthFailed = 4;        // the synthesizer did not start
constexpr MidiError kFileNotFound = 5;
constexpr MidiError kNotAFile = 6;           // a folder or a device stands at the path
constexpr MidiError kUnreadable = 7;         // the file exists but cannot be read
constexpr MidiError kTooLarge = 8;
constexpr MidiError kNotMidi = 9;            // no MIDI header, nor a RIFF MIDI file's data chunk
constexpr MidiError kTruncated = 10;         // a chunk or an event runs past its end
constexpr MidiError kNoTracks = 11;
constexpr MidiError kUnsupportedFormat = 12; // format 2, or a zero time division
constexpr MidiError kCorrupt = 13;           // an event that is no MIDI event
constexpr MidiError kEmpty = 14;             // nothing to play: the piece lasts no time
constexpr MidiError kInvalidId = 15;         // the piece is not open
constexpr MidiError kTooLong = 16;           // its times add up to centuries
}  // namespace midierr

// The description of a code, empty for a code no device answers.
std::string MidiErrorText(MidiError code);

enum class MidiMode { NotReady, Stopped, Playing, Recording, Seeking, Paused, Open };

class MidiDevice {
public:
    virtual ~MidiDevice() = default;

    // Opens the file at path (letter case aside, as platform::ResolvePath
    // finds it) as a piece of the given device type, stopped at its start.
    virtual MidiError Open(const std::string& deviceType, const std::string& path, MidiId& id) = 0;
    // Stops and forgets the piece. A play still waiting to notify posts its
    // notification at once, as an interrupted play.
    virtual MidiError Close(MidiId id) = 0;
    // Plays from the current position and returns at once. When the piece
    // reaches its end, or when a stop, a close or another play cuts this
    // play short, one MusicNotify event is posted to `notify`.
    virtual MidiError Play(MidiId id, WindowId notify) = 0;
    // Stops where the piece is; the position stays.
    virtual MidiError Stop(MidiId id) = 0;
    virtual MidiError SeekToStart(MidiId id) = 0;
    virtual MidiError Mode(MidiId id, MidiMode& mode) = 0;
    virtual MidiError Position(MidiId id, uint32_t& ms) = 0;
    virtual MidiError Length(MidiId id, uint32_t& ms) = 0;
    // The device's words for a code; empty when it has none.
    virtual std::string ErrorText(MidiError code) { return MidiErrorText(code); }
    // The program is about to wait with no time limit (for the reader):
    // what a closed piece left in use, such as sound output that wakes its
    // thread at every block, may be let go now. A close does not let it go
    // itself, since a change of music opens the next piece at once.
    virtual void Idle() {}
};

}  // namespace platform
