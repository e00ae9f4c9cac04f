#pragma once
// Xlib as SDL loaded it. We take no link-time dependency on it: SDL finds
// it at run time, and a system without X11 has none of these.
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

}  // namespace platform::sdl
