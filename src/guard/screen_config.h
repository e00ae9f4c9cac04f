#pragma once
// The screen's RandR configuration as far as a mode switch touches it: the
// root's size and each CRTC's mode, place, size, rotation and outputs; and
// what tells a switch's doing from anyone else's. Data only: the server is
// read and set through guard/randr.h.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <vector>

namespace Guard {

struct Crtc {
    RRCrtc id = 0;
    RRMode mode = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0;  // what it covers of the root; 0 when off
    Rotation rotation = RR_Rotate_0;
    std::vector<RROutput> outputs;
};

struct ScreenConfig {
    int width = 0, height = 0;      // the root's size
    int mmWidth = 0, mmHeight = 0;  // what the screen says it measures
    std::vector<Crtc> crtcs;
};

// The CRTC `id` of `c`, or nullptr.
const Crtc* FindCrtc(const ScreenConfig& c, RRCrtc id);

// Whether `now` differs from `saved`, and only as a switch to width x
// height makes it at any step of the way (SDL's: each CRTC off, the root
// resized, the CRTC on with the new mode): each CRTC it changed is off or
// covers width x height, and the root has either size. A display someone
// else has changed since is not the guard's to put back.
bool SwitchedTowards(const ScreenConfig& saved, const ScreenConfig& now, int width, int height);

}  // namespace Guard
