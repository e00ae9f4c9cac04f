// Preloaded into a program by bench/startup_breakdown.sh: appends a line to
// the file KANARIE_STAMPS names at each landmark of its start-up, up to its
// first frame: the libraries loaded and relocated, SDL_Init, each window
// made, the title decoded, the window's picture made, the first update.
// Each line holds the monotonic clock, the main thread's CPU time and its
// page faults so far (ns ns count name). The landmarks are calls to SDL
// and libjpeg that the program and the bare one both make, through their
// shared libraries: neither is changed to be measured. Calls from other
// threads, and everything after the first update, are not stamped.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

int g_fd = -1;
bool g_done = false;

int64_t Ns(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

bool Stamping() { return g_fd >= 0 && !g_done && syscall(SYS_gettid) == getpid(); }

void Stamp(const char* what) {
    const int64_t now = Ns(CLOCK_MONOTONIC), cpu = Ns(CLOCK_THREAD_CPUTIME_ID);
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    char line[160];
    const int n = std::snprintf(line, sizeof line, "%lld %lld %ld %s\n", static_cast<long long>(now),
                                static_cast<long long>(cpu), usage.ru_minflt + usage.ru_majflt, what);
    if (n > 0 && write(g_fd, line, size_t(n)) < 0) g_fd = -1;
}

template <class F>
F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

__attribute__((constructor)) void Open() {
    const char* path = std::getenv("KANARIE_STAMPS");
    if (path == nullptr || *path == '\0') return;
    g_fd = open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (g_fd >= 0) Stamp("libraries loaded");
}

}  // namespace

struct SDL_Window;
struct SDL_Surface;
struct SDL_Rect;

extern "C" int SDL_Init(uint32_t flags) {
    static auto real = Real<int (*)(uint32_t)>("SDL_Init");
    if (Stamping()) Stamp("SDL_Init begins");
    const int rc = real(flags);
    if (Stamping()) Stamp("SDL_Init done");
    return rc;
}

extern "C" SDL_Window* SDL_CreateWindow(const char* title, int x, int y, int w, int h, uint32_t flags) {
    static auto real = Real<SDL_Window* (*)(const char*, int, int, int, int, uint32_t)>("SDL_CreateWindow");
    SDL_Window* window = real(title, x, y, w, h, flags);
    if (Stamping()) Stamp("a window made");
    return window;
}

extern "C" int jpeg_read_header(void* cinfo, int require) {
    static auto real = Real<int (*)(void*, int)>("jpeg_read_header");
    if (Stamping()) Stamp("decoding begins");
    return real(cinfo, require);
}

extern "C" int jpeg_finish_decompress(void* cinfo) {
    static auto real = Real<int (*)(void*)>("jpeg_finish_decompress");
    const int rc = real(cinfo);
    if (Stamping()) Stamp("decoded");
    return rc;
}

extern "C" SDL_Surface* SDL_GetWindowSurface(SDL_Window* window) {
    static auto real = Real<SDL_Surface* (*)(SDL_Window*)>("SDL_GetWindowSurface");
    static bool made = false;  // the program asks for it again at each update
    SDL_Surface* surface = real(window);
    if (!made && Stamping()) Stamp("window picture made");
    made = true;
    return surface;
}

extern "C" int SDL_UpdateWindowSurface(SDL_Window* window) {
    static auto real = Real<int (*)(SDL_Window*)>("SDL_UpdateWindowSurface");
    const int rc = real(window);
    if (Stamping()) {
        Stamp("first update sent");
        g_done = true;
    }
    return rc;
}

extern "C" int SDL_UpdateWindowSurfaceRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    static auto real = Real<int (*)(SDL_Window*, const SDL_Rect*, int)>("SDL_UpdateWindowSurfaceRects");
    const int rc = real(window, rects, count);
    if (Stamping()) {
        Stamp("first update sent");
        g_done = true;
    }
    return rc;
}
