#include "cg/fade_step.h"

#include <cstring>

namespace CG::Fade {

namespace {
bool SameShape(const Surface& s, const FadePixels& px) {
    return s.Width() == px.width && s.Height() == px.height && s.Depth() == px.depth;
}

platform::PixelStore CopyOf(const Surface& s) {
    const size_t bytes = size_t(s.Stride()) * size_t(s.Height());
    return platform::PixelStore(s.Bits(), s.Bits() + bytes);
}
}  // namespace

FadePixels TakePixels(bool arriving) {
    FadePixels px;
    px.width = BackBuffer.Width();
    px.height = BackBuffer.Height();
    px.depth = BackBuffer.Depth();
    px.scene = CopyOf(BackBuffer);
    if (arriving) px.arriving = CopyOf(LoadBuffer);
    return px;
}

size_t SceneUnits(const FadePixels& px, bool words) {
    const size_t pixels = size_t(px.width) * size_t(px.height);
    return words ? pixels : pixels * size_t(px.depth / 8);
}

// The step changes the fade's scene in place and, where the window holds
// rows exactly as the scene does, writes each result to the window in the
// same pass; the scene then goes over BackBuffer whole, so that a repaint
// between steps shows the step just drawn. A window of another shape, or
// drawing in another mode, gets BackBuffer drawn on it afterwards.
void RunStep(Surface& window, FadePixels& px, const std::function<void(const Run& run)>& pass) {
    const bool windowTakesRows =
        &window != &BackBuffer && window.copyMode == platform::CopyMode::SrcCopy && SameShape(window, px);
    pass(Run{px.scene.data(), windowTakesRows ? window.Bits() : nullptr});
    // BackBuffer is made once with the window and never resized; the test
    // only keeps a copy from ever running past it.
    if (SameShape(BackBuffer, px)) {
        std::memcpy(BackBuffer.Bits(), px.scene.data(), px.scene.size());
        BackBuffer.Touch();
    }
    if (windowTakesRows)
        window.Touch();
    else
        window.Draw(0, 0, BackBuffer);
}

}  // namespace CG::Fade
