// The SDL backend's millisecond clock, by its arithmetic alone: where each
// tick begins on the monotonic clock, which a timed wait sleeps to, and
// the tick read at any moment. A sleep that ended a tick late (or early)
// would put every fade and wipe step off its 50 ms schedule.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/sdl/tick_clock.h"

namespace {

using platform::sdl::TickAt;
using platform::sdl::TickBegins;

constexpr int64_t kSecond = 1000000000;

struct TickCase {
    const char* name;
    int64_t originNs;  // the clock's first reading
    uint64_t tick;
    int64_t beginsNs;  // on the monotonic clock
};

void PrintTo(const TickCase& c, std::ostream* os) { *os << c.name; }

const TickCase kTicks[] = {
    {"TheFirstTickIsTheOrigin", 3 * kSecond + 250, 0, 3 * kSecond + 250},
    {"OneTickIsOneMillisecond", 3 * kSecond + 250, 1, 3 * kSecond + 1000250},
    {"AFadeStep", 1234 * kSecond + 567890123, 50, 1234 * kSecond + 617890123},
    {"IntoTheNextSecond", 7 * kSecond + 999500000, 1, 8 * kSecond + 500000},
    {"AWholeSecond", 7 * kSecond + 999500000, 1000, 8 * kSecond + 999500000},
    {"PastThe32BitTick", 10 * kSecond, uint64_t(1) << 32, 10 * kSecond + (int64_t(1) << 32) * 1000000},
};

class TickClock : public ::testing::TestWithParam<TickCase> {};

TEST_P(TickClock, ASleepEndsWhereItsTickBegins) {
    const TickCase& c = GetParam();
    const timespec due = TickBegins(c.originNs, c.tick);
    EXPECT_EQ(int64_t(due.tv_sec), c.beginsNs / kSecond);
    EXPECT_EQ(int64_t(due.tv_nsec), c.beginsNs % kSecond);

    // The clock reads the tick from its first nanosecond to its last.
    EXPECT_EQ(TickAt(c.originNs, c.beginsNs), c.tick);
    EXPECT_EQ(TickAt(c.originNs, c.beginsNs + 999999), c.tick);
    if (c.tick > 0) {
        EXPECT_EQ(TickAt(c.originNs, c.beginsNs - 1), c.tick - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, TickClock, ::testing::ValuesIn(kTicks),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
