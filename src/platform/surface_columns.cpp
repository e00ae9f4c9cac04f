// A set of one-pixel columns copied between two surfaces. The wipe copies
// 16 columns 15 pixels apart in every frame, which done one column at a
// time is 16 x 480 moves of a few bytes, each walking down the rows on its
// own. Instead the bytes the columns cover are marked once in a bit mask,
// and the rows are walked once, each copied through the mask: with AVX-512
// one masked load and one masked store for every 64 bytes of the row,
// which write exactly the columns' bytes and nothing beside them.
#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/surface.h"
#include "platform/surface_columns.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KANARIE_AVX512 1
#endif

namespace platform {

namespace columns {
namespace {
void CopyMaskedBytes(uint8_t* dst, size_t dstStride, const uint8_t* src, size_t srcStride, int rows,
                     const uint64_t* masks, size_t blocks) {
    for (int y = 0; y < rows; ++y, dst += dstStride, src += srcStride)
        for (size_t b = 0; b < blocks; ++b)
            for (uint64_t m = masks[b]; m != 0; m &= m - 1) {
                const size_t at = 64 * b + size_t(__builtin_ctzll(m));
                dst[at] = src[at];
            }
}

#if KANARIE_AVX512
__attribute__((target("avx512f,avx512bw"))) void CopyMaskedVectors(uint8_t* dst, size_t dstStride,
                                                                   const uint8_t* src, size_t srcStride, int rows,
                                                                   const uint64_t* masks, size_t blocks) {
    for (int y = 0; y < rows; ++y, dst += dstStride, src += srcStride)
        for (size_t b = 0; b < blocks; ++b) {
            const __mmask64 m = masks[b];
            if (m != 0) _mm512_mask_storeu_epi8(dst + 64 * b, m, _mm512_maskz_loadu_epi8(m, src + 64 * b));
        }
}
#endif
}  // namespace

MaskedCopy PortableMaskedCopy() { return CopyMaskedBytes; }

MaskedCopy VectorMaskedCopy() {
#if KANARIE_AVX512
    static const bool usable = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return usable ? CopyMaskedVectors : nullptr;
#else
    return nullptr;
#endif
}
}  // namespace columns

void Surface::CopyColumns(const int* xs, int count, int top, int bottom, const Surface& src) {
    top = std::max(top, 0);
    bottom = std::min({bottom, height_, src.height_});
    if (top >= bottom) return;
    // A column outside either surface is left out whole, as CopyRect
    // would clip it away.
    int left = width_, right = -1;
    for (int k = 0; k < count; ++k)
        if (xs[k] >= 0 && xs[k] < width_ && xs[k] < src.width_) left = std::min(left, xs[k]), right = std::max(right, xs[k]);
    if (right < 0) return;
    if (copyMode != CopyMode::SrcCopy || src.depth_ != depth_ || &src == this) {
        for (int k = 0; k < count; ++k) CopyRect({xs[k], top, xs[k] + 1, bottom}, src, {xs[k], top, xs[k] + 1, bottom});
        return;
    }

    const size_t bpp = size_t(BytesPerPixel());
    const size_t first = size_t(left) * bpp, span = size_t(right - left + 1) * bpp;
    // A frame of the wipe needs a few words; the stack holds up to 16 KB.
    uint64_t local[256] = {};
    std::vector<uint64_t> heap;
    const size_t blocks = (span + 63) / 64;
    uint64_t* masks = local;
    if (blocks > std::size(local)) {
        heap.assign(blocks, 0);
        masks = heap.data();
    }
    for (int k = 0; k < count; ++k) {
        if (xs[k] < left || xs[k] > right) continue;
        for (size_t at = size_t(xs[k]) * bpp - first, end = at + bpp; at < end; ++at)
            masks[at / 64] |= uint64_t(1) << (at % 64);
    }
    static const columns::MaskedCopy copy =
        columns::VectorMaskedCopy() != nullptr ? columns::VectorMaskedCopy() : columns::PortableMaskedCopy();
    copy(Row(top) + first, size_t(Stride()), src.Row(top) + first, size_t(src.Stride()), bottom - top, masks,
         blocks);
    Touch();
}

}  // namespace platform
