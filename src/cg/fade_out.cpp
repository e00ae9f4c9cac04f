#include "cg/fade.h"
#include "cg/fade_kernels.h"
#include "shell/common.h"

namespace CG::Fade {

bool RunFadeOut(Surface& window, Toward toward) {
    const bool words = ScreenDepth == 16;
    const OutTables table = BuildOutTables(words ? kWordForm : kByteForm, toward);
    PixelBlock block;  // released on every way out
    if (!GrabPixels(BackBuffer, block)) return false;

    const size_t pixels = size_t(BackBuffer.Width()) * size_t(BackBuffer.Height());
    uint8_t* bytes = block.bits.data();
    auto* wordsOf = reinterpret_cast<uint16_t*>(bytes);
    // At 32 bits the fourth byte of each pixel is faded like a channel.
    const size_t n = words ? pixels : pixels * (block.info->bmiHeader.biBitCount / 8);
    // Enough steps that the farthest channel arrives: afterwards every
    // channel is exactly at the colour.
    const int steps = words ? WordSteps(wordsOf, n, toward) : ByteSteps(bytes, n, toward);

    const Kernels& k = ActiveKernels();
    for (int s = 1; s <= steps; ++s) {
        const uint32_t start = Common::TickNow();
        if (words)
            k.outWords(wordsOf, n, table);
        else
            k.outBytes(bytes, n, table);
        PutPixels(block, BackBuffer);
        window.Draw(0, 0, BackBuffer);
        if (!Common::WaitUntil(start, kStepMs)) return false;
    }
    return true;
}

}  // namespace CG::Fade
