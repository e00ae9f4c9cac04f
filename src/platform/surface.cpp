/*
 * Keeps a surface's pixels in one packed buffer and implements resizing, colour conversion,
 * clipped copies and solid fills on it. ReadRGB and WriteRGB hold the byte layout of each depth,
 * and single pixels, fills and copies between depths go through them. A drawing call clips first,
 * then writes bytes, then hands the clipped rectangle to Touch, which bumps the generation and
 * grows the changed area until TakeChanged collects it. The default depth is shared by the whole
 * process and is read only when a surface is constructed without a depth.
 */
#include "platform/surface.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/error.h"

namespace platform {

namespace {
int g_defaultDepth = 32;

int NormalDepth(int depth) { return depth == 16 || depth == 24 ? depth : 32; }

// Applies one transfer mode to a run of bytes. Within one row of one
// surface the runs may overlap: a run moving right is then walked from its
// end, so that each source byte is read before it is overwritten.
void TransferBytes(uint8_t* dst, const uint8_t* src, size_t n, CopyMode mode) {
    // SrcCopy is left to memmove, which copes with overlap itself. With bytes 1, 2, 4, n = 2 and
    // dst one past src, OR from the end gives 1, 3, 6; from the start the new 3 would be read back
    // and give 1, 3, 7.
    if (mode != CopyMode::SrcCopy && dst > src && dst < src + n) {
        for (size_t i = n; i-- > 0;) dst[i] = mode == CopyMode::SrcAnd ? dst[i] & src[i] : dst[i] | src[i];
        return;
    }
    switch (mode) {
        case CopyMode::SrcCopy:
            std::memmove(dst, src, n);
            break;
        case CopyMode::SrcAnd:
            for (size_t i = 0; i < n; ++i) dst[i] &= src[i];
            break;
        case CopyMode::SrcPaint:
            for (size_t i = 0; i < n; ++i) dst[i] |= src[i];
            break;
    }
}
}  // namespace

int DefaultDepth() { return g_defaultDepth; }
void SetDefaultDepth(int depth) { g_defaultDepth = NormalDepth(depth); }

bool SizeAcceptable(int64_t width, int64_t height) {
    // The sides are tested before the product, so the multiplication cannot overflow. 16384 x 1024
    // is exactly the pixel limit and passes; 16384 x 1025 does not.
    return width >= 0 && height >= 0 && width <= kMaxSurfaceSide && height <= kMaxSurfaceSide &&
           width * height <= kMaxSurfacePixels;
}

void PrefaultPixels(void* block, size_t bytes) {
#ifdef __linux__
    constexpr size_t kWorthIt = 128 * 1024;
    constexpr int kPopulateWrite = 23;  // MADV_POPULATE_WRITE, Linux 5.14; older kernels refuse it
    if (bytes < kWorthIt) return;
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    // Rounds the start up and the end down, so only pages wholly inside the block are asked for.
    // With 4096-byte pages, 200000 bytes at address 4160 give 8192 to 200704.
    const uintptr_t first = (reinterpret_cast<uintptr_t>(block) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(block) + bytes) & ~(page - 1);
    // The result is ignored on purpose: after a refusal the pages simply arrive on first write.
    if (end > first) madvise(reinterpret_cast<void*>(first), end - first, kPopulateWrite);
#else
    (void)block;
    (void)bytes;
#endif
}

Surface::Surface() : depth_(g_defaultDepth) {}
Surface::Surface(int depth) : depth_(NormalDepth(depth)) {}

void Surface::SetSize(int w, int h) { Allocate(w, h, true); }

void Surface::SetSizeForOverwrite(int w, int h) { Allocate(w, h, false); }

void Surface::Allocate(int w, int h, bool clear) {
    if (!SizeAcceptable(w, h))
        throw Error("Bitmap size " + std::to_string(w) + " x " + std::to_string(h) + " is too large");
    // An unchanged size keeps the old pixels, even when clearing was asked for, and does not count
    // as a change.
    if (w == width_ && h == height_) return;
    // Allocate first: if memory runs out the surface stays as it was.
    const size_t bytes = size_t(w) * size_t(h) * size_t(BytesPerPixel());
    // The two forms differ: without a value the allocator's construct leaves each byte
    // uninitialised.
    PixelStore pixels = clear ? PixelStore(bytes, 0) : PixelStore(bytes);
    pixels_.swap(pixels);
    width_ = w;
    height_ = h;
    // Must follow the new width and height, because Touch() builds its rectangle from them.
    Touch();
}

// The depth is checked before anything moves, so a throw leaves both surfaces as they were.
void Surface::AdoptPixels(Surface&& picture) {
    if (picture.depth_ != depth_)
        throw Fatal("AdoptPixels: a " + std::to_string(picture.depth_) + "-bit picture for a " +
                    std::to_string(depth_) + "-bit surface");
    width_ = std::exchange(picture.width_, 0);
    height_ = std::exchange(picture.height_, 0);
    pixels_ = std::exchange(picture.pixels_, {});
    Touch();
}

// The 16-bit word is stored low byte first: bytes 00 7C read as 0x7C00, which is red 31, green 0,
// blue 0 before widening.
void ReadRGB(int depth, const uint8_t* p, uint8_t& r, uint8_t& g, uint8_t& b) {
    if (depth == 16) {
        unsigned w = p[0] | (p[1] << 8);
        r = Widen5((w >> 10) & 31);
        g = Widen5((w >> 5) & 31);
        b = Widen5(w & 31);
    } else {
        b = p[0];
        g = p[1];
        r = p[2];
    }
}

void WriteRGB(int depth, uint8_t* p, uint8_t r, uint8_t g, uint8_t b) {
    if (depth == 16) {
        uint16_t w = PackWord(r, g, b);
        p[0] = uint8_t(w);
        p[1] = uint8_t(w >> 8);
    } else {
        p[0] = b;
        p[1] = g;
        p[2] = r;
        // At depth 24 a fourth byte would belong to the next pixel, so it is written only at 32.
        if (depth == 32) p[3] = 0;
    }
}

// Packs the pixel's bytes with the first one lowest, the order in which FillRect unpacks them;
// bytes the depth does not use stay 0.
uint32_t Surface::PixelOf(Color c) const {
    uint8_t bytes[4] = {0, 0, 0, 0};
    WriteRGB(depth_, bytes, RedOf(c), GreenOf(c), BlueOf(c));
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (uint32_t(bytes[3]) << 24);
}

Color Surface::ColorAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    uint8_t r, g, b;
    ReadRGB(depth_, Row(y) + size_t(x) * BytesPerPixel(), r, g, b);
    return RGB(r, g, b);
}

