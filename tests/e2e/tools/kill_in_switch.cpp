// Preloaded into the program by the endings test (tests/e2e/test_endings.sh):
// the program dies by SIGKILL the moment SDL has put its window in full
// screen, inside the program's own switch, before any line of the program
// after SDL's call runs. No SDL header: the guard, which inherits the
// preload, must not be made to load SDL.
#include <dlfcn.h>
#include <signal.h>

#include <cstdint>

struct SDL_Window;

extern "C" int SDL_SetWindowFullscreen(SDL_Window* window, std::uint32_t flags) {
    using Real = int (*)(SDL_Window*, std::uint32_t);
    static auto* real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "SDL_SetWindowFullscreen"));
    const int rc = real(window, flags);
    if (flags != 0) raise(SIGKILL);
    return rc;
}
