#include "cg/fade.h"
#include "cg/fade_kernels.h"
#include "platform/app.h"
#include "shell/common.h"

namespace CG::Fade {

bool RunFadeIn(Surface& window, Toward toward) {
    if (LoadBuffer.Width() != BackBuffer.Width() || LoadBuffer.Height() != BackBuffer.Height())
        return false;
    const bool words = ScreenDepth == 16;
    // Both blocks are released on every way out. Only the byte form says
    // which of the two could not be read.
    PixelBlock source, dest;
    if (!GrabPixels(LoadBuffer, source)) {
        if (!words) platform::App::ShowMessage("Can't get Source Data");
        return false;
    }
    if (!GrabPixels(BackBuffer, dest)) {
        if (!words) platform::App::ShowMessage("Can't get Destination Data");
        return false;
    }

    const size_t pixels = size_t(BackBuffer.Width()) * size_t(BackBuffer.Height());
    const size_t n = words ? pixels : pixels * (dest.info->bmiHeader.biBitCount / 8);
    const uint8_t* from = source.bits.data();
    uint8_t* to = dest.bits.data();
    const auto* fromWords = reinterpret_cast<const uint16_t*>(from);
    auto* toWords = reinterpret_cast<uint16_t*>(to);
    // The step count comes from the arriving picture, so that its farthest
    // channel from the colour starts with the first step and every channel
    // reaches its target with the last.
    const int steps = words ? WordSteps(fromWords, n, toward) : ByteSteps(from, n, toward);
    const auto tables = BuildInTables(words ? kWordForm : kByteForm, toward, steps);

    const Kernels& k = ActiveKernels();
    for (int s = 1; s <= steps; ++s) {
        const uint32_t start = Common::TickNow();
        if (words)
            k.inWords(toWords, fromWords, n, *tables, s);
        else
            k.inBytes(to, from, n, *tables, s);
        PutPixels(dest, BackBuffer);
        window.Draw(0, 0, BackBuffer);
        if (!Common::WaitUntil(start, kStepMs)) return false;
    }
    return true;
}

}  // namespace CG::Fade
