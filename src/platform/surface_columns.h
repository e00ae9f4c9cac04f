#pragma once
// The row loop of Surface::CopyColumns: the bytes of each row marked in a
// bit mask, copied from one surface to another.
#include <cstddef>
#include <cstdint>

namespace platform::columns {

// For `rows` rows: the bytes of a row whose bits are set in `masks` (bit
// i of word b stands for byte 64 b + i from `dst` and `src` on) copied
// from src to dst; the other bytes are neither read nor written.
using MaskedCopy = void (*)(uint8_t* dst, size_t dstStride, const uint8_t* src, size_t srcStride, int rows,
                            const uint64_t* masks, size_t blocks);
MaskedCopy PortableMaskedCopy();
// Null when the processor (or the build) has no AVX-512 BW.
MaskedCopy VectorMaskedCopy();

}  // namespace platform::columns
