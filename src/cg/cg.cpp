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
    BackBuffer = Surface();
    BackBuffer.SetSize(width, height);
    LoadBuffer = Surface();
    MaskBuffer = Surface();
    DimBuffer = Surface();
    // Made from BackBuffer by every PresentLoaded before anything shows it.
    DimBuffer.SetSizeForOverwrite(width, height);
}

void ShowBackBuffer(Surface& window) { window.Draw(0, 0, BackBuffer); }

bool ShowDimmed(Surface& window) {
    window.Draw(0, 0, DimBuffer);
    return true;
}

void PresentLoaded(Surface& window) {
    BackBuffer.Draw(0, 0, LoadBuffer);
    RefreshDimmed();
    window.Draw(0, 0, BackBuffer);
}

void CompositeSprite(int x, int y, const Surface& mask) {
    const platform::Rect s{0, 0, LoadBuffer.Width(), LoadBuffer.Height()};
    const platform::Rect d{x, y, x + LoadBuffer.Width(), y + LoadBuffer.Height()};
    BackBuffer.copyMode = platform::CopyMode::SrcAnd;
    BackBuffer.CopyRect(d, mask, s);
    BackBuffer.copyMode = platform::CopyMode::SrcPaint;
    BackBuffer.CopyRect(d, LoadBuffer, s);
    BackBuffer.copyMode = platform::CopyMode::SrcCopy;
}

}  // namespace CG
