#include "platform/sdl/sdl_window.h"

#include <cstdio>
#include <utility>

#include "platform/error.h"
#include "platform/sdl/x11_background.h"
#include "platform/sdl/x11_title.h"
#include "platform/sdl/x11_viewable.h"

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

// How long a window just shown may take to appear. A window manager that
// keeps it off screen (another workspace, a minimized start) is not
// waited for: its exposure, when it comes, has the window repainted.
constexpr int kViewableWaitMs = 200;

// Copies `area` of the canvas to the same place in SDL's picture of the
// window, converting to its pixel format.
bool CopyToScreen(const Surface& canvas, SDL_Rect area, SDL_Surface* screen) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(canvas.Bits()), canvas.Width(),
                                                             canvas.Height(), canvas.Depth(), canvas.Stride(),
                                                             FormatOf(canvas.Depth()));
    SDL_Rect to = area;
    const bool copied = pixels != nullptr && SDL_BlitSurface(pixels, &area, screen, &to) == 0;
    SDL_FreeSurface(pixels);
    return copied;
}

}  // namespace

SdlWindow::SdlWindow(WindowId id, const WindowDesc& desc)
    : id_(id), desc_(desc), topMost_(desc.topMost && !desc.popup) {
    // The canvas's brush keeps the window's colour, as a form's canvas does.
    canvas_.brush.SetColor(desc.background);
    // Made when first drawn on or shown: forms are made at their design
    // size and sized at once, and a canvas made at the first size would be
    // filled only to be thrown away.
    canvasWidth_ = desc.width;
    canvasHeight_ = desc.height;
    canvasState_ = desc.solid ? CanvasState::None : CanvasState::Owed;
    if (desc.visible) Show(true);
}

Surface& SdlWindow::Canvas() {
    if (canvasState_ == CanvasState::Owed) {
        // The canvas starts in the window's colour; a new one is black.
        canvas_.SetSize(canvasWidth_, canvasHeight_);
        if (canvas_.PixelOf(canvas_.brush.color) != 0) canvas_.FillRect({0, 0, canvasWidth_, canvasHeight_});
        canvasState_ = CanvasState::Made;
    }
    return canvas_;
}

bool SdlWindow::AdoptCanvas(Surface& picture) {
    if (canvasState_ == CanvasState::None || picture.Width() != canvasWidth_ || picture.Height() != canvasHeight_ ||
        picture.Depth() != canvas_.Depth())
        return false;
    canvas_.AdoptPixels(std::move(picture));
    canvasState_ = CanvasState::Made;
    return true;
}

SdlWindow::~SdlWindow() {
    if (window_ != nullptr) SDL_DestroyWindow(window_);
}

// Making windows hidden and placing them afterwards is what forms do, and
// on X11 each move or resize of a window waits for the window manager to
// carry it out (SDL looks again every 10 ms): three such waits held the
// title back by a third of the time a bare program needs to show it. A
// window that has never been shown is therefore only a description, and
// the first show makes it where it is by then.
void SdlWindow::Make() {
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (desc_.borderless) flags |= SDL_WINDOW_BORDERLESS;
    // A menu is left alone by the window manager (on X11 SDL makes it an
    // override-redirect window): mapped and raised, it lies over every
    // window, the always-on-top game window included, whatever the window
    // manager last raised or focused.
    if (desc_.popup)
        flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
    else if (desc_.topMost)
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    window_ = SDL_CreateWindow(desc_.title.c_str(), desc_.left, desc_.top, desc_.width, desc_.height, flags);
    if (window_ == nullptr)
        throw Error("Can't create the window \"" + desc_.title + "\": " + SDL_GetError());
    sdlId_ = SDL_GetWindowID(window_);
    SetLegacyTitle(window_, desc_.title);
    solid_ = desc_.solid && PaintWithX11Background(window_, desc_.background);
    // No X server to paint it: the canvas does, in the window's colour.
    if (desc_.solid && !solid_) canvasState_ = CanvasState::Owed;
}

