/*
 * Turns a device's numeric answer into an English sentence with a single switch; it keeps no
 * state, so it can be called at any time and from any thread.
 */
#include "platform/midi.h"

namespace platform {

std::string MidiErrorText(MidiError code) {
    using namespace midierr;
    // MidiError is a plain uint32_t, not an enum, so the compiler cannot warn when a new midierr
    // constant has no case here: its text would silently come out empty.
    switch (code) {
        case kOk: return "The music device carried out the request.";
        case kUnknownDeviceType: return "The music device type is unknown; only \"Sequencer\" is offered.";
        case kNoAudioDevice: return "No sound output device is available, so music cannot be played.";
        case kNoSoundFont:
            return "No General MIDI SoundFont is installed, so music cannot be played. "
                   "Install the package timgm6mb-soundfont (or fluid-soundfont-gm).";
        case kSynthFailed: return "The MIDI synthesizer could not be started.";
        case kFileNotFound: return "The MIDI file was not found.";
        case kNotAFile: return "The MIDI file name names a folder or a device, not a file.";
        case kUnreadable: return "The MIDI file cannot be read.";
        case kTooLarge: return "The MIDI file is too large to be a piece of music.";
        case kNotMidi: return "The file is not a standard MIDI file.";
        case kTruncated: return "The MIDI file is cut short: it ends inside a chunk or an event.";
        case kNoTracks: return "The MIDI file holds no tracks.";
        case kUnsupportedFormat: return "The MIDI file uses a format the sequencer cannot play.";
        case kCorrupt: return "The MIDI file holds data that is not a MIDI event.";
        case kEmpty: return "The MIDI file holds nothing to play.";
        case kInvalidId: return "The music piece named is not open.";
        case kTooLong: return "The MIDI file's times add up to centuries: it cannot be a piece of music.";
        // An unlisted code, say 17, gives an empty string rather than a made-up sentence.
        // MidiDevice::ErrorText passes that on by default, and its callers read it as "no words
        // for this code".
        default: return {};
    }
}

}  // namespace platform
