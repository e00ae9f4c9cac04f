#include <cstring>

#include "cg/cg.h"
#include "platform/app.h"

namespace CG {

namespace {
// Sixteen bytes at a time in the vector registers every x86-64 has; a
// plain loop is left scalar by the compiler at our optimisation level.
using Bytes16 = uint8_t __attribute__((vector_size(16)));
using Words8 = uint16_t __attribute__((vector_size(16)));
}  // namespace

// Shifting a byte right by one halves it; the vector shift works per byte.
void HalveBytes(uint8_t* dst, const uint8_t* src, size_t n) {
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        Bytes16 v;
        std::memcpy(&v, src + i, 16);
        v >>= 1;
        std::memcpy(dst + i, &v, 16);
    }
    for (; i < n; ++i) dst[i] = src[i] >> 1;
}

// In a 5-5-5 word one shift halves red, green and blue at once; the mask
// drops the bits that crossed into the next channel down, and bit 15.
void HalveWords(uint16_t* dst, const uint16_t* src, size_t n) {
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        Words8 v;
        std::memcpy(&v, src + i, 16);
        v = (v >> 1) & 0x3DEF;
        std::memcpy(dst + i, &v, 16);
    }
    for (; i < n; ++i) dst[i] = uint16_t((src[i] >> 1) & 0x3DEF);
}

void RefreshDimmed() {
    // The copy and the halving are one pass over memory: the result is the
    // copy of BackBuffer with every channel shifted right by one, as if it
    // had been copied first and then halved in place.
    if (DimBuffer.Empty()) DimBuffer.SetSizeForOverwrite(BackBuffer.Width(), BackBuffer.Height());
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
