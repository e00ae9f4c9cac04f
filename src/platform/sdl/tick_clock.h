#pragma once
// The program's millisecond clock on the SDL backend, and sleeps that end
// where a tick begins.
//
// The game's timed waits count whole ticks: a wait of 50 ms from tick T is
// over when the clock reads T + 50. SDL waits whole milliseconds from the
// moment it is asked, and that moment lies somewhere inside a tick; a wait
// asked for after a frame had been drawn therefore ended up to a
// millisecond past the tick it was due at, and the steps of a fade that
// each drew for most of a millisecond fell behind their schedule by about
// that much a step. This clock knows where each of its ticks begins.
#include <cstdint>
#include <ctime>

namespace platform::sdl {

// Milliseconds since the clock's first reading.
uint64_t TickCount();

// Blocks until TickCount() reaches `tick`; returns at once if it has.
void SleepUntilTick(uint64_t tick);

// The arithmetic of both, on a clock whose first reading was `originNs`
// nanoseconds of CLOCK_MONOTONIC: the tick the clock reads at `nowNs`, and
// the moment tick `tick` begins, as the absolute time a sleep ends at.
uint64_t TickAt(int64_t originNs, int64_t nowNs);
timespec TickBegins(int64_t originNs, uint64_t tick);

}  // namespace platform::sdl
