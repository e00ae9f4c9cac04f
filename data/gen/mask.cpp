/*
 * Stores coverage row by row in one float array and combines, softens or cuts it in place. Get and
 * Cover tolerate positions outside the mask, whereas At does no check and needs valid ones. Blur
 * runs BoxPass along rows and then columns, using step to walk either way through the same array.
 */
#include "gen/mask.h"

#include <algorithm>

namespace datagen {

Mask::Mask(int width, int height)
    : width_(width), height_(height), cover_(size_t(width) * size_t(height), 0.0f) {}

float Mask::Get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0.0f;
    return At(x, y);
}

void Mask::Cover(int x, int y, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) return;
    float& v = At(x, y);
    // The new coverage fills only what is still open: 0.5 over 0.5 gives 0.5 + 0.5 - 0.25 = 0.75.
    v = std::min(1.0f, v + coverage - v * coverage);
}

namespace {

// One running-sum box pass along a line of `n` values `step` apart; what
// lies beyond the ends counts as empty so shapes fade out at the border.
void BoxPass(float* line, int n, int step, int radius, std::vector<float>& scratch) {
    scratch.assign(n, 0.0f);
    const float scale = 1.0f / float(2 * radius + 1);
    float sum = 0.0f;
    // Loads all but the last value of the first window; the main loop adds that one at i = 0.
    for (int i = 0; i < std::min(radius, n); ++i) sum += line[i * step];
    for (int i = 0; i < n; ++i) {
        if (i + radius < n) sum += line[(i + radius) * step];
        if (i - radius - 1 >= 0) sum -= line[(i - radius - 1) * step];
        // Results go to scratch because the original values are still needed when they leave the
        // window. The divisor stays at full width near the ends, so with radius 1 a line of ones
        // starts at 2/3.
        scratch[i] = sum * scale;
    }
    for (int i = 0; i < n; ++i) line[i * step] = scratch[i];
}

}  // namespace

void Mask::Blur(int radius) {
    if (radius <= 0) return;
    std::vector<float> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height_; ++y) BoxPass(&At(0, y), width_, 1, radius, scratch);
        for (int x = 0; x < width_; ++x) BoxPass(&At(x, 0), height_, width_, radius, scratch);
    }
}

void Mask::Subtract(const Mask& other, int dx, int dy) {
    // Reading at x - dx shifts the other shape by +dx before it is cut out.
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) At(x, y) *= 1.0f - other.Get(x - dx, y - dy);
}

}  // namespace datagen
