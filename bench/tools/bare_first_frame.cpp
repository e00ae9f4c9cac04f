// The floor for the program's first frame: a bare SDL program that opens
// the display, makes one borderless 640 x 480 window on the plain
// framebuffer, decodes the title picture with the program's own JPEG path
// and shows it, then waits to be ended. measure_program.sh times it with
// first_frame.py on the same X server as the program.
//
// usage: kanarie_bare_first_frame PICTURE
#include <SDL.h>

#include <cstdio>

#include "platform/error.h"
#include "platform/picture.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PICTURE\n", argv[0]);
        return 2;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_first_frame: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640, 480,
                                          SDL_WINDOW_BORDERLESS | SDL_WINDOW_SHOWN);
    platform::Surface picture(32);
    try {
        platform::LoadJpegFile(argv[1], picture);
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "bare_first_frame: %s\n", e.what());
        return 1;
    }
    SDL_Surface* screen = window ? SDL_GetWindowSurface(window) : nullptr;
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(picture.Bits(), picture.Width(), picture.Height(), 32,
                                                            picture.Stride(), SDL_PIXELFORMAT_RGB888);
    if (!screen || !pixels || SDL_BlitSurface(pixels, nullptr, screen, nullptr) != 0 ||
        SDL_UpdateWindowSurface(window) != 0) {
        std::fprintf(stderr, "bare_first_frame: %s\n", SDL_GetError());
        return 1;
    }
    SDL_FreeSurface(pixels);
    // Shown again whenever the server asks, as any window must be.
    SDL_Event e;
    while (SDL_WaitEvent(&e) && e.type != SDL_QUIT)
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_EXPOSED) SDL_UpdateWindowSurface(window);
    SDL_Quit();
    return 0;
}
