#include "platform/sdl/quit_watch.h"

#include <SDL.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "platform/sdl/display_guard.h"

namespace platform::sdl {

namespace {

volatile sig_atomic_t g_watching = 0;
volatile sig_atomic_t g_quit = 0;
pid_t g_thread = 0;  // the one showing the box
struct sigaction g_sdlTerm, g_sdlInt;

// Kills the children of the box's thread, as /proc lists them. Called from
// a signal handler: open, read, close and kill only.
void EndBoxProcesses() {
    char path[64] = "/proc/self/task/";
    size_t n = sizeof "/proc/self/task/" - 1;
    char digits[16];
    int count = 0;
    for (pid_t t = g_thread; t > 0 && count < 16; t /= 10) digits[count++] = char('0' + t % 10);
    while (count > 0) path[n++] = digits[--count];
    for (const char* c = "/children"; *c != '\0'; ++c) path[n++] = *c;
    path[n] = '\0';

    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    char list[512];
    const ssize_t got = read(fd, list, sizeof list);
    close(fd);
    pid_t pid = 0;
    for (ssize_t i = 0; i <= got; ++i) {
        if (i < got && list[i] >= '0' && list[i] <= '9') {
            pid = pid * 10 + (list[i] - '0');
        } else {
            // SDL's child takes SIGTERM as SDL does, as a flag: only KILL
            // ends it. Its X connection closes, and the box with it.
            // The display's guard is this thread's child too, but no box's.
            if (pid > 0 && pid != DisplayGuardProcess()) kill(pid, SIGKILL);
            pid = 0;
        }
    }
}

// open, read and kill set errno; the interrupted code may be about to read it.
void OnQuitSignal(int) {
    const int saved = errno;
    g_quit = 1;
    EndBoxProcesses();
    errno = saved;
}

void AfterFork() {
    if (g_watching != 0 && g_quit != 0) EndBoxProcesses();
}

}  // namespace

QuitWatch::QuitWatch() {
    static const bool hooked = pthread_atfork(nullptr, AfterFork, nullptr) == 0;
    (void)hooked;
    g_thread = gettid();
    g_quit = 0;
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &g_sdlTerm);
    sigaction(SIGINT, &action, &g_sdlInt);
    g_watching = 1;
    SDL_PumpEvents();
    if (SDL_HasEvent(SDL_QUIT)) {
        SDL_FlushEvent(SDL_QUIT);
        g_quit = 1;
    }
}

QuitWatch::~QuitWatch() {
    g_watching = 0;
    sigaction(SIGTERM, &g_sdlTerm, nullptr);
    sigaction(SIGINT, &g_sdlInt, nullptr);
}

bool QuitWatch::Quit() const { return g_quit != 0; }

}  // namespace platform::sdl
