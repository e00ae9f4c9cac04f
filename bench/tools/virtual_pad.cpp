// A game pad plugged in from the start, for the figures that compare the
// program with and without one: loaded into the program (LD_PRELOAD), it
// attaches one of SDL's virtual pads as soon as the program opens SDL's
// game-controller layer, and leaves it untouched.
#include <SDL.h>
#include <dlfcn.h>

extern "C" int SDL_InitSubSystem(Uint32 flags) {
    using Init = int (*)(Uint32);
    static const Init real = reinterpret_cast<Init>(dlsym(RTLD_NEXT, "SDL_InitSubSystem"));
    if (real == nullptr) return -1;
    const int status = real(flags);
    static bool attached = false;
    if (status == 0 && (flags & SDL_INIT_GAMECONTROLLER) != 0 && !attached) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "kanarie bench pad";
        attached = SDL_JoystickAttachVirtualEx(&desc) >= 0;
    }
    return status;
}
