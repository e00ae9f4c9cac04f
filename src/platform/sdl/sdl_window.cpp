#include "platform/sdl/sdl_window.h"

#include <cstdio>

#include "platform/error.h"
#include "platform/sdl/x11_background.h"
#include "platform/sdl/x11_title.h"

namespace platform::sdl {

namespace {

// The SDL format that reads our pixel bytes as they lie.
Uint32 FormatOf(int depth) {
    switch (depth) {
        case 16: return SDL_PIXELFORMAT_RGB555;  // 5-5-5 little-endian words
        case 24: return SDL_PIXELFORMAT_BGR24;   // bytes B, G, R
        default: return SDL_PIXELFORMAT_RGB888; // bytes B, G, R, unused
    }
}

}  // namespace

SdlWindow::SdlWindow(const WindowDesc& desc) : topMost_(desc.topMost && !desc.popup), visible_(desc.visible) {
    Uint32 flags = desc.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    if (desc.borderless) flags |= SDL_WINDOW_BORDERLESS;
    // A menu is left alone by the window manager (on X11 SDL makes it an
    // override-redirect window): mapped and raised, it lies over every
    // window, the always-on-top game window included, whatever the window
    // manager last raised or focused.
    if (desc.popup)
        flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
    else if (desc.topMost)
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    window_ = SDL_CreateWindow(desc.title.c_str(), desc.left, desc.top, desc.width, desc.height,
                               flags);
    if (window_ == nullptr)
        throw Error("Can't create the window \"" + desc.title + "\": " + SDL_GetError());
    SetLegacyTitle(window_, desc.title);
    // The canvas's brush keeps the window's colour, as a form's canvas does.
    canvas_.brush.SetColor(desc.background);
    solid_ = desc.solid && PaintWithX11Background(window_, desc.background);
    if (solid_) return;
    // The canvas starts in the window's colour.
    canvas_.SetSize(desc.width, desc.height);
    canvas_.FillRect({0, 0, desc.width, desc.height});
}

SdlWindow::~SdlWindow() { SDL_DestroyWindow(window_); }

void SdlWindow::Show(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    if (visible) {
        SDL_ShowWindow(window_);
        exposed_ = true;
    } else {
        SDL_HideWindow(window_);
    }
}

void SdlWindow::Resize(int width, int height) {
    if (!solid_) canvas_.SetSize(width, height);
    SDL_SetWindowSize(window_, width, height);
    exposed_ = true;
}

void SdlWindow::Present() {
    if (solid_ || !visible_ || (!exposed_ && canvas_.Generation() == shownGeneration_)) return;
    // What changed since the last present; all of it when the screen lost
    // the window's content. A typed piece is a few hundred pixels, not the
    // whole window.
    const Rect changed = canvas_.TakeChanged();
    SDL_Rect area{0, 0, canvas_.Width(), canvas_.Height()};
    if (!exposed_) area = {changed.Left, changed.Top, changed.Width(), changed.Height()};
    // SDL makes a new window surface after a resize; this call picks it up.
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    bool shown = screen != nullptr;
    if (shown && !canvas_.Empty() && area.w > 0 && area.h > 0) {
        SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(
            canvas_.Bits(), canvas_.Width(), canvas_.Height(), canvas_.Depth(), canvas_.Stride(),
            FormatOf(canvas_.Depth()));
        SDL_Rect to = area;
        shown = pixels != nullptr && SDL_BlitSurface(pixels, &area, screen, &to) == 0;
        SDL_FreeSurface(pixels);
    }
    if (shown && exposed_)
        shown = SDL_UpdateWindowSurface(window_) == 0;
    else if (shown && area.w > 0 && area.h > 0)
        shown = SDL_UpdateWindowSurfaceRects(window_, &area, 1) == 0;
    if (shown) {
        exposed_ = false;
        shownGeneration_ = canvas_.Generation();
    } else {
        // The changes were taken; the next attempt shows everything.
        exposed_ = true;
        if (!failureReported_) {
            // Nothing the game could do about it; say it once and keep going.
            std::fprintf(stderr, "kanarie: a window cannot be shown: %s\n", SDL_GetError());
            failureReported_ = true;
        }
    }
}

}  // namespace platform::sdl
