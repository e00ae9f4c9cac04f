#include "platform/sdl/end_signals.h"

#include <signal.h>
#include <sys/resource.h>

namespace platform::sdl {

namespace {

// Whoever takes SIGTERM at this moment takes these as well: SDL's handler,
// or the watch over one of SDL's own boxes (quit_watch.h), which has to
// end the box first. raise() is safe in a handler.
void PassOnAsTerm(int) { raise(SIGTERM); }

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
    // The soft limit only: the hard one could not be raised again.
    struct rlimit core {};
    if (getrlimit(RLIMIT_CORE, &core) == 0 && core.rlim_cur != 0) {
        core.rlim_cur = 0;
        setrlimit(RLIMIT_CORE, &core);
    }
}

}  // namespace platform::sdl
