#pragma once
// One game window: the SDL window and the canvas the game draws on. The
// canvas is the window's content; the screen only ever shows a copy.
#include <SDL.h>

#include <cstdint>

#include "platform/backend.h"

namespace platform::sdl {

class SdlWindow {
public:
    // Throws platform::Error when the window cannot be made.
    explicit SdlWindow(const WindowDesc& desc);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Handle() const { return window_; }
    WindowId Id() const { return SDL_GetWindowID(window_); }
    bool TopMost() const { return topMost_; }
    Surface& Canvas() { return canvas_; }

    bool Visible() const { return visible_; }
    void Show(bool visible);
    // The canvas takes the new size; its content is not kept.
    void Resize(int width, int height);

    // What the screen shows of the window is lost (exposed, resized).
    void MarkExposed() { exposed_ = true; }
    // Copies the canvas to the screen if it changed or was lost since the
    // last time.
    void Present();

private:
    SDL_Window* window_ = nullptr;
    Surface canvas_;
    bool solid_ = false;  // the X server paints it; the canvas stays empty
    bool topMost_;
    bool visible_;
    bool exposed_ = true;
    uint64_t shownGeneration_ = 0;
    bool failureReported_ = false;
};

}  // namespace platform::sdl
