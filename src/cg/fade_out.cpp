#include "cg/fade.h"
#include "cg/fade_step.h"
#include "shell/common.h"

namespace CG::Fade {

void FadeOutStep(Surface& window, FadePixels& px, const OutTables& table, bool words, const Kernels& k) {
    const size_t n = SceneUnits(px, words);
    RunStep(window, px, [&](const Run& run) {
        if (words)
            k.outWords(run, n, table);
        else
            k.outBytes(run, n, table);
    });
}

bool RunFadeOut(Surface& window, Toward toward) {
    const bool words = ScreenDepth == 16;
    const OutTables table = BuildOutTables(words ? kWordForm : kByteForm, toward);
    int steps;
    {
        // The scene's pixels as the display holds them, to count the steps
        // over; the steps themselves work on the fade's own copy of it
        // (see FadePixels).
        PixelBlock block;
        if (!GrabPixels(BackBuffer, block)) return false;
        const size_t pixels = size_t(BackBuffer.Width()) * size_t(BackBuffer.Height());
        const uint8_t* bytes = block.bits.data();
        // At 32 bits the fourth byte of each pixel counts and fades like a
        // channel. Enough steps that the farthest channel arrives:
        // afterwards every channel is exactly at the colour.
        steps = words ? WordSteps(reinterpret_cast<const uint16_t*>(bytes), pixels, toward)
                      : ByteSteps(bytes, pixels * (block.info->bmiHeader.biBitCount / 8), toward);
    }

    FadePixels px = TakePixels(false);
    for (int s = 1; s <= steps; ++s) {
        const uint32_t start = Common::TickNow();
        FadeOutStep(window, px, table, words);
        if (!Common::WaitUntil(start, kStepMs)) return false;
    }
    return true;
}

}  // namespace CG::Fade
