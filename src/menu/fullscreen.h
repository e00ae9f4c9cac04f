#pragma once
// Full screen: the display modes found at start-up, the switch to 640 x 480
// at the start-up depth and back (TMenuForm::FullScreenClick), and the
// display given back when the program ends in full screen.
#include "platform/backend.h"

namespace SysMenu {

// The display's mode at start-up, and 640 x 480 at the start-up depth;
// all zero until the scan finds them.
extern platform::DisplayMode SavedDisplayMode;
extern platform::DisplayMode FullScreenMode;
extern bool NoFullScreenMode;  // no 640 x 480 mode at the start-up depth
// Where the game window stood when full screen was last switched on.
extern int SavedLeft, SavedTop;

// Puts the start-up mode back. Where that mode cannot be set, the game
// leaves full screen all the same, and the display gets the mode it had
// before the switch: the window, put back where it stood, must not hang
// half off a 640 x 480 screen.
void GiveDisplayBack();

// Looks through every mode the display offers for the start-up mode and
// for 640 x 480 at the start-up depth; where several match, the last one
// listed wins.
void ScanDisplayModes();

// A program that ends at 640 x 480 by its own close (the menu, the
// window's close, the quit request a signal becomes) gives the reader's
// display back first. The endings that never get here are the display
// guard's (platform/sdl/display_guard.h).
void GiveDisplayBackAtExit();

}  // namespace SysMenu
