#include "platform/sdl/synth.h"

namespace platform::sdl {

namespace {

// FluidSynth's default of 0.2 leaves TimGM6mb faint. At 0.8 General MIDI
// files that keep many voices busy at high velocities (TimGM6mb's string
// and synth pads are loud) peak at up to 1.6 times full scale and clip; at
// 0.45 the loudest of them peak about 1 dB below it, and the demo pieces,
// mixed for this gain, at -6 to -8 dBFS (bench/measure_loudness.sh).
constexpr double kGain = 0.45;
// The demo pieces sound at most 64 voices at once; each voice held ready
// costs 11 KB, and 128 leave room to spare against FluidSynth's 256.
constexpr int kPolyphony = 128;

}  // namespace

bool QuietFluidSynth() {
    const FluidApi* f = Fluid();
    if (f == nullptr) return false;
    // FluidSynth's warnings would only clutter the terminal.
    for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) f->fluid_set_log_function(level, nullptr, nullptr);
    return true;
}

Synth MakeSynth(const std::string& soundFont, int rate) {
    Synth s{soundFont, rate};
    if (!QuietFluidSynth()) return s;
    const FluidApi* f = Fluid();
    s.settings = f->new_fluid_settings();
    if (s.settings == nullptr) return s;
    f->fluid_settings_setnum(s.settings, "synth.sample-rate", rate);
    f->fluid_settings_setnum(s.settings, "synth.gain", kGain);
    f->fluid_settings_setint(s.settings, "synth.polyphony", kPolyphony);
    // Every call is made under the audio lock already.
    f->fluid_settings_setint(s.settings, "synth.threadsafe-api", 0);
    // The SoundFont's samples are read for the instruments of the piece
    // being opened (MidiRender::Load), not all at load: the three pieces
    // use a handful of the SoundFont's instruments, and its 5.8 MB of
    // samples were most of the program's memory. Nothing needs them locked
    // in memory.
    f->fluid_settings_setint(s.settings, "synth.dynamic-sample-loading", 1);
    f->fluid_settings_setint(s.settings, "synth.lock-memory", 0);
    s.synth = f->new_fluid_synth(s.settings);
    s.loaded = s.synth != nullptr && f->fluid_synth_sfload(s.synth, soundFont.c_str(), 1) != FLUID_FAILED;
    return s;
}

void FreeSynth(Synth& s) {
    // Only a loaded library makes a synthesizer.
    if (s.synth != nullptr) Fluid()->delete_fluid_synth(s.synth);
    if (s.settings != nullptr) Fluid()->delete_fluid_settings(s.settings);
    s = Synth();
}

}  // namespace platform::sdl