void SdlWindow::Show(bool visible) {
    if (visible == visible_) return;
    TakeOwedNotifications();
    const bool first = window_ == nullptr;
    if (visible && first) Make();
    visible_ = visible;
    if (!visible) {
        SDL_HideWindow(window_);
        return;
    }
    exposed_ = true;
    // The X server paints a solid window itself, whenever it appears.
    if (solid_ && ShowWithoutWaiting(window_)) return;
    // Any other is drawn by the next present, which must find it on screen.
    // A top-level window shown for the first time is mapped without SDL's
    // wait for the window manager, and its picture is made ready for the
    // screen meanwhile. SDL learns that it is shown from the notifications,
    // which it reads after the first present (reading them asks the server
    // a few questions, about a millisecond that the first frame need not
    // wait for) or before anything else is done with the window. Menus
    // keep SDL's own show: they come and go, and SDL must know at once
    // that one is shown to hide it again.
    if (first && !desc_.popup && ShowWithoutWaiting(window_)) {
        Prepare();
        WaitUntilViewable(window_, kViewableWaitMs);
        notificationsOwed_ = true;
        return;
    }
    SDL_ShowWindow(window_);
    WaitUntilViewable(window_, kViewableWaitMs);
}

// SDL reads what the server said of the window's first show, so that it
// knows the window is shown before anything else is done with it.
void SdlWindow::TakeOwedNotifications() const {
    if (!notificationsOwed_) return;
    notificationsOwed_ = false;
    SDL_PumpEvents();
}

// Copies the whole canvas into SDL's picture of the window, so that the
// next present only has to send it.
void SdlWindow::Prepare() {
    Surface& canvas = Canvas();
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (screen == nullptr || canvas.Empty()) return;
    if (CopyToScreen(canvas, {0, 0, canvas.Width(), canvas.Height()}, screen)) {
        prepared_ = true;
        preparedGeneration_ = canvas.Generation();
    }
}

void SdlWindow::Move(int left, int top) {
    TakeOwedNotifications();
    if (window_ == nullptr) {
        desc_.left = left;
        desc_.top = top;
        return;
    }
    SDL_SetWindowPosition(window_, left, top);
}

void SdlWindow::Position(int& left, int& top) const {
    TakeOwedNotifications();
    if (window_ == nullptr) {
        left = desc_.left;
        top = desc_.top;
        return;
    }
    SDL_GetWindowPosition(window_, &left, &top);
}

void SdlWindow::Raise() {
    TakeOwedNotifications();
    if (window_ != nullptr) SDL_RaiseWindow(window_);
}

void SdlWindow::Resize(int width, int height) {
    canvasWidth_ = width;
    canvasHeight_ = height;
    if (canvasState_ == CanvasState::Made) canvas_.SetSize(width, height);
    exposed_ = true;
    prepared_ = false;
    if (window_ == nullptr) {
        desc_.width = width;
        desc_.height = height;
        return;
    }
    TakeOwedNotifications();
    SDL_SetWindowSize(window_, width, height);
}

void SdlWindow::Present() {
    if (solid_ || !visible_) return;
    Surface& canvas = Canvas();
    if (!exposed_ && canvas.Generation() == shownGeneration_) return;
    // What changed since the last present; all of it when the screen lost
    // the window's content. A typed piece is a few hundred pixels, not the
    // whole window.
    const Rect changed = canvas.TakeChanged();
    SDL_Rect area{0, 0, canvas.Width(), canvas.Height()};
    if (!exposed_) area = {changed.Left, changed.Top, changed.Width(), changed.Height()};
    // SDL makes a new window surface after a resize; this call picks it up.
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    bool shown = screen != nullptr;
    // Made ready while the window was being mapped, and unchanged since.
    const bool ready = prepared_ && preparedGeneration_ == canvas.Generation();
    prepared_ = false;
    if (shown && !ready && !canvas.Empty() && area.w > 0 && area.h > 0) {
        shown = CopyToScreen(canvas, area, screen);
    }
    if (shown && exposed_)
        shown = SDL_UpdateWindowSurface(window_) == 0;
    else if (shown && area.w > 0 && area.h > 0)
        shown = SDL_UpdateWindowSurfaceRects(window_, &area, 1) == 0;
    if (shown) {
        exposed_ = false;
        shownGeneration_ = canvas.Generation();
    } else {
        // The changes were taken; the next attempt shows everything.
        exposed_ = true;
        if (!failureReported_) {
            // Nothing the game could do about it; say it once and keep going.
            std::fprintf(stderr, "kanarie: a window cannot be shown: %s\n", SDL_GetError());
            failureReported_ = true;
        }
    }
    // A first show always reaches this far: it leaves the window exposed.
    TakeOwedNotifications();
}

}  // namespace platform::sdl
