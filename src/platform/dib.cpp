/*
 * Copies pixel rows between a surface, whose row 0 is the top, and a caller's array, whose row 0
 * is the bottom, changing bit depth on the way. Both directions pass the same gate, ClipScans,
 * which checks the header against the surface and trims the row count, then send each row through
 * ConvertRow. A caller normally asks GetDIBits for the header first, then passes it back with a
 * buffer.
 */
#include "platform/dib.h"

#include <cstring>

namespace platform {

namespace {
bool BitCountSupported(int bits) { return bits == 16 || bits == 24 || bits == 32; }

// The array rows [startScan, startScan + scanLines) clipped to the surface.
bool ClipScans(const Surface& s, const BitmapInfo* info, unsigned startScan, unsigned& scanLines) {
    if (info == nullptr || s.Empty()) return false;
    const BitmapInfoHeader& h = info->bmiHeader;
    // Sizes must match exactly, so a header with a negative height (rows stored top-down) is
    // refused too.
    if (!BitCountSupported(h.biBitCount) || h.biWidth != s.Width() || h.biHeight != s.Height())
        return false;
    if (startScan >= unsigned(s.Height())) return false;
    // Subtracting avoids the overflow that startScan + scanLines could have. With height 480,
    // start 470 and 20 rows asked for, 10 remain.
    if (scanLines > unsigned(s.Height()) - startScan) scanLines = unsigned(s.Height()) - startScan;
    return scanLines > 0;
}

void ConvertRow(int fromDepth, const uint8_t* src, int toDepth, uint8_t* dst, int width) {
    if (fromDepth == toDepth) {
        std::memcpy(dst, src, size_t(width) * (toDepth / 8));
        return;
    }
    const int fb = fromDepth / 8, tb = toDepth / 8;
    for (int x = 0; x < width; ++x) {
        uint8_t r, g, b;
        ReadRGB(fromDepth, src + size_t(x) * fb, r, g, b);
        WriteRGB(toDepth, dst + size_t(x) * tb, r, g, b);
    }
}
}  // namespace

int GetDIBits(const Surface& surface, unsigned startScan, unsigned scanLines, void* bits,
              BitmapInfo* info) {
    if (info == nullptr || surface.Empty()) return 0;
    // The query leaves the resolution fields, the colour counts and the colour table as the caller
    // had them.
    if (bits == nullptr) {
        BitmapInfoHeader& h = info->bmiHeader;
        h.biSize = sizeof(BitmapInfoHeader);
        h.biWidth = surface.Width();
        h.biHeight = surface.Height();
        h.biPlanes = 1;
        h.biBitCount = uint16_t(surface.Depth());
        h.biCompression = BI_RGB;
        h.biSizeImage = DibStride(h.biWidth, h.biBitCount) * uint32_t(h.biHeight);
        return 1;
    }
    if (!ClipScans(surface, info, startScan, scanLines)) return 0;
    const int bitsPer = info->bmiHeader.biBitCount;
    const uint32_t stride = DibStride(surface.Width(), bitsPer);
    auto* out = static_cast<uint8_t*>(bits);
    for (unsigned scan = startScan; scan < startScan + scanLines; ++scan) {
        int y = surface.Height() - 1 - int(scan);
        // The array is indexed from startScan, so the first row copied lands at its beginning.
        // Padding bytes are not written: 3 pixels at 24 bits fill 9 of a 12-byte stride.
        ConvertRow(surface.Depth(), surface.Row(y), bitsPer, out + size_t(scan - startScan) * stride,
                   surface.Width());
    }
    return int(scanLines);
}

int SetDIBits(Surface& surface, unsigned startScan, unsigned scanLines, const void* bits,
              const BitmapInfo* info) {
    if (bits == nullptr || !ClipScans(surface, info, startScan, scanLines)) return 0;
    const int bitsPer = info->bmiHeader.biBitCount;
    const uint32_t stride = DibStride(surface.Width(), bitsPer);
    auto* in = static_cast<const uint8_t*>(bits);
    for (unsigned scan = startScan; scan < startScan + scanLines; ++scan) {
        int y = surface.Height() - 1 - int(scan);
        ConvertRow(bitsPer, in + size_t(scan - startScan) * stride, surface.Depth(), surface.Row(y),
                   surface.Width());
    }
    surface.Touch();
    return int(scanLines);
}

}  // namespace platform
