#include "shell/common.h"

#include <algorithm>
#include <cstdint>

#include "platform/app.h"
#include "platform/files.h"

namespace Common {

bool ClickPending = false;
bool AbortRequested = false;
std::string AppDir;

void StartUp() {
    ClickPending = false;
    AbortRequested = false;
    AppDir = platform::ExecutableDir();
}

void ShutDown() { AppDir.clear(); }

std::string DataPath(const std::string& relative) { return platform::JoinPath(AppDir, relative); }

uint32_t TickNow() { return platform::Sys().Ticks(); }

namespace {
// Elapsed time across the wrap of the 32-bit tick.
int32_t Since(uint32_t start) { return int32_t(TickNow() - start); }

// What is left of a period, worked out wide: a period near either end of
// the 32-bit range minus the elapsed time would overflow 32 bits. Clamped
// to what one block of the backend can take; the caller tests again.
int32_t Left(uint32_t start, int32_t ms) {
    const int64_t left = int64_t(ms) - int64_t(Since(start));
    return int32_t(std::min<int64_t>(left, INT32_MAX));
}

// The test every wait makes after its pump: a stop is consumed here.
bool MustStop() {
    if (QuitRequested() || AbortRequested) {
        AbortRequested = false;
        return true;
    }
    return false;
}
}  // namespace

bool WaitMs(int32_t ms) {
    // The whole period passes before anything is handled: input and
    // repaints stay queued until it is over.
    uint32_t start = TickNow();
    while (Since(start) < ms) platform::Sys().Sleep(uint32_t(Left(start, ms)));
    PumpMessages();
    return !MustStop();
}

bool WaitUntil(uint32_t start, int32_t ms) {
    // The time is tested before anything is handled, so a period already
    // over returns at once, whatever the flags say. What the caller drew
    // is shown first all the same: a frame that took its whole period (or
    // more) must reach the screen before the next one is drawn over it.
    for (;;) {
        if (Since(start) >= ms) {
            platform::Sys().Present();
            return true;
        }
        PumpMessages();
        if (MustStop()) return false;
        if (Since(start) < ms) platform::Sys().WaitEvent(Left(start, ms));
    }
}

bool WaitClick() {
    ClickPending = true;
    for (;;) {
        PumpMessages();
        if (QuitRequested() || AbortRequested) {
            ClickPending = false;
            AbortRequested = false;
            return false;
        }
        if (!ClickPending) return true;
        platform::Sys().WaitEvent(-1);
    }
}

void PumpMessages() {
    platform::App::ProcessMessages();
    platform::Sys().Present();
}

bool QuitRequested() { return platform::App::QuitRequested(); }

}  // namespace Common
