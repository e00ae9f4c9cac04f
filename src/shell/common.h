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
// Each answers true to go on and false when the story must stop.
bool WaitMs(int32_t ms);
bool WaitUntil(uint32_t start, int32_t ms);
bool WaitClick();

void PumpMessages();
bool QuitRequested();

}  // namespace Common
