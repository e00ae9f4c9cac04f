#include "shell/common.h"

#include <algorithm>
#include <cstdint>

#include "platform/app.h"
#include "menu/menuform.h"
#include "platform/files.h"
#include "shell/data_folder.h"
#include "shell/form1.h"
#include "shell/reading.h"
#include "shell/replay.h"
#include "settings/place.h"
#include "text/backlog.h"
#include "text/select.h"

namespace Common {

bool ClickPending = false;
bool AbortRequested = false;
std::string AppDir;

void StartUp() {
    ClickPending = false;
    AbortRequested = false;
    AppDir = DataFolder::Find(platform::ExecutableDir());
    Reading::StartUp();
}

void ShutDown() {
    Reading::ShutDown();
    AppDir.clear();
}

std::string DataPath(const std::string& relative) { return platform::JoinPath(AppDir, relative); }

uint32_t TickNow() { return platform::Sys().Ticks(); }

Pace CurrentPace() {
    if (Replay::Active()) return Pace::Replay;
    return Reading::Skipping() ? Pace::Skip : Pace::Reading;
}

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
    // repaints stay queued until it is over. Skipping does not wait.
    const Pace pace = CurrentPace();
    if (pace == Pace::Replay) return !MustStop();
    uint32_t start = TickNow();
    if (pace == Pace::Skip) ms = 0;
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
        const Pace pace = CurrentPace();
        if (pace == Pace::Replay) return true;
        if (pace == Pace::Skip) {
            // Every frame is shown, none waited for; Ctrl let go is seen at once.
            PumpMessages();
            return !MustStop();
        }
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
    const int wait = Place::Reach();
    if (Replay::PassClickWait(wait)) {
        // As a click at once: what a wait leaves on the window stays.
        Reading::TakeAutoPause();
        if (Reading::AutoOn && Form1 != nullptr) Reading::DrawAutoSign(Form1->Canvas());
        return true;
    }
    Place::Note(wait);
    ClickPending = true;
    if (MenuForm != nullptr) MenuForm->RefreshItems();  // セーブ, should a drop-down be open
    // Auto's pause counts from the wait's start, and anew after anything
    // that held the story (the look-back view, a hidden text window, the menu).
    const int32_t pause = Reading::TakeAutoPause();
    uint32_t start = TickNow();
    if (Reading::AutoOn && Form1 != nullptr) Reading::DrawAutoSign(Form1->Canvas());
    for (;;) {
        PumpMessages();
        if (QuitRequested() || AbortRequested) {
            ClickPending = false;
            AbortRequested = false;
            return false;
        }
        if (!ClickPending) return true;
        // The page is drawn; skipping and auto go on where a click would.
        if (Select::ChoiceActive) Reading::StopSkipping();  // a choice is the reader's
        const bool held = Backlog::Viewing() || !Main::MessageVisible || Reading::MenuOpen || Select::ChoiceActive;
        if (!held && CurrentPace() == Pace::Skip) {
            ClickPending = false;
            return true;
        }
        if (held || !Reading::AutoOn) {
            platform::Sys().WaitEvent(-1);
            if (held) start = TickNow();
            continue;
        }
        if (Since(start) >= pause) {
            ClickPending = false;
            return true;
        }
        platform::Sys().WaitEvent(Left(start, pause));
    }
}

void PumpMessages() {
    platform::App::ProcessMessages();
    platform::Sys().Present();
}

bool QuitRequested() { return platform::App::QuitRequested(); }

}  // namespace Common
