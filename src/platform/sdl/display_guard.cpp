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
// leaves the player's start-up and main() as they are. Its name holds
// nothing of the player's, so that `pkill kanarie` spares it.
constexpr const char* kGuardName = "display_guard";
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

// The guard's answer: 'r' once it has noted the configuration, 'n' when it
// could not; 0 when it ended instead, or kept quiet for kReadyMs.
char Answer(int fd) {
    const int64_t due = int64_t(TickCount()) + kReadyMs;
    pollfd p{fd, POLLIN, 0};
    for (;;) {
        const int64_t left = due - int64_t(TickCount());
        if (left <= 0) return 0;
        const int n = poll(&p, 1, int(left));
        if (n > 0) break;
        if (n < 0 && errno != EINTR) return 0;
    }
    char c = 0;
    ssize_t got;
    do got = recv(fd, &c, 1, 0);
    while (got < 0 && errno == EINTR);
    return got == 1 ? c : 0;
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

// True once the guard runs, its end of the socket in g_socket.
bool StartGuard() {
    if (g_tried) return g_socket >= 0;
    g_tried = true;
    static const bool hooked = pthread_atfork(nullptr, nullptr, CloseInChild) == 0;
    (void)hooked;
    // Packets: each of the program's messages arrives whole, as one.
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0) {
        Say(std::string("no socket: ") + std::strerror(errno));
        return false;
    }
    const std::string path = ExecutableDir() + kGuardName;
    int failure = 0;
    const pid_t pid = Spawn(path, ends[1], failure);
    close(ends[1]);
    if (pid == 0) {
        close(ends[0]);
        Say(path + ": " + std::strerror(failure));
        return false;
    }
    g_socket = ends[0];
    g_guard = pid;
    return true;
}

bool Tell(const char* what) {
    if (g_socket < 0) return false;
    ssize_t sent;
    // A guard that is gone is no reason for SIGPIPE to end the program.
    do sent = send(g_socket, what, std::strlen(what), MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    return sent >= 0;
}

// A guard that cannot keep the display is of no use for the rest of the run.
void GiveUp(const char* why) {
    const pid_t pid = g_guard;
    EndDisplayGuard();
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    Say(why);
}

}  // namespace

void ArmDisplayGuard(int width, int height) {
    const bool started = !g_tried;
    if (!StartGuard()) return;
    char said[32];
    std::snprintf(said, sizeof said, "a %d %d", width, height);
    if (!Tell(said)) {
        GiveUp("display_guard ended");
        return;
    }
    switch (Answer(g_socket)) {
        case 'r': return;
        case 'n': GiveUp("display_guard could not read the screen's configuration"); return;
        default: GiveUp(started ? "display_guard did not start" : "display_guard did not answer");
    }
}

void GuardModeGivenBack() {
    if (!Tell("0")) EndDisplayGuard();
}

pid_t DisplayGuardProcess() { return g_guard; }

void EndDisplayGuard() {
    if (g_socket >= 0) close(g_socket);
    g_socket = -1;
    g_guard = 0;
}

}  // namespace platform::sdl
