#include <cstring>

#include "cg/cg.h"
#include "platform/app.h"

namespace CG {

// Halving works on eight bytes at a time: shifting the whole word right by
// one moves each byte's low bit into its neighbour's top bit, which the
// mask clears again. The compiler turns these loops into vector code.
void HalveBytes(uint8_t* dst, const uint8_t* src, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t v;
        std::memcpy(&v, src + i, 8);
        v = (v >> 1) & 0x7F7F7F7F7F7F7F7FULL;
        std::memcpy(dst + i, &v, 8);
    }
    for (; i < n; ++i) dst[i] = src[i] >> 1;
}

// In a 5-5-5 word the same shift halves red, green and blue at once; the
// mask drops the bits that crossed into the next channel and bit 15.
void HalveWords(uint16_t* dst, const uint16_t* src, size_t n) {
    for (size_t i = 0; i < n; ++i) dst[i] = uint16_t((src[i] >> 1) & 0x3DEF);
}

void RefreshDimmed() {
    // The copy and the halving are one pass over memory: the result is the
    // copy of BackBuffer with every channel shifted right by one, as if it
    // had been copied first and then halved in place.
    platform::BitmapInfo probe{};
    probe.bmiHeader.biSize = sizeof(platform::BitmapInfoHeader);
    const bool sameShape = DimBuffer.Width() == BackBuffer.Width() &&
                           DimBuffer.Height() == BackBuffer.Height() &&
                           DimBuffer.Depth() == BackBuffer.Depth();
    if (!sameShape || platform::GetDIBits(DimBuffer, 0, 0, nullptr, &probe) == 0) {
        DimBuffer.Draw(0, 0, BackBuffer);
        PixelBlock block;
        if (!GrabPixels(DimBuffer, block)) return;
        if (ScreenDepth == 16)
            HalveWords(reinterpret_cast<uint16_t*>(block.bits.data()),
                       reinterpret_cast<const uint16_t*>(block.bits.data()), block.bits.size() / 2);
        else
            HalveBytes(block.bits.data(), block.bits.data(), block.bits.size());
        PutPixels(block, DimBuffer);
        return;
    }
    const size_t bytes = size_t(DimBuffer.Stride()) * size_t(DimBuffer.Height());
    if (ScreenDepth == 16)
        HalveWords(reinterpret_cast<uint16_t*>(DimBuffer.Bits()),
                   reinterpret_cast<const uint16_t*>(BackBuffer.Bits()), bytes / 2);
    else
        HalveBytes(DimBuffer.Bits(), BackBuffer.Bits(), bytes);
    DimBuffer.Touch();
}

}  // namespace CG
