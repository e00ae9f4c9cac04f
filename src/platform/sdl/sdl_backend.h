#pragma once
// The real program's backend: X11 windows, events and dialogs through SDL2.
#include <memory>

#include "platform/backend.h"

namespace platform {

// Opens the display. Throws platform::Error, saying why in plain words,
// when there is none to open (no desktop session).
std::unique_ptr<Backend> CreateSdlBackend();

}  // namespace platform
