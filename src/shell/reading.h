#pragma once
// The reader's conveniences beside the clicks: skipping (the story runs as
// fast as it can show itself while Ctrl is held, or from Tab to Tab) and
// auto (each click wait ends by itself after a pause that grows with the
// text shown since the one before). Neither changes anything while off.
#include <cstdint>

#include "platform/surface.h"

namespace Reading {

extern bool CtrlHeld;  // Ctrl is down, pressed since skipping last stopped
extern bool SkipOn;    // Tab switched skipping on
extern bool AutoOn;    // A switched auto on
extern bool MenuOpen;  // a drop-down is open: neither goes on meanwhile

// The auto pause: a moment to look, and a time per character read. Quick
// readers of Japanese take in some eight characters a second.
constexpr int32_t AutoBaseMs = 1200;
constexpr int32_t AutoPerCharMs = 120;

void StartUp();
void ShutDown();

bool Skipping();
// At anything that needs the reader (a box, a choice, the menu, the end of
// the story): skipping stops, and Ctrl must be pressed anew to go on.
void StopSkipping();
// Characters (Shift-JIS pairs) typed since the last click wait.
void Typed(int pairs);
// The pause auto makes at a click wait, for the text typed since the last
// one; the count starts again.
int32_t TakeAutoPause();
int32_t AutoPauseFor(int pairs);

// Auto's sign in the game window's bottom right corner, below the last
// line of text: drawn over the window only, in neither the scene nor the
// text surfaces; taking it away draws what lies under it again.
extern const platform::Rect AutoSignArea;
void DrawAutoSign(platform::Surface& window);
void EraseAutoSign(platform::Surface& window);

}  // namespace Reading
