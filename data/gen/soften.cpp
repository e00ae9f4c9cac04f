/*
 * Blurs a canvas in place by running a box average along each row and then each column, three
 * times over.
 */
#include "gen/soften.h"

#include <algorithm>
#include <vector>

namespace datagen {

namespace {

// Averages n pixels lying `step` apart using a running sum, so the cost doesn't grow with the
// radius. Results wait in scratch because the sum still needs the unblurred pixels behind it.
void BoxPass(Rgb* line, int n, int step, int radius, std::vector<Rgb>& scratch) {
    scratch.assign(size_t(n), Rgb{});
    const float scale = 1.0f / float(2 * radius + 1);
    auto sample = [&](int i) { return line[std::clamp(i, 0, n - 1) * step]; };
    Rgb sum{};
    for (int i = -radius; i <= radius; ++i) sum = sum + sample(i);
    for (int i = 0; i < n; ++i) {
        scratch[size_t(i)] = sum * scale;
        sum = sum + sample(i + radius + 1) + sample(i - radius) * -1.0f;
    }
    for (int i = 0; i < n; ++i) line[i * step] = scratch[size_t(i)];
}

}  // namespace

void BlurCanvas(Canvas& canvas, int radius) {
    if (radius <= 0) return;
    std::vector<Rgb> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < canvas.Height(); ++y) BoxPass(&canvas.At(0, y), canvas.Width(), 1, radius, scratch);
        // Stepping by the canvas width walks down a column, which relies on rows being stored back
        // to back.
        for (int x = 0; x < canvas.Width(); ++x)
            BoxPass(&canvas.At(x, 0), canvas.Height(), canvas.Width(), radius, scratch);
    }
}

}  // namespace datagen
