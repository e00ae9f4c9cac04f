#include "platform/sdl/fluid_api.h"

#include <dlfcn.h>

#include <cstdio>

namespace platform::sdl {

namespace {

// The library's name as the linker records it for programs built against
// the FluidSynth 2 that the build found.
constexpr const char* kLibrary = "libfluidsynth.so.3";

const FluidApi* Load() {
    void* library = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::fprintf(stderr, "kanarie: no synthesizer: %s\n", dlerror());
        return nullptr;
    }
    static FluidApi api;
    const char* missing = nullptr;
#define KANARIE_FLUID_LOAD(name)                                                      \
    api.name = reinterpret_cast<decltype(api.name)>(dlsym(library, #name));           \
    if (api.name == nullptr && missing == nullptr) missing = #name;
    KANARIE_FLUID_FUNCTIONS(KANARIE_FLUID_LOAD)
#undef KANARIE_FLUID_LOAD
    if (missing != nullptr) {
        std::fprintf(stderr, "kanarie: no synthesizer: %s has no %s\n", kLibrary, missing);
        return nullptr;
    }
    return &api;  // the library stays loaded for the rest of the run
}

}  // namespace

const FluidApi* Fluid() {
    static const FluidApi* const api = Load();
    return api;
}

}  // namespace platform::sdl
