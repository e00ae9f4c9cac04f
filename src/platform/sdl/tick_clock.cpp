/*
 * Counts milliseconds of CLOCK_MONOTONIC from an origin that the first reading or sleep fixes and
 * both then share.
 */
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

// Rounds down: 1,999,999 ns after the origin is still tick 1.
uint64_t TickAt(int64_t originNs, int64_t nowNs) { return uint64_t((nowNs - originNs) / kNsPerMs); }

timespec TickBegins(int64_t originNs, uint64_t tick) {
    const int64_t at = originNs + int64_t(tick) * kNsPerMs;
    timespec due{};
    due.tv_sec = time_t(at / 1000000000);
    due.tv_nsec = long(at % 1000000000);
    return due;
}

uint64_t TickCount() {
    // Fetched in its own statement so that on the first call the origin is never later than the
    // time read after it; a negative difference could wrap to a huge tick.
    const int64_t origin = Origin();
    return TickAt(origin, NowNs());
}

void SleepUntilTick(uint64_t tick) {
    const timespec due = TickBegins(Origin(), tick);
    // An absolute sleep: a signal that cuts it short does not move the end.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {
    }
}

}  // namespace platform::sdl
