#pragma once
// Device-independent pixel arrays: whole-surface reads and writes in the
// layout of a bitmap-information header, rows bottom-up, each row padded
// to a multiple of four bytes.
#include <cstdint>

#include "platform/surface.h"

namespace platform {

#pragma pack(push, 1)
struct BitmapInfoHeader {
    uint32_t biSize;
    int32_t biWidth;
    int32_t biHeight;  // positive: the first row of the array is the bottom row
    uint16_t biPlanes;
    uint16_t biBitCount;
    uint32_t biCompression;
    uint32_t biSizeImage;
    int32_t biXPelsPerMeter;
    int32_t biYPelsPerMeter;
    uint32_t biClrUsed;
    uint32_t biClrImportant;
};

// The 40-byte header followed by room for 256 colour entries.
struct BitmapInfo {
    BitmapInfoHeader bmiHeader;
    uint32_t bmiColors[256];
};
#pragma pack(pop)
static_assert(sizeof(BitmapInfoHeader) == 40);
static_assert(sizeof(BitmapInfo) == 1064);

constexpr uint32_t BI_RGB = 0;

// Bytes per array row for a width and bit count.
inline uint32_t DibStride(int32_t width, int bits) { return ((uint32_t(width) * bits + 31) / 32) * 4; }

// With bits null, fills info's header from the surface (size, one plane, the
// surface's bit count, the image size) and returns non-zero. With bits,
// copies scanLines rows starting at array row startScan (0 = bottom row) in
// the header's bit count (16, 24 or 32) and returns the rows copied.
// Returns 0 on failure: an empty surface, an unsupported bit count, or a
// header whose size does not match the surface.
int GetDIBits(const Surface& surface, unsigned startScan, unsigned scanLines, void* bits,
              BitmapInfo* info);

// Writes scanLines array rows from startScan into the surface, converting
// from the header's bit count. Returns the rows written, 0 on failure.
int SetDIBits(Surface& surface, unsigned startScan, unsigned scanLines, const void* bits,
              const BitmapInfo* info);

}  // namespace platform
