#pragma once
// Xlib as SDL loaded it. We take no link-time dependency on it: SDL finds
// it at run time, and a system without X11 has none of these.
#include <SDL_syswm.h>
#include <dlfcn.h>

namespace platform::sdl {

inline void* XlibSymbol(const char* name) {
    static void* const xlib = dlopen("libX11.so.6", RTLD_LAZY);
    return xlib == nullptr ? nullptr : dlsym(xlib, name);
}

// The Xlib function `name`, or nullptr.
template <class F>
F XlibFunction(const char* name) {
    return reinterpret_cast<F>(XlibSymbol(name));
}

// The X11 display and window behind an SDL window; false where the window
// is not an X11 one.
inline bool X11WindowOf(SDL_Window* window, Display*& display, Window& xwindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    xwindow = info.info.x11.window;
    return true;
}

}  // namespace platform::sdl
