#pragma once
// A window that shows nothing but one colour, painted by the X server.
#include <SDL.h>

#include "platform/color.h"

namespace platform::sdl {

// Gives an X11 window `colour` as its background, which the X server
// paints on every exposure, and paints it now. False where the window is
// not an X11 one or the colour cannot be had; the caller then draws the
// window itself.
bool PaintWithX11Background(SDL_Window* window, Color colour);

// Maps a window without waiting for the window manager to put it on
// screen (SDL's show waits for that, a round trip through the window
// manager, which the caller may rather spend preparing what it shows).
// SDL learns that it is shown from the notification, as for any window.
// False where the window is not an X11 one or no window manager runs; the
// caller then shows it through SDL.
bool ShowWithoutWaiting(SDL_Window* window);

}  // namespace platform::sdl
