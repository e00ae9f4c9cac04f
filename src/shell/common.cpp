#include "shell/common.h"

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
    for (int32_t left = ms - Since(start); left > 0; left = ms - Since(start))
        platform::Sys().Sleep(uint32_t(left));
    PumpMessages();
    return !MustStop();
}

bool WaitUntil(uint32_t start, int32_t ms) {
    // The time is tested before anything is handled, so a period already
    // over returns at once, whatever the flags say.
    for (;;) {
        int32_t left = ms - Since(start);
        if (left <= 0) return true;
        PumpMessages();
        if (MustStop()) return false;
        left = ms - Since(start);
        if (left > 0) platform::Sys().WaitEvent(left);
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
