#include "platform/sdl/tick_clock.h"

#include <cerrno>
#include <ctime>

namespace platform::sdl {

namespace {

constexpr int64_t kNsPerMs = 1000000;

int64_t NowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

int64_t Origin() {
    static const int64_t origin = NowNs();
    return origin;
}

}  // namespace

uint64_t TickCount() {
    const int64_t origin = Origin();
    return uint64_t((NowNs() - origin) / kNsPerMs);
}

void SleepUntilTick(uint64_t tick) {
    const int64_t at = Origin() + int64_t(tick) * kNsPerMs;
    timespec due{};
    due.tv_sec = time_t(at / 1000000000);
    due.tv_nsec = long(at % 1000000000);
    // An absolute sleep: a signal that cuts it short does not move the end.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {
    }
}

}  // namespace platform::sdl
