/*
 * Blends paint and adds light on float pixels, rounding to bytes only in the final export. Mask
 * painting goes through Blend and mask lighting through Add, and both skip pixels off the canvas,
 * so a mask may overhang the edges.
 */
#include "gen/canvas.h"

#include <algorithm>
#include <cmath>

#include "gen/noise.h"

namespace datagen {

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), fill) {}

void Canvas::Blend(int x, int y, Rgb colour, float alpha) {
    if (!Contains(x, y) || alpha <= 0.0f) return;
    Rgb& p = At(x, y);
    p = Mix(p, colour, std::min(alpha, 1.0f));
}

void Canvas::Add(int x, int y, Rgb colour, float amount) {
    if (!Contains(x, y) || amount <= 0.0f) return;
    // Sums are not capped, so stacked light can pass 1 and stays that way until ToBytes clamps it.
    At(x, y) = At(x, y) + colour * amount;
}

void Canvas::Paint(const Mask& mask, Rgb colour, float opacity, int ox, int oy) {
    Paint(mask, [colour](int, int) { return colour; }, opacity, ox, oy);
}

void Canvas::Light(const Mask& mask, Rgb colour, float amount, int ox, int oy) {
    for (int my = 0; my < mask.Height(); ++my)
        for (int mx = 0; mx < mask.Width(); ++mx) Add(ox + mx, oy + my, colour, mask.At(mx, my) * amount);
}

std::vector<uint8_t> Canvas::ToBytes(uint32_t seed) const {
    std::vector<uint8_t> out;
    out.reserve(pixels_.size() * 3);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            const Rgb& p = At(x, y);
            const float channels[3] = {p.r, p.g, p.b};
            for (int c = 0; c < 3; ++c) {
                // Seed times three plus the channel gives each channel its own noise: seed 1 uses
                // 3, 4 and 5.
                const float dither = HashUnit(x, y, seed * 3 + uint32_t(c));
                // A level of 100.25 becomes 101 only where the dither reaches 0.75, otherwise 100.
                const float v = std::floor(channels[c] * 255.0f + dither);
                // Clamping must precede the cast, since converting an out-of-range float to a byte
                // is undefined.
                out.push_back(uint8_t(std::clamp(v, 0.0f, 255.0f)));
            }
        }
    return out;
}

}  // namespace datagen
