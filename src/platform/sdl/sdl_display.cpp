#include "platform/sdl/sdl_display.h"

#include <cstring>

#include "platform/error.h"
#include "platform/sdl/display_guard.h"

namespace platform::sdl {

namespace {

// 16 and 24 bits keep their own pixel forms; every other format is shown
// from true-colour surfaces.
int DepthOf(Uint32 format) {
    int bits = SDL_BYTESPERPIXEL(format) * 8;
    return bits == 16 || bits == 24 ? bits : 32;
}

DisplayMode ToMode(const SDL_DisplayMode& m) {
    return {m.w, m.h, DepthOf(m.format), m.refresh_rate};
}

// What the game compares modes by: size and depth; the refresh rate rides along.
bool SameShape(const DisplayMode& a, const DisplayMode& b) {
    return a.width == b.width && a.height == b.height && a.depth == b.depth;
}

// The listed mode the request came from, matching its refresh rate too
// when one with that rate is listed.
bool FindListed(const DisplayMode& wanted, SDL_DisplayMode& found) {
    bool any = false;
    for (int i = 0, n = SDL_GetNumDisplayModes(0); i < n; ++i) {
        SDL_DisplayMode m;
        if (SDL_GetDisplayMode(0, i, &m) != 0 || !SameShape(ToMode(m), wanted)) continue;
        if (!any || m.refresh_rate == wanted.refresh) found = m;
        if (m.refresh_rate == wanted.refresh) return true;
        any = true;
    }
    return any;
}

// On X11 nobody else gives the mode back when the program is killed or
// crashes; a Wayland compositor does.
bool NeedsGuard() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

}  // namespace

DisplayMode DesktopMode() {
    SDL_DisplayMode m;
    if (SDL_GetDesktopDisplayMode(0, &m) != 0)
        throw Error(std::string("The display mode is unknown: ") + SDL_GetError());
    return ToMode(m);
}

bool ListedMode(int index, DisplayMode& mode) {
    SDL_DisplayMode m;
    if (index < 0 || index >= SDL_GetNumDisplayModes(0) || SDL_GetDisplayMode(0, index, &m) != 0)
        return false;
    mode = ToMode(m);
    return true;
}

bool SwitchDisplayMode(SDL_Window* host, const DisplayMode& mode) {
    if (host == nullptr) return false;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return false;
    if (SameShape(ToMode(desktop), mode)) return LeaveFullScreen(host);

    SDL_DisplayMode target;
    if (!FindListed(mode, target)) return false;
    // Armed before the switch: a program killed inside it leaves the display
    // switched, or part of the way, as surely as one killed after it. From
    // the desktop only: once in full screen the display shows the program's
    // mode, which is not the one to give back.
    if (NeedsGuard() && (SDL_GetWindowFlags(host) & SDL_WINDOW_FULLSCREEN) == 0)
        ArmDisplayGuard(target.w, target.h);
    if (SDL_SetWindowDisplayMode(host, &target) != 0 ||
        SDL_SetWindowFullscreen(host, SDL_WINDOW_FULLSCREEN) != 0)
        return false;
    // SDL falls back to the closest mode it can set; only the asked one counts.
    SDL_DisplayMode now;
    if (SDL_GetCurrentDisplayMode(0, &now) != 0 || now.w != mode.width || now.h != mode.height) {
        LeaveFullScreen(host);
        return false;
    }
    return true;
}

bool LeaveFullScreen(SDL_Window* host) {
    if (host == nullptr || SDL_SetWindowFullscreen(host, 0) != 0) return false;
    GuardModeGivenBack();
    return true;
}

}  // namespace platform::sdl
