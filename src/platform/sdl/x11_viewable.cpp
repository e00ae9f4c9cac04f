/*
 * Waits for a window's first exposure by looking through Xlib's event queue without removing
 * anything, then sleeping on the connection until more arrives or the time is up.
 */
#include "platform/sdl/x11_viewable.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>

#include "platform/sdl/x11_symbols.h"

namespace platform::sdl {

namespace {

struct Watch {
    Window window;
    bool exposed = false;
};

// Called by Xlib on each queued event; takes none of them.
Bool NoteExposure(Display*, XEvent* e, XPointer arg) {
    auto* watch = reinterpret_cast<Watch*>(arg);
    if (e->type == Expose && e->xexpose.window == watch->window) watch->exposed = true;
    // Refusing each event keeps it queued and makes Xlib go on to the next.
    return False;
}

}  // namespace

void WaitUntilViewable(SDL_Window* window, int ms) {
    Display* display = nullptr;
    Window xwindow = 0;
    if (!X11WindowOf(window, display, xwindow)) return;
    using CheckIfEvent = Bool (*)(Display*, XEvent*, Bool (*)(Display*, XEvent*, XPointer), XPointer);
    using ConnectionNumber = int (*)(Display*);
    const auto checkIfEvent = XlibFunction<CheckIfEvent>("XCheckIfEvent");
    const auto connection = XlibFunction<ConnectionNumber>("XConnectionNumber");
    if (checkIfEvent == nullptr || connection == nullptr) return;

    Watch watch{xwindow};
    const Uint32 start = SDL_GetTicks();
    for (;;) {
        // Looks through what is queued and what the server has sent since.
        XEvent unused;
        // Must come before the poll: events Xlib has already read into its queue no longer make
        // the socket readable.
        checkIfEvent(display, &unused, NoteExposure, reinterpret_cast<XPointer>(&watch));
        if (watch.exposed) return;
        const Uint32 waited = SDL_GetTicks() - start;
        // Keeps the timeout below positive: with ms 100 and 30 waited, poll gets 70.
        if (waited >= Uint32(ms)) return;
        pollfd fd{connection(display), POLLIN, 0};
        // The result is not needed: after data, a signal or a timeout, the loop checks queue and
        // clock again.
        poll(&fd, 1, int(Uint32(ms) - waited));
    }
}

}  // namespace platform::sdl
