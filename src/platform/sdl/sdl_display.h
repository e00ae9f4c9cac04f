#pragma once
// The display modes as SDL reports them, and the switch between them.
#include <SDL.h>

#include "platform/backend.h"

namespace platform::sdl {

// The desktop's mode; throws platform::Error when SDL cannot tell.
DisplayMode DesktopMode();
// The index-th mode SDL lists for the first display; false past the last.
bool ListedMode(int index, DisplayMode& mode);
// Switches through `host`, the window that goes full screen: X11 changes
// the mode only for a full-screen window. The desktop's own mode takes the
// window out of full screen again. True when the display shows the mode.
// On X11 each switch away from the desktop's mode arms the display's guard
// first (display_guard.h), starting it the first time.
bool SwitchDisplayMode(SDL_Window* host, const DisplayMode& mode);
// Takes `host` out of full screen: SDL puts back the mode the display had
// when SDL started. True when SDL could.
bool LeaveFullScreen(SDL_Window* host);

}  // namespace platform::sdl
