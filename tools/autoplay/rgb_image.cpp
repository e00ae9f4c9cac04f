/*
 * Moves pictures between surfaces of different depths and packed 8-bit RGB. Shrink reads its
 * source through RgbRow and averages blocks of it, and Paste writes an RgbImage back in the target
 * surface's own depth. Nothing is kept between calls.
 */
#include "autoplay/rgb_image.h"

#include <algorithm>

namespace autoplay {

void RgbRow(const platform::Surface& s, int y, uint8_t* out) {
    const int bpp = s.BytesPerPixel();
    const uint8_t* p = s.Row(y);
    for (int x = 0; x < s.Width(); ++x, p += bpp, out += 3) platform::ReadRGB(s.Depth(), p, out[0], out[1], out[2]);
}

RgbImage Shrink(const platform::Surface& s, int w, int h) {
    RgbImage out(w, h);
    // An empty source gives a black picture of the size asked for.
    if (s.Empty()) return out;
    // One output row at a time, from the source rows it covers, converted once.
    std::vector<uint32_t> sum(size_t(w) * 3);
    std::vector<uint8_t> row(size_t(s.Width()) * 3);
    for (int y = 0; y < h; ++y) {
        // Covers source rows y0 up to, not including, y1: shrinking 10 rows to 4, row 1 takes rows
        // 2 to 4. The max keeps one row when enlarging, so n below is never zero.
        const int y0 = y * s.Height() / h, y1 = std::max(y0 + 1, (y + 1) * s.Height() / h);
        std::fill(sum.begin(), sum.end(), 0);
        for (int sy = y0; sy < y1; ++sy) {
            RgbRow(s, sy, row.data());
            for (int x = 0; x < w; ++x) {
                const int x0 = x * s.Width() / w, x1 = std::max(x0 + 1, (x + 1) * s.Width() / w);
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 3; ++c) sum[size_t(x) * 3 + c] += row[size_t(sx) * 3 + c];
            }
        }
        uint8_t* q = out.Row(y);
        for (int x = 0; x < w; ++x) {
            const int x0 = x * s.Width() / w, x1 = std::max(x0 + 1, (x + 1) * s.Width() / w);
            const uint32_t n = uint32_t((y1 - y0) * (x1 - x0));
            // Adding n / 2 rounds to nearest: eight white pixels among 16 sum to 2040, and (2040 +
            // 8) / 16 gives 128.
            for (int c = 0; c < 3; ++c) q[x * 3 + c] = uint8_t((sum[size_t(x) * 3 + c] + n / 2) / n);
        }
    }
    return out;
}

void Paste(platform::Surface& dest, int x, int y, const RgbImage& src) {
    const int bpp = dest.BytesPerPixel();
    for (int sy = 0; sy < src.height; ++sy) {
        const int dy = y + sy;
        if (dy < 0 || dy >= dest.Height()) continue;
        const uint8_t* p = src.Row(sy);
        for (int sx = 0; sx < src.width; ++sx, p += 3) {
            const int dx = x + sx;
            // The loop header still advances p, so clipped pixels keep source and target in step.
            if (dx < 0 || dx >= dest.Width()) continue;
            platform::WriteRGB(dest.Depth(), dest.Row(dy) + size_t(dx) * bpp, p[0], p[1], p[2]);
        }
    }
    dest.Touch({x, y, x + src.width, y + src.height});
}

}  // namespace autoplay
