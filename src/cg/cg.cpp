/*
 * Carries whole pictures between the off-screen surfaces and the window. A loaded picture passes
 * from LoadBuffer through BackBuffer to the window, while a sprite is merged into BackBuffer and
 * shows at a later draw. StartUp comes first, because new surfaces take the default depth it sets.
 */
#include "cg/cg.h"

#include "platform/app.h"
#include "platform/backend.h"

namespace CG {

int ScreenWidth = 0, ScreenHeight = 0, ScreenDepth = 0;
Surface BackBuffer, LoadBuffer, MaskBuffer, DimBuffer;

void StartUp() {
    platform::DisplayMode d = platform::Sys().CurrentDisplay();
    ScreenWidth = d.width;
    ScreenHeight = d.height;
    ScreenDepth = d.depth;
    platform::SetDefaultDepth(ScreenDepth);
}

void ShutDown() {
    BackBuffer = Surface();
    LoadBuffer = Surface();
    MaskBuffer = Surface();
    DimBuffer = Surface();
}

void CreateSurfaces(int width, int height) {
    EmptySurfaces();
    SizeBackBuffer(width, height);
}

void EmptySurfaces() {
    BackBuffer = Surface();
    LoadBuffer = Surface();
    MaskBuffer = Surface();
    // Sized to BackBuffer and made from it by the first RefreshDimmed,
    // before anything shows it: its pages are not wanted for the title.
    DimBuffer = Surface();
}

void SizeBackBuffer(int width, int height) { BackBuffer.SetSize(width, height); }

void ShowBackBuffer(Surface& window) { window.Draw(0, 0, BackBuffer); }

bool ShowDimmed(Surface& window) {
    window.Draw(0, 0, DimBuffer);
    return true;
}

void ShowLoaded(Surface& window) {
    TakeLoaded();
    window.Draw(0, 0, BackBuffer);
}

void TakeLoaded() { BackBuffer.Draw(0, 0, LoadBuffer); }

void TakeLoadedBack(const Surface& window) {
    // Old contents need no clearing, since the draw below covers every pixel.
    LoadBuffer.SetSizeForOverwrite(window.Width(), window.Height());
    LoadBuffer.Draw(0, 0, window);
    TakeLoaded();
}

void PresentLoaded(Surface& window) {
    // BackBuffer must hold the new picture before the dimmed copy is made from it.
    ShowLoaded(window);
    RefreshDimmed();
}

void CompositeSprite(int x, int y, const Surface& mask) {
    const platform::Rect s{0, 0, LoadBuffer.Width(), LoadBuffer.Height()};
    const platform::Rect d{x, y, x + LoadBuffer.Width(), y + LoadBuffer.Height()};
    // White mask pixels keep the scene and black ones clear it, so scene 0x5A under mask 0x00 and
    // sprite 0x3C ends as 0x3C.
    BackBuffer.copyMode = platform::CopyMode::SrcAnd;
    BackBuffer.CopyRect(d, mask, s);
    BackBuffer.copyMode = platform::CopyMode::SrcPaint;
    BackBuffer.CopyRect(d, LoadBuffer, s);
    // Left at SrcPaint, later CopyRect calls would blend into the scene.
    BackBuffer.copyMode = platform::CopyMode::SrcCopy;
}

}  // namespace CG
