#include "platform/sdl/fluid_api.h"

namespace platform::sdl {

const FluidApi* Fluid() {
    // The name the linker records for programs built against FluidSynth 2.
    static const FluidApi* const api = LoadLate<FluidApi>("libfluidsynth.so.3", [](LateLibrary& l, FluidApi& a) {
        KANARIE_FLUID_FUNCTIONS(KANARIE_LATE_LOAD)
    });
    return api;
}

}  // namespace platform::sdl
