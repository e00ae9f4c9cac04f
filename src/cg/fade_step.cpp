#include "cg/fade_step.h"

namespace CG::Fade {

size_t SceneUnits(bool words) {
    const size_t pixels = size_t(BackBuffer.Width()) * size_t(BackBuffer.Height());
    return words ? pixels : pixels * size_t(BackBuffer.BytesPerPixel());
}

// A step changes every channel of the pixel array, writes the array back
// into BackBuffer and draws BackBuffer on the window: three passes over a
// megabyte, and the array's rows upside down to the surfaces'. The array
// always holds exactly BackBuffer's channels: it was read at the surfaces'
// own depth, every step writes it back whole, and nothing else draws into
// BackBuffer while a fade runs (what runs between steps only reads it). A
// table lookup per channel does not care in which order the rows lie; so
// the step changes BackBuffer's pixels in place and writes each result to
// the window in the same pass. A window that does not hold BackBuffer's
// rows as they are (another depth or size, or drawing in another mode)
// gets BackBuffer drawn on it afterwards.
void RunStep(Surface& window, const std::function<void(const Run& run)>& pass) {
    const bool windowTakesRows = &window != &BackBuffer && window.copyMode == platform::CopyMode::SrcCopy &&
                                 window.Depth() == BackBuffer.Depth() && window.Width() == BackBuffer.Width() &&
                                 window.Height() == BackBuffer.Height();
    pass(Run{BackBuffer.Bits(), windowTakesRows ? window.Bits() : nullptr});
    BackBuffer.Touch();
    if (windowTakesRows)
        window.Touch();
    else
        window.Draw(0, 0, BackBuffer);
}

}  // namespace CG::Fade
