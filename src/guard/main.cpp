// kanarie_guard: started by the player before it first switches the
// display (platform/sdl/display_guard.h), with its end of a socket as file
// descriptor 3. It notes the screen's configuration and answers 'r'; then
// it reads what the player tells it: '1' when the player's mode is on ('1'
// notes the configuration that mode shows), '0' when the display has been
// given back. At the socket's end, whatever ended the player, a display
// that still shows the player's mode gets the noted configuration back.
// Then the guard exits: it never outlives the player's run.
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "guard/screen_config.h"

namespace {

constexpr int kPlayerFd = 3;

// What the player said last, read until the socket ends; false on '0'.
bool ReadUntilTheEnd(Display* d, Guard::ScreenConfig& set) {
    bool on = false;
    for (;;) {
        char said[64];
        const ssize_t n = read(kPlayerFd, said, sizeof said);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return on;
        for (ssize_t i = 0; i < n; ++i) {
            if (said[i] == '0') on = false;
            if (said[i] == '1') on = Guard::ReadScreenConfig(d, set);
        }
    }
}

}  // namespace

int main() {
    struct stat st {};
    if (fstat(kPlayerFd, &st) != 0 || !S_ISSOCK(st.st_mode)) {
        std::fprintf(stderr, "kanarie_guard is started by kanarie, not by hand\n");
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
        std::fprintf(stderr, "kanarie_guard: no X display could be opened\n");
        return 1;
    }
    Guard::ScreenConfig saved, set;
    if (!Guard::ReadScreenConfig(d, saved)) {
        std::fprintf(stderr, "kanarie_guard: the X server has no RandR 1.2 configuration to read\n");
        XCloseDisplay(d);
        return 1;
    }
    if (send(kPlayerFd, "r", 1, MSG_NOSIGNAL) != 1) {
        XCloseDisplay(d);
        return 0;
    }
    int status = 0;
    Guard::ScreenConfig now;
    if (ReadUntilTheEnd(d, set) && Guard::ReadScreenConfig(d, now) && Guard::SameModes(now, set) &&
        !Guard::SameModes(now, saved)) {
        if (Guard::PutBack(d, saved, now)) {
            std::fprintf(stderr, "kanarie_guard: the player ended in full screen; the display is given back\n");
        } else {
            std::fprintf(stderr, "kanarie_guard: the display could not be given back\n");
            status = 1;
        }
    }
    XCloseDisplay(d);
    return status;
}
