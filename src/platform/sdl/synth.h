#pragma once
// The synthesizer the music device plays on: FluidSynth with the device's
// gain and voices and a SoundFont loaded, made by one function so that
// whatever renders the pieces without the device (the tests, the loudness
// measurement) hears them as the player does.
#include <string>

#include "platform/sdl/fluid_api.h"

namespace platform::sdl {

// A synthesizer with its SoundFont loaded, or as far as it got.
struct Synth {
    std::string soundFont;
    int rate = 0;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    bool loaded = false;
};

// Loads the library if need be, with its warnings silenced; false when it
// cannot be had.
bool QuietFluidSynth();

// Made at `rate` frames a second with `soundFont`; safe on any thread.
Synth MakeSynth(const std::string& soundFont, int rate);
void FreeSynth(Synth& s);

}  // namespace platform::sdl
