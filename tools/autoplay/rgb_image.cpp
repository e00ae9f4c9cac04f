#include "autoplay/rgb_image.h"

#include <algorithm>

namespace autoplay {

RgbImage ToRgb(const platform::Surface& s) {
    RgbImage out(s.Width(), s.Height());
    const int bpp = s.BytesPerPixel();
    for (int y = 0; y < s.Height(); ++y) {
        const uint8_t* p = s.Row(y);
        uint8_t* q = out.Row(y);
        for (int x = 0; x < s.Width(); ++x, p += bpp, q += 3) platform::ReadRGB(s.Depth(), p, q[0], q[1], q[2]);
    }
    return out;
}

RgbImage Shrink(const RgbImage& src, int w, int h) {
    RgbImage out(w, h);
    if (src.width == 0 || src.height == 0) return out;
    for (int y = 0; y < h; ++y) {
        const int y0 = y * src.height / h, y1 = std::max(y0 + 1, (y + 1) * src.height / h);
        for (int x = 0; x < w; ++x) {
            const int x0 = x * src.width / w, x1 = std::max(x0 + 1, (x + 1) * src.width / w);
            uint32_t sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                const uint8_t* p = src.Row(sy) + size_t(x0) * 3;
                for (int sx = x0; sx < x1; ++sx, p += 3)
                    for (int c = 0; c < 3; ++c) sum[c] += p[c];
            }
            const uint32_t n = uint32_t((y1 - y0) * (x1 - x0));
            uint8_t* q = out.Row(y) + size_t(x) * 3;
            for (int c = 0; c < 3; ++c) q[c] = uint8_t((sum[c] + n / 2) / n);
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
            if (dx < 0 || dx >= dest.Width()) continue;
            platform::WriteRGB(dest.Depth(), dest.Row(dy) + size_t(dx) * bpp, p[0], p[1], p[2]);
        }
    }
    dest.Touch({x, y, x + src.width, y + src.height});
}

}  // namespace autoplay
