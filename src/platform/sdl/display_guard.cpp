#include "platform/sdl/display_guard.h"

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/sdl/tick_clock.h"

extern char** environ;

namespace platform::sdl {

namespace {

// By the first switch the program has threads (the music, the text face's
// lookup), and after a fork in a process with threads only async-signal-
// safe calls may run until exec; Xlib is far from that. posix_spawn forks
// and execs with nothing of ours in between, and an executable of its own
// leaves the player's start-up and main() as they are.
constexpr const char* kGuardName = "kanarie_guard";
constexpr int kGuardFd = 3;  // its end of the socket, in the guard
constexpr int kReadyMs = 2000;

int g_socket = -1;
volatile sig_atomic_t g_guard = 0;
bool g_tried = false;  // a guard that cannot start at the first switch will not later

// A process forked without exec (SDL's own message box is one) would keep
// the socket open after the program died, and the guard waiting.
void CloseInChild() {
    if (g_socket >= 0) close(g_socket);
}

void Say(const std::string& why) {
    std::fprintf(stderr,
                 "kanarie: the display has no guard (%s): should the program be killed in full screen, "
                 "the display stays at 640 x 480\n",
                 why.c_str());
}

// The guard's 'r': it has noted the configuration. False when it ended
// instead, or kept quiet for kReadyMs.
bool Ready(int fd) {
    const int64_t due = int64_t(TickCount()) + kReadyMs;
    pollfd p{fd, POLLIN, 0};
    for (;;) {
        const int64_t left = due - int64_t(TickCount());
        if (left <= 0) return false;
        const int n = poll(&p, 1, int(left));
        if (n > 0) break;
        if (n < 0 && errno != EINTR) return false;
    }
    char c = 0;
    ssize_t got;
    do got = recv(fd, &c, 1, 0);
    while (got < 0 && errno == EINTR);
    return got == 1 && c == 'r';
}

pid_t Spawn(const std::string& path, int guardEnd, int& failure) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, guardEnd, kGuardFd);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    // A group of its own: the terminal's Ctrl+C, Ctrl+\ and hangup go to
    // the program's group, and the guard has to outlive that moment.
    posix_spawnattr_setpgroup(&attr, 0);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    pid_t pid = 0;
    failure = posix_spawn(&pid, path.c_str(), &actions, &attr, argv, environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    return failure == 0 ? pid : 0;
}

void Tell(char what) {
    if (g_socket < 0) return;
    ssize_t sent;
    // A guard that is gone is no reason for SIGPIPE to end the program.
    do sent = send(g_socket, &what, 1, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    if (sent != 1) EndDisplayGuard();
}

}  // namespace

void StartDisplayGuard() {
    if (g_tried) return;
    g_tried = true;
    static const bool hooked = pthread_atfork(nullptr, nullptr, CloseInChild) == 0;
    (void)hooked;
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        Say(std::string("no socket: ") + std::strerror(errno));
        return;
    }
    const std::string path = ExecutableDir() + kGuardName;
    int failure = 0;
    const pid_t pid = Spawn(path, ends[1], failure);
    close(ends[1]);
    if (pid == 0) {
        close(ends[0]);
        Say(path + ": " + std::strerror(failure));
        return;
    }
    if (!Ready(ends[0])) {
        close(ends[0]);
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        Say(std::string(kGuardName) + " did not start");
        return;
    }
    g_socket = ends[0];
    g_guard = pid;
}

void GuardModeSet() { Tell('1'); }

void GuardModeGivenBack() { Tell('0'); }

pid_t DisplayGuardProcess() { return g_guard; }

void EndDisplayGuard() {
    if (g_socket >= 0) close(g_socket);
    g_socket = -1;
    g_guard = 0;
}

}  // namespace platform::sdl