void Surface::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    WriteRGB(depth_, Row(y) + size_t(x) * BytesPerPixel(), RedOf(c), GreenOf(c), BlueOf(c));
    Touch({x, y, x + 1, y + 1});
}

// The generation rises even if the area clips to nothing. The changed area is one bounding box:
// (0, 0, 1, 1) and then (10, 10, 11, 11) give (0, 0, 11, 11).
void Surface::Touch(const Rect& area) {
    ++generation_;
    const Rect r{std::max(area.Left, 0), std::max(area.Top, 0), std::min(area.Right, width_),
                 std::min(area.Bottom, height_)};
    if (r.Width() <= 0 || r.Height() <= 0) return;
    if (changed_.Width() <= 0 || changed_.Height() <= 0) {
        changed_ = r;
        return;
    }
    changed_ = {std::min(changed_.Left, r.Left), std::min(changed_.Top, r.Top), std::max(changed_.Right, r.Right),
                std::max(changed_.Bottom, r.Bottom)};
}

Rect Surface::TakeChanged() { return std::exchange(changed_, Rect{}); }

void Surface::Draw(int x, int y, const Surface& src) {
    CopyRect({x, y, x + src.Width(), y + src.Height()}, src, {0, 0, src.Width(), src.Height()});
}

void Surface::CopyRect(const Rect& dest, const Surface& src, const Rect& source) {
    // Walk the destination rectangle, clipped against both surfaces; the
    // source moves in step with it.
    int w = std::min(dest.Width(), source.Width());
    // Nothing is scaled: if the rectangles differ in size, the smaller extent counts.
    int h = std::min(dest.Height(), source.Height());
    int dx = dest.Left, dy = dest.Top, sx = source.Left, sy = source.Top;
    // Cutting one side moves the other along: dx = -3, sx = 0, w = 10 becomes dx = 0, sx = 3, w =
    // 7.
    if (dx < 0) { sx -= dx; w += dx; dx = 0; }
    if (dy < 0) { sy -= dy; h += dy; dy = 0; }
    if (sx < 0) { dx -= sx; w += sx; sx = 0; }
    if (sy < 0) { dy -= sy; h += sy; sy = 0; }
    w = std::min({w, width_ - dx, src.width_ - sx});
    h = std::min({h, height_ - dy, src.height_ - sy});
    if (w <= 0 || h <= 0) return;

    const bool sameDepth = src.depth_ == depth_;
    const int dbpp = BytesPerPixel(), sbpp = src.BytesPerPixel();
    // A copy within one surface is kept out because memcpy does not allow overlapping runs.
    if (sameDepth && copyMode == CopyMode::SrcCopy && &src != this) {
        // The common case, a plain copy between two surfaces, row by row.
        uint8_t* d = Row(dy) + size_t(dx) * dbpp;
        const uint8_t* s = src.Row(sy) + size_t(sx) * sbpp;
        const size_t bytes = size_t(w) * dbpp;
        for (int i = 0; i < h; ++i, d += Stride(), s += src.Stride()) std::memcpy(d, s, bytes);
        Touch({dx, dy, dx + w, dy + h});
        return;
    }
    // Rows are visited so that an overlapping copy within one surface
    // reads each source row before it is overwritten.
    const bool upward = &src == this && dy > sy;
    for (int i = 0; i < h; ++i) {
        // Moving down, the last row goes first. When dy equals sy the overlap lies within a row,
        // and TransferBytes deals with it.
        int row = upward ? h - 1 - i : i;
        uint8_t* d = Row(dy + row) + size_t(dx) * dbpp;
        const uint8_t* s = src.Row(sy + row) + size_t(sx) * sbpp;
        if (sameDepth) {
            TransferBytes(d, s, size_t(w) * dbpp, copyMode);
        } else {
            // Differing depths mean two distinct surfaces, so overlap cannot occur here. The mode
            // combines bytes already converted to this surface's layout.
            uint8_t tmp[4];
            for (int k = 0; k < w; ++k) {
                uint8_t r, g, b;
                ReadRGB(src.depth_, s + size_t(k) * sbpp, r, g, b);
                WriteRGB(depth_, tmp, r, g, b);
                TransferBytes(d + size_t(k) * dbpp, tmp, dbpp, copyMode);
            }
        }
    }
    Touch({dx, dy, dx + w, dy + h});
}

void Surface::FillRect(const Rect& r) {
    if (brush.style == BrushStyle::Clear) return;
    int left = std::max(r.Left, 0), top = std::max(r.Top, 0);
    int right = std::min(r.Right, width_), bottom = std::min(r.Bottom, height_);
    if (left >= right || top >= bottom) return;
    uint32_t px = PixelOf(brush.color);
    const int bpp = BytesPerPixel();
    uint8_t pattern[4] = {uint8_t(px), uint8_t(px >> 8), uint8_t(px >> 16), uint8_t(px >> 24)};
    // The first row pixel by pixel, the others copied from it: a window-sized
    // clear is a page turn's largest part.
    uint8_t* first = Row(top) + size_t(left) * bpp;
    // Only the first bpp bytes of the pattern are used, two of them at depth 16.
    for (int x = left; x < right; ++x) std::memcpy(first + size_t(x - left) * bpp, pattern, bpp);
    const size_t bytes = size_t(right - left) * bpp;
    for (int y = top + 1; y < bottom; ++y) std::memcpy(Row(y) + size_t(left) * bpp, first, bytes);
    Touch({left, top, right, bottom});
}

}  // namespace platform
