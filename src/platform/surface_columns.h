#pragma once
// The row loops of Surface::CopyColumns: a set of one-pixel columns copied
// from one block of rows to another, row after row.
#include <cstddef>
#include <cstdint>

namespace platform::columns {

// For `rows` rows: the bytes of a row whose bits are set in `masks` (bit
// i of word b stands for byte 64 b + i from `dst` and `src` on) copied
// from src to dst; the other bytes are neither read nor written. Null when
// the processor (or the build) has no AVX-512 BW.
using MaskedCopy = void (*)(uint8_t* dst, size_t dstStride, const uint8_t* src, size_t srcStride, int rows,
                            const uint64_t* masks, size_t blocks);
MaskedCopy VectorMaskedCopy();

// The same without vectors: for `rows` rows, the pixel of `bpp` bytes at
// each of the `count` columns xs (counted from `dst` and `src`) copied.
void CopyPixels(uint8_t* dst, size_t dstStride, const uint8_t* src, size_t srcStride, int rows, const int* xs,
                int count, int bpp);

}  // namespace platform::columns
