#pragma once
// One game window: the SDL window and the canvas the game draws on. The
// canvas is the window's content; the screen only ever shows a copy.
#include <SDL.h>

#include <cstdint>

#include "platform/backend.h"

namespace platform::sdl {

class SdlWindow {
public:
    // A window asked for hidden is made on the display when it is first
    // shown, at the place and size it has by then. Throws platform::Error
    // when the window cannot be made.
    SdlWindow(WindowId id, const WindowDesc& desc);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Null until the window is first shown.
    SDL_Window* Handle() const {
        TakeOwedNotifications();
        return window_;
    }
    WindowId Id() const { return id_; }
    // SDL's number for the window, which its events carry; 0 until shown.
    uint32_t SdlId() const { return sdlId_; }
    bool TopMost() const { return topMost_; }
    Surface& Canvas();
    // Backend::AdoptCanvas; false as well for a window that shows only its
    // colour.
    bool AdoptCanvas(Surface& picture);

    bool Visible() const { return visible_; }
    void Show(bool visible);
    void Move(int left, int top);
    void Position(int& left, int& top) const;
    // The canvas's size, which the window has on the screen.
    int Width() const { return canvasWidth_; }
    int Height() const { return canvasHeight_; }
    void Raise();
    // The canvas takes the new size; its content is not kept.
    void Resize(int width, int height);

    // What the screen shows of the window is lost (exposed, resized).
    void MarkExposed() { exposed_ = true; }
    // Copies the canvas to the screen if it changed or was lost since the
    // last time.
    void Present();

private:
    void Make();
    void Prepare();
    void TakeOwedNotifications() const;

    const WindowId id_;
    WindowDesc desc_;  // the place and size are kept up to date until the window is made
    SDL_Window* window_ = nullptr;
    uint32_t sdlId_ = 0;
    Surface canvas_;
    // None: the window shows only its colour and the X server paints it (or
    // may, until it is made); Owed: made at canvasWidth_ x canvasHeight_
    // when first asked for.
    enum class CanvasState { None, Owed, Made } canvasState_;
    int canvasWidth_, canvasHeight_;
    bool solid_ = false;  // the X server paints it; the canvas stays empty
    bool topMost_;
    bool visible_ = false;
    bool exposed_ = true;
    uint64_t shownGeneration_ = 0;
    bool prepared_ = false;  // SDL's picture of the window holds the canvas of preparedGeneration_
    uint64_t preparedGeneration_ = 0;
    bool failureReported_ = false;
    // SDL has not yet read the notifications of the window's first show.
    mutable bool notificationsOwed_ = false;
};

}  // namespace platform::sdl
