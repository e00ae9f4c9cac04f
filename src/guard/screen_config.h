#pragma once
// The screen's RandR configuration as far as a mode switch touches it: the
// root's size and each CRTC's mode, place, rotation and outputs.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <vector>

namespace Guard {

struct Crtc {
    RRCrtc id = 0;
    RRMode mode = 0;
    int x = 0, y = 0;
    Rotation rotation = RR_Rotate_0;
    std::vector<RROutput> outputs;
};

struct ScreenConfig {
    int width = 0, height = 0;      // the root's size
    int mmWidth = 0, mmHeight = 0;  // what the screen says it measures
    std::vector<Crtc> crtcs;
};

// False when the server has no RandR 1.2 or the configuration cannot be read.
bool ReadScreenConfig(Display* d, ScreenConfig& out);
// Whether the two show the same: the root's size and every CRTC's mode.
bool SameModes(const ScreenConfig& a, const ScreenConfig& b);
// Puts `saved` back on the CRTCs whose mode differs from it, the way SDL
// switches (SDL_x11modes.c): under a server grab, each such CRTC off, the
// root resized, the CRTC on again with its old mode. False on an X error.
bool PutBack(Display* d, const ScreenConfig& saved, const ScreenConfig& now);

}  // namespace Guard
