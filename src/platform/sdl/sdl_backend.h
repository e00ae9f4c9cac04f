#pragma once
// The real program's backend: X11 windows, events and dialogs through SDL2.
#include <memory>

#include "platform/backend.h"

namespace platform {

// Opens the X11 display (SDL's dummy driver where SDL_VIDEODRIVER asks for
// it). Throws platform::Error, saying why in plain words, when there is none
// to open or SDL_VIDEODRIVER asks for a driver that cannot show the windows.
std::unique_ptr<Backend> CreateSdlBackend();

}  // namespace platform
