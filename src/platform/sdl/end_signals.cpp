#include "platform/sdl/end_signals.h"

#include <signal.h>

#include <cerrno>

namespace platform::sdl {

namespace {

// Whoever takes SIGTERM at this moment takes these as well: SDL's handler,
// or the watch over one of SDL's own boxes (quit_watch.h), which has to
// end the box first. raise() is safe in a handler; errno is the
// interrupted code's, and a handler that changes it breaks that code's
// reading of a failure.
void PassOnAsTerm(int) {
    const int saved = errno;
    raise(SIGTERM);
    errno = saved;
}

void TakeIfDefault(int sig) {
    struct sigaction now {};
    if (sigaction(sig, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) return;
    struct sigaction action {};
    action.sa_handler = PassOnAsTerm;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, nullptr);
}

}  // namespace

void TakeEndSignals() {
    TakeIfDefault(SIGHUP);
    TakeIfDefault(SIGQUIT);
}

}  // namespace platform::sdl
