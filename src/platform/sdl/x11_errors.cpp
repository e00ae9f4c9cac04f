#include "platform/sdl/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include "platform/sdl/x11_symbols.h"

namespace platform::sdl {

namespace {

using Handler = int (*)(Display*, XErrorEvent*);
using SetHandler = Handler (*)(Handler);

Handler g_beforeInit = nullptr;  // Xlib's default
Handler g_afterInit = nullptr;   // SDL's own

bool StaleWakeup(const XErrorEvent* e) {
    return e->error_code == BadWindow && e->request_code == X_SendEvent;
}

int FilterLast(Display* d, XErrorEvent* e) {
    return (StaleWakeup(e) || g_beforeInit == nullptr) ? 0 : g_beforeInit(d, e);
}

int FilterFirst(Display* d, XErrorEvent* e) {
    return (StaleWakeup(e) || g_afterInit == nullptr) ? 0 : g_afterInit(d, e);
}

// Xlib is the one SDL uses; a system without it has no X11 to filter.
SetHandler XlibSetErrorHandler() { return XlibFunction<SetHandler>("XSetErrorHandler"); }

}  // namespace

// Once per process: a second round would chain the filters into a loop.
void FilterStaleWakeupsBeforeInit() {
    if (g_beforeInit != nullptr) return;
    if (SetHandler set = XlibSetErrorHandler()) g_beforeInit = set(FilterLast);
}

void FilterStaleWakeupsAfterInit() {
    if (g_afterInit != nullptr) return;
    if (SetHandler set = XlibSetErrorHandler()) g_afterInit = set(FilterFirst);
}

}  // namespace platform::sdl
