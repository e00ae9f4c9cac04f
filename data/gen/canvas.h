#pragma once
// A painting surface in floating-point RGB, 0..1 per channel, so layers of
// haze and glow can stack before anything is rounded to bytes.
#include <cstdint>
#include <vector>

#include "gen/mask.h"

namespace datagen {

struct Rgb {
    float r = 0, g = 0, b = 0;
};

// 0xRRGGBB, the way colours are picked in a paint program.
constexpr Rgb Hex(uint32_t rrggbb) {
    return {float((rrggbb >> 16) & 0xFF) / 255.0f, float((rrggbb >> 8) & 0xFF) / 255.0f,
            float(rrggbb & 0xFF) / 255.0f};
}
constexpr Rgb operator+(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
constexpr Rgb operator*(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
constexpr Rgb operator*(Rgb a, Rgb b) { return {a.r * b.r, a.g * b.g, a.b * b.b}; }
constexpr Rgb Mix(Rgb a, Rgb b, float t) { return a * (1.0f - t) + b * t; }
constexpr float Luma(Rgb c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

class Canvas {
public:
    Canvas(int width, int height, Rgb fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Rgb& At(int x, int y) { return pixels_[y * width_ + x]; }
    const Rgb& At(int x, int y) const { return pixels_[y * width_ + x]; }

    // Paint: the colour covers the pixel by `alpha`.
    void Blend(int x, int y, Rgb colour, float alpha);
    // Light: adds to what is there, as glows and sparkles do.
    void Add(int x, int y, Rgb colour, float amount);

    // Paints through a coverage mask laid with its corner at (ox, oy),
    // asking `colourAt(x, y)` for the colour of each canvas pixel touched.
    template <class ColourAt>
    void Paint(const Mask& mask, ColourAt colourAt, float opacity = 1.0f, int ox = 0, int oy = 0) {
        for (int my = 0; my < mask.Height(); ++my)
            for (int mx = 0; mx < mask.Width(); ++mx) {
                const float c = mask.At(mx, my);
                if (c > 0.0f) Blend(ox + mx, oy + my, colourAt(ox + mx, oy + my), c * opacity);
            }
    }
    void Paint(const Mask& mask, Rgb colour, float opacity = 1.0f, int ox = 0, int oy = 0);
    void Light(const Mask& mask, Rgb colour, float amount, int ox = 0, int oy = 0);

    // 24-bit RGB, top row first. A fixed-seed dither under one step keeps
    // long sky gradients from banding, and the same canvas always gives the
    // same bytes; values already on a step come out exactly.
    std::vector<uint8_t> ToBytes(uint32_t seed = 1) const;

private:
    int width_, height_;
    std::vector<Rgb> pixels_;
};

}  // namespace datagen
