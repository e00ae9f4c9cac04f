#include "cg/fade.h"
#include "cg/fade_step.h"
#include "platform/app.h"
#include "shell/common.h"

namespace CG::Fade {

void FadeInStep(Surface& window, FadePixels& px, const InTables& tables, bool words, int step, const Kernels& k) {
    const size_t n = SceneUnits(px, words);
    const uint8_t* arriving = px.arriving.data();
    RunStep(window, px, [&](const Run& run) {
        if (words)
            k.inWords(run, arriving, n, tables, step);
        else
            k.inBytes(run, arriving, n, tables, step);
    });
}

bool RunFadeIn(Surface& window, Toward toward) {
    // The arriving picture is laid over the scene channel for channel.
    if (LoadBuffer.Width() != BackBuffer.Width() || LoadBuffer.Height() != BackBuffer.Height() ||
        LoadBuffer.Depth() != BackBuffer.Depth())
        return false;
    const bool words = ScreenDepth == 16;
    int steps;
    {
        // Both pictures' pixels as the display holds them: the steps are
        // counted over the arriving one's; the steps themselves work on
        // the fade's own copies (see FadePixels). Only the byte form says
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
        const uint8_t* from = source.bits.data();
        // So that the arriving picture's farthest channel from the colour
        // starts with the first step, and every channel reaches its target
        // with the last.
        steps = words ? WordSteps(reinterpret_cast<const uint16_t*>(from), pixels, toward)
                      : ByteSteps(from, pixels * (dest.info->bmiHeader.biBitCount / 8), toward);
    }
    const auto tables = BuildInTables(words ? kWordForm : kByteForm, toward, steps);
    FadePixels px = TakePixels(true);

    for (int s = 1; s <= steps; ++s) {
        const uint32_t start = Common::TickNow();
        FadeInStep(window, px, *tables, words, s);
        if (!Common::WaitUntil(start, kStepMs)) return false;
    }
    return true;
}

}  // namespace CG::Fade
