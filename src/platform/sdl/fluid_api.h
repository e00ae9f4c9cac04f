#pragma once
// FluidSynth, opened when the music first needs it rather than when the
// program starts. Linked at start it brings some thirty libraries of its
// own (GLib, libsndfile and its codecs, JACK, PulseAudio's simple API,
// readline...), and the dynamic loader took about 2 ms to map and bind
// them before anything could be shown; a window showing its title needs
// none of them. The prototypes still come from FluidSynth's header.
#include <fluidsynth.h>

namespace platform::sdl {

#define KANARIE_FLUID_FUNCTIONS(X)                                                                      \
    X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setint) X(fluid_settings_setnum)   \
    X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload) X(fluid_set_log_function)           \
    X(fluid_synth_system_reset) X(fluid_synth_all_notes_off) X(fluid_synth_noteon)                    \
    X(fluid_synth_noteoff) X(fluid_synth_key_pressure) X(fluid_synth_cc)        \
    X(fluid_synth_program_change) X(fluid_synth_channel_pressure) X(fluid_synth_pitch_bend)           \
    X(fluid_synth_sysex) X(fluid_synth_get_active_voice_count) X(fluid_synth_write_float)

struct FluidApi {
#define KANARIE_FLUID_POINTER(name) decltype(&::name) name = nullptr;
    KANARIE_FLUID_FUNCTIONS(KANARIE_FLUID_POINTER)
#undef KANARIE_FLUID_POINTER
};

// The library's functions, loaded on the first call (from any thread);
// null when the library or one of them is missing, which is said once on
// stderr.
const FluidApi* Fluid();

}  // namespace platform::sdl
