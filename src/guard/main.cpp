// display_guard: started by the player before it first switches the
// display (platform/sdl/display_guard.h), with its end of a socket of
// packets as file descriptor 3. Before each switch the player tells it the
// size it switches to ("a WIDTH HEIGHT"); the guard notes the screen's
// configuration as it is, the one to give back, and answers 'r' once noted
// ('n' when it could not read it). "0" says the display has been given
// back. At the socket's end, whatever ended the player, a display that is
// still switched, or on its way to the player's size, gets the noted
// configuration back. Then the guard exits: it never outlives the player's
// run.
//
// Its name holds nothing of the player's: `pkill -9 kanarie`, what one
// types at a hung full-screen game, must leave it running to do its work.
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "guard/randr.h"

namespace {

constexpr int kPlayerFd = 3;

// What the player last armed the guard with.
struct Armed {
    bool on = false;
    int width = 0, height = 0;  // the size the player switches to
    Guard::ScreenConfig saved;  // what the screen showed before
};

void Answer(char c) { send(kPlayerFd, &c, 1, MSG_NOSIGNAL); }

void ReportXErrors() {
    if (Guard::XErrorCount() > 0)
        std::fprintf(stderr, "display_guard: %d X errors, the last: %s\n", Guard::XErrorCount(),
                     Guard::LastXError().c_str());
}

// Reads the player's packets until the socket ends.
void Listen(Display* d, Armed& armed) {
    for (;;) {
        char said[64];
        const ssize_t n = recv(kPlayerFd, said, sizeof said - 1, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        said[n] = '\0';
        int width = 0, height = 0;
        if (said[0] == '0') {
            armed.on = false;
        } else if (std::sscanf(said, "a %d %d", &width, &height) == 2) {
            armed.on = Guard::ReadScreenConfig(d, armed.saved);
            armed.width = width;
            armed.height = height;
            if (!armed.on) {
                std::fprintf(stderr, "display_guard: the screen's configuration could not be read\n");
                ReportXErrors();
            }
            Answer(armed.on ? 'r' : 'n');
        }
    }
}

// The player ended with the guard armed: the noted configuration goes back
// if the screen shows the switch, whole or in part. A monitor plugged in at
// that moment makes a step fail; the next try starts from what is there.
int GiveBack(Display* d, const Armed& armed) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        Guard::ScreenConfig now;
        if (!Guard::ReadScreenConfig(d, now)) break;
        if (!Guard::SwitchedTowards(armed.saved, now, armed.width, armed.height)) return 0;
        if (Guard::PutBack(d, armed.saved, now)) {
            std::fprintf(stderr, "display_guard: the player ended in full screen; the display is given back\n");
            return 0;
        }
    }
    std::fprintf(stderr, "display_guard: the display could not be given back\n");
    ReportXErrors();
    return 1;
}

}  // namespace

int main() {
    struct stat st {};
    if (fstat(kPlayerFd, &st) != 0 || !S_ISSOCK(st.st_mode)) {
        std::fprintf(stderr, "display_guard is started by kanarie, not by hand\n");
        return 2;
    }
    // Whatever else the player had open (its own X connection, the sound
    // device) is not the guard's to hold.
    close_range(kPlayerFd + 1, ~0U, 0);
    // The terminal's keys and hangup are the player's to take; the guard
    // ends with the socket.
    signal(SIGHUP, SIG_IGN);
    signal(SIGINT, SIG_IGN);
    signal(SIGQUIT, SIG_IGN);
    signal(SIGPIPE, SIG_IGN);  // its messages go where the player's went
    Display* d = XOpenDisplay(nullptr);
    if (d == nullptr) {
        std::fprintf(stderr, "display_guard: no X display could be opened\n");
        return 1;
    }
    Guard::CountXErrors();
    Armed armed;
    Listen(d, armed);
    const int status = armed.on ? GiveBack(d, armed) : 0;
    XCloseDisplay(d);
    return status;
}
