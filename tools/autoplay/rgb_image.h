#pragma once
// Pictures on their way out of the program, as plain 8-bit R, G, B rows,
// whatever the depth of the surface they came from.
#include <cstdint>
#include <vector>

#include "platform/surface.h"

namespace autoplay {

struct RgbImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * 3 bytes a row, top row first

    RgbImage() = default;
    RgbImage(int w, int h) : width(w), height(h), pixels(size_t(w) * size_t(h) * 3, 0) {}
    uint8_t* Row(int y) { return pixels.data() + size_t(y) * size_t(width) * 3; }
    const uint8_t* Row(int y) const { return pixels.data() + size_t(y) * size_t(width) * 3; }
};

// Row y of the surface as R, G, B bytes (3 * Width() of them), at 16
// (5-5-5), 24 or 32 bits.
void RgbRow(const platform::Surface& s, int y, uint8_t* out);

// The surface at w x h, each pixel the average of the pixels its area
// covers: text and marks stay visible as grey strokes instead of vanishing
// as they would if every fourth pixel were picked.
RgbImage Shrink(const platform::Surface& s, int w, int h);

// The picture onto the surface with its top-left at (x, y), clipped.
void Paste(platform::Surface& dest, int x, int y, const RgbImage& src);

}  // namespace autoplay
