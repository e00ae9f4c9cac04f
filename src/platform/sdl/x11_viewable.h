#pragma once
// Drawing into a window the X server does not show yet is lost.
#include <SDL.h>

namespace platform::sdl {

// Waits, at most `ms`, until an X11 window that has just been shown can be
// drawn on. SDL's show returns once the window itself is mapped, but a
// window manager maps the frame around it a moment later, and until then
// whatever is drawn goes nowhere: the title would then reach the screen
// only when the repaint that its exposure asks for is dispatched, after
// the music has been set up. The server's first exposure of the window
// says that it shows; the exposure stays queued for SDL. Returns at once
// where the window is not an X11 one.
void WaitUntilViewable(SDL_Window* window, int ms);

}  // namespace platform::sdl
