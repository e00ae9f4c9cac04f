// A set of one-pixel columns copied between two surfaces. The wipe copies
// 16 columns 15 pixels apart in every frame, which done one column at a
// time is 16 x 480 moves of a few bytes, each walking down the rows on its
// own. Instead the bytes the columns cover are marked once in a bit mask,
// and the rows are walked once, each copied through the mask: with AVX-512
// one masked load and one masked store for every 64 bytes of the row,
// which write exactly the columns' bytes and nothing beside them.
#include <algorithm>
#include <cstring>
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
// A fixed size lets each pixel's copy compile to a move or two.
template <int kBpp>
void CopyPixelsOf(uint8_t* dst, size_t dstStride, const uint8_t* src, size_t srcStride, int rows, const int* xs,
                  int count) {
    for (int y = 0; y < rows; ++y, dst += dstStride, src += srcStride)
        for (int k = 0; k < count; ++k)
            std::memcpy(dst + size_t(xs[k]) * kBpp, src + size_t(xs[k]) * kBpp, kBpp);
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

void CopyPixels(uint8_t* dst, size_t dstStride, const uint8_t* src, size_t srcStride, int rows, const int* xs,
                int count, int bpp) {
    switch (bpp) {
        case 2: CopyPixelsOf<2>(dst, dstStride, src, srcStride, rows, xs, count); break;
        case 3: CopyPixelsOf<3>(dst, dstStride, src, srcStride, rows, xs, count); break;
        default: CopyPixelsOf<4>(dst, dstStride, src, srcStride, rows, xs, count); break;
    }
}

MaskedCopy VectorMaskedCopy() {
#if KANARIE_AVX512
    static const bool usable = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return usable ? CopyMaskedVectors : nullptr;
#else
    return nullptr;
#endif
}
}  // namespace columns

namespace {
// n zero-filled elements: on the stack up to kLocal, else on the heap.
template <class T, size_t kLocal>
class SmallBuffer {
public:
    explicit SmallBuffer(size_t n) {
        if (n > kLocal) heap_.assign(n, T{});
    }
    T* data() { return heap_.empty() ? local_ : heap_.data(); }
    T& operator[](size_t i) { return data()[i]; }

private:
    T local_[kLocal] = {};
    std::vector<T> heap_;
};
}  // namespace

void Surface::CopyColumns(const int* xs, int count, int top, int bottom, const Surface& src) {
    top = std::max(top, 0);
    bottom = std::min({bottom, height_, src.height_});
    if (top >= bottom || count <= 0) return;
    if (copyMode != CopyMode::SrcCopy || src.depth_ != depth_ || &src == this) {
        for (int k = 0; k < count; ++k) CopyRect({xs[k], top, xs[k] + 1, bottom}, src, {xs[k], top, xs[k] + 1, bottom});
        return;
    }
    // A column outside either surface is left out whole, as CopyRect would
    // clip it away.
    // A frame of the wipe fits the stack; anything larger goes on the heap.
    SmallBuffer<int, 64> inside{size_t(count)};
    size_t n = 0;
    for (int k = 0; k < count; ++k)
        if (xs[k] >= 0 && xs[k] < width_ && xs[k] < src.width_) inside[n++] = xs[k];
    if (n == 0) return;

    const int bpp = BytesPerPixel(), rows = bottom - top;
    static const columns::MaskedCopy vector = columns::VectorMaskedCopy();
    if (vector == nullptr) {
        columns::CopyPixels(Row(top), size_t(Stride()), src.Row(top), size_t(src.Stride()), rows, inside.data(), int(n),
                            bpp);
    } else {
        const auto [lo, hi] = std::minmax_element(inside.data(), inside.data() + n);
        const size_t first = size_t(*lo) * size_t(bpp), span = size_t(*hi - *lo + 1) * size_t(bpp);
        SmallBuffer<uint64_t, 64> masks((span + 63) / 64);
        for (size_t k = 0; k < n; ++k)
            for (size_t at = size_t(inside[k]) * size_t(bpp) - first, end = at + size_t(bpp); at < end; ++at)
                masks[at / 64] |= uint64_t(1) << (at % 64);
        vector(Row(top) + first, size_t(Stride()), src.Row(top) + first, size_t(src.Stride()), rows, masks.data(),
               (span + 63) / 64);
    }
    Touch({0, top, width_, bottom});
}

}  // namespace platform
