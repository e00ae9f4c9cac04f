/*
 * Compares two RandR snapshots CRTC by CRTC, matched by id rather than by place in the list, and
 * answers no at the first change a switch to the given size could not have made.
 */
#include "guard/screen_config.h"

namespace Guard {

const Crtc* FindCrtc(const ScreenConfig& c, RRCrtc id) {
    for (const Crtc& crtc : c.crtcs)
        if (crtc.id == id) return &crtc;
    return nullptr;
}

bool SwitchedTowards(const ScreenConfig& saved, const ScreenConfig& now, int width, int height) {
    bool differs = false;
    if (now.width != saved.width || now.height != saved.height) {
        if (now.width != width || now.height != height) return false;
        differs = true;
    }
    for (const Crtc& crtc : saved.crtcs)
        if (FindCrtc(now, crtc.id) == nullptr) return false;
    for (const Crtc& crtc : now.crtcs) {
        const Crtc* was = FindCrtc(saved, crtc.id);
        // A CRTC absent from `saved` counts as having been off, so one that appears but is off is
        // no change.
        if (crtc.mode == (was != nullptr ? was->mode : None)) continue;
        if (crtc.mode != None && (crtc.width != unsigned(width) || crtc.height != unsigned(height))) return false;
        differs = true;
    }
    return differs;
}

}  // namespace Guard
