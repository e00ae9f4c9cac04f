#pragma once
// The real MIDI sequencer: FluidSynth with a General MIDI SoundFont,
// rendering into an SDL audio callback. Sound output, synthesizer and
// SoundFont are set up when the first piece is opened, so a program that
// never plays music never pays for them; when one of them is missing every
// open fails with a code that says which. The end of a play is posted from
// the audio thread as an SDL event of type SdlMidiEventType(), whose
// user.code is the window to notify; nothing else leaves that thread.
#include <memory>
#include <string>
#include <vector>

#include "platform/midi.h"

namespace platform {

// soundFonts: where to look for the SoundFont, best first.
std::unique_ptr<MidiDevice> CreateSdlMidiDevice(std::vector<std::string> soundFonts);
std::unique_ptr<MidiDevice> CreateSdlMidiDevice();

uint32_t SdlMidiEventType();

// Starts making the synthesizer and loading the standard SoundFont on a
// thread of its own, for the first open of a device to take: the program
// shows its first picture meanwhile. Sound output is still opened, and
// every failure still said, by that open, in the same order as without.
void PrepareSdlMidi();
// Frees what PrepareSdlMidi made if no open took it.
void DiscardSdlMidiAhead();

}  // namespace platform
