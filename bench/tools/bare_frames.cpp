// The floor for the timing of the program's wipes and fades: a bare SDL
// program that draws frames on the program's own rule and nothing else.
// One borderless 640 x 480 window on the plain framebuffer; each frame
// takes the time, draws a 16-pixel column (moving right, as a wipe's step
// does), presents that rectangle alone, and then waits in
// SDL_WaitEventTimeout, handling what comes, until 50 ms have passed since
// it took the time. frame_floor.py watches it from outside on the same X
// server as the program, so the lateness it sees is what the server, the
// scheduler and SDL's wait add by themselves.
//
// usage: kanarie_bare_frames [TRANSITIONS [FRAMES]]
//   TRANSITIONS runs (10 unless given) of FRAMES frames each (54 unless
//   given, a wipe's length), with 500 ms of rest between them.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kColumn = 16;
constexpr Uint32 kFrameMs = 50;
constexpr Uint32 kRestMs = 500;

SDL_Window* window = nullptr;

// Handles what is queued; false once SDL_QUIT came.
bool Dispatch() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) return false;
        // Shown again whenever the server asks, as any window must be.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) SDL_UpdateWindowSurface(window);
    }
    return true;
}

// Blocks until ms have passed since start, handling events as they come;
// false once SDL_QUIT came.
bool WaitUntil(Uint32 start, Uint32 ms) {
    for (;;) {
        const Uint32 elapsed = SDL_GetTicks() - start;
        if (elapsed >= ms) return Dispatch();
        if (SDL_WaitEventTimeout(nullptr, int(ms - elapsed)) == 1 && !Dispatch()) return false;
    }
}

int Count(const char* arg, const char* what) {
    char* end = nullptr;
    const long n = std::strtol(arg, &end, 10);
    if (*arg == '\0' || *end != '\0' || n < 1 || n > 100000) {
        std::fprintf(stderr, "bare_frames: %s must be a count, not \"%s\"\n", what, arg);
        std::exit(2);
    }
    return int(n);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 3) {
        std::fprintf(stderr, "usage: %s [TRANSITIONS [FRAMES]]\n", argv[0]);
        return 2;
    }
    const int transitions = argc > 1 ? Count(argv[1], "TRANSITIONS") : 10;
    const int frames = argc > 2 ? Count(argv[2], "FRAMES") : 54;

    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_frames: %s\n", SDL_GetError());
        return 1;
    }
    window = SDL_CreateWindow("bare frames", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                              SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    SDL_Surface* screen = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!screen || SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0, 0)) != 0 ||
        SDL_UpdateWindowSurface(window) != 0) {
        std::fprintf(stderr, "bare_frames: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }

    // Each run paints in its own colour, so that every frame changes what
    // it covers, as a wipe's do.
    const Uint32 colours[] = {SDL_MapRGB(screen->format, 0xE0, 0x60, 0x20),
                              SDL_MapRGB(screen->format, 0x20, 0x80, 0xE0)};
    // A rest first as well: whoever watches the window finds it meanwhile.
    bool running = WaitUntil(SDL_GetTicks(), kRestMs);
    for (int t = 0; running && t < transitions; ++t) {
        for (int f = 0; running && f < frames; ++f) {
            const Uint32 start = SDL_GetTicks();
            SDL_Rect column{(f * kColumn) % kWidth, 0, kColumn, kHeight};
            if (SDL_FillRect(screen, &column, colours[t % 2]) != 0 ||
                SDL_UpdateWindowSurfaceRects(window, &column, 1) != 0) {
                std::fprintf(stderr, "bare_frames: %s\n", SDL_GetError());
                SDL_Quit();
                return 1;
            }
            running = WaitUntil(start, kFrameMs);
        }
        if (running) running = WaitUntil(SDL_GetTicks(), kRestMs);
    }
    SDL_Quit();
    return 0;
}
