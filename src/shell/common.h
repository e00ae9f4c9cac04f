#pragma once
// The stop protocol and the waits. A story runs as one long call on the
// user-interface thread; these waits are the only places where it lets
// window events be handled, and each tells the story whether to go on.
#include <cstdint>
#include <string>

namespace Common {

extern bool ClickPending;    // true while WaitClick waits for the reader's click
extern bool AbortRequested;  // the running story must stop at its next wait
extern std::string AppDir;   // the data folder (shell/data_folder.h), with a trailing separator

void StartUp();
void ShutDown();

// The full path of a data file named relative to AppDir with backslashes.
std::string DataPath(const std::string& relative);

uint32_t TickNow();

// How the waits pass, read in this one place: at the reader's pace; as fast
// as the story can show itself (skip: every frame shown, no pause waited
// for, texts typed whole); or replaying to a place (every wait over at
// once, nothing handled or shown, texts typed piece by piece as read).
enum class Pace { Reading, Skip, Replay };
Pace CurrentPace();

// Each answers true to go on and false when the story must stop.
bool WaitMs(int32_t ms);
bool WaitUntil(uint32_t start, int32_t ms);
bool WaitClick();

void PumpMessages();
bool QuitRequested();

}  // namespace Common
