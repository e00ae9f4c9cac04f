/*
 * Combines and measures masks. Keep and Merge change their first argument in place, while
 * InnerEdge and Crop return new masks. Reads of a second mask go through Mask::Get, so its size
 * may differ and whatever lies beyond it counts as empty. A box from Bounds can be passed to Crop
 * to cut a shape out with its margin.
 */
#include "gen/maskops.h"

#include <algorithm>
#include <vector>

namespace datagen {

// Coverages multiply, so half within half leaves a quarter.
void Keep(Mask& mask, const Mask& within) {
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x) mask.At(x, y) *= within.Get(x, y);
}

void Merge(Mask& mask, const Mask& other) {
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x) mask.Cover(x, y, other.Get(x, y));
}

Mask InnerEdge(const Mask& mask, int radius) {
    const int w = mask.Width(), h = mask.Height();
    // Erosion is a running minimum, across then down.
    Mask across(w, h), eroded(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float low = 1.0f;
            // Pixels beyond the border read as 0, so a shape touching the border gets an edge
            // there too.
            for (int d = -radius; d <= radius; ++d) low = std::min(low, mask.Get(x + d, y));
            across.At(x, y) = low;
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float low = 1.0f;
            for (int d = -radius; d <= radius; ++d) low = std::min(low, across.Get(x, y + d));
            eroded.At(x, y) = low;
        }
    Mask edge(w, h);
    // Deep inside, the eroded value equals the original and the result is 0; within radius pixels
    // of empty space it has dropped, leaving a band on the inner side of the outline.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) edge.At(x, y) = std::max(0.0f, mask.At(x, y) - eroded.At(x, y));
    return edge;
}

Box Bounds(const Mask& mask, int margin) {
    // Starts inside out, so the first covered pixel sets all four limits and x1 stays -1 if there
    // is none.
    int x0 = mask.Width(), y0 = mask.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x)
            if (mask.At(x, y) > 0.0f) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return {0, 0, 0, 0};
    x0 = std::max(0, x0 - margin), y0 = std::max(0, y0 - margin);
    x1 = std::min(mask.Width() - 1, x1 + margin), y1 = std::min(mask.Height() - 1, y1 + margin);
    // Limits are inclusive, hence the + 1: columns 10 to 19 with margin 3 become 7 to 22, a width
    // of 16.
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

Mask Crop(const Mask& mask, const Box& box) {
    Mask out(box.w, box.h);
    for (int y = 0; y < box.h; ++y)
        for (int x = 0; x < box.w; ++x) out.At(x, y) = mask.Get(box.x + x, box.y + y);
    return out;
}

}  // namespace datagen
