#pragma once
// FluidSynth, opened when the music first needs it (platform/late_library.h).
#include <fluidsynth.h>

#include "platform/late_library.h"

namespace platform::sdl {

#define KANARIE_FLUID_FUNCTIONS(X)                                                                      \
    X(new_fluid_settings) X(delete_fluid_settings) X(fluid_settings_setint) X(fluid_settings_setnum)   \
    X(new_fluid_synth) X(delete_fluid_synth) X(fluid_synth_sfload) X(fluid_set_log_function)           \
    X(fluid_synth_system_reset) X(fluid_synth_all_notes_off) X(fluid_synth_noteon)                    \
    X(fluid_synth_noteoff) X(fluid_synth_key_pressure) X(fluid_synth_cc) X(fluid_synth_program_change) \
    X(fluid_synth_channel_pressure) X(fluid_synth_pitch_bend) X(fluid_synth_sysex)                    \
    X(fluid_synth_get_active_voice_count) X(fluid_synth_write_float) X(fluid_synth_get_channel_preset)    \
    X(fluid_preset_get_sfont) X(fluid_sfont_get_id) X(fluid_preset_get_banknum) X(fluid_preset_get_num) \
    X(fluid_synth_pin_preset) X(fluid_synth_unpin_preset)

struct FluidApi {
    KANARIE_FLUID_FUNCTIONS(KANARIE_LATE_POINTER)
};

// The library's functions, loaded on the first call (from any thread);
// null when the library or one of them is missing, which is said once on
// stderr.
const FluidApi* Fluid();

}  // namespace platform::sdl
