#pragma once
// The screen's configuration read from the X server and put back, through
// RandR 1.2.
#include <string>

#include "guard/screen_config.h"

namespace Guard {

// From here on an X error no longer ends the guard: it is counted, and the
// request that met it fails (a monitor plugged in or out between two
// requests makes a CRTC the guard has just read vanish or change).
void CountXErrors();
// The errors counted so far, and the last one's text ("" before the first).
int XErrorCount();
std::string LastXError();

// False when the server has no RandR 1.2 or the configuration cannot be
// read, twice more after one that changed while it was read.
bool ReadScreenConfig(Display* d, ScreenConfig& out);
// Puts `saved` back on the CRTCs whose mode differs from it, the way SDL
// switches (SDL_x11modes.c): under a server grab, each such CRTC off, the
// root resized, the CRTC on again with its old mode. False when the server
// refused a step.
bool PutBack(Display* d, const ScreenConfig& saved, const ScreenConfig& now);

}  // namespace Guard
