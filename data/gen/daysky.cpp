#include "gen/daysky.h"

#include <algorithm>
#include <cmath>

#include "gen/gradient.h"
#include "gen/noise.h"

namespace datagen {

Rgb DaySkyAt(const DaySky& sky, float x, float y) {
    const float t = std::clamp(y / sky.horizon, 0.0f, 1.0f);
    Rgb colour = Mix(sky.zenith, sky.low, std::pow(t, 1.8f));
    const float d = std::hypot(x - sky.sun.x, y - sky.sun.y);
    return colour + Hex(0xfff6e0) * (sky.glare * std::exp(-d / 160.0f));
}

namespace {

// One heap: round puffs on a flat base, biggest in the middle, cut off
// flat underneath, drawn into a mask the size of its own box.
struct Heap {
    Mask mask;
    int x, y;
};

Heap BuildHeap(Rng& rng, Point base, float width) {
    const float tall = width * 0.55f;
    const int pad = 4;
    // Wide enough for the outermost puffs, which overhang the base.
    Heap heap{Mask(int(width * 2.1f) + 2 * pad, int(tall * 1.6f) + 2 * pad), int(base.x - width * 1.05f) - pad,
              int(base.y - tall * 1.6f) - pad};
    const int puffs = 5 + int(width / 18.0f);
    for (int i = 0; i < puffs; ++i) {
        const float u = rng.Range(-0.5f, 0.5f);
        const float r = width * (0.16f + 0.22f * (1.0f - std::abs(u) * 1.7f)) * rng.Range(0.7f, 1.1f);
        const Point c{base.x + u * width - float(heap.x), base.y - r * rng.Range(0.35f, 0.85f) - float(heap.y)};
        FillEllipse(heap.mask, c, r * 1.15f, r * 0.9f);
    }
    // The flat underside, slightly ragged.
    const int cut = int(base.y) - heap.y;
    for (int y = cut; y < heap.mask.Height(); ++y)
        for (int x = 0; x < heap.mask.Width(); ++x) heap.mask.At(x, y) *= std::max(0.0f, 1.0f - float(y - cut) / 3.0f);
    return heap;
}

}  // namespace

void PaintDaySky(Canvas& canvas, const DaySky& sky) {
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) canvas.At(x, y) = DaySkyAt(sky, float(x) + 0.5f, float(y) + 0.5f);

    Rng rng(sky.seed);
    for (int i = 0; i < sky.clouds; ++i) {
        const float depth = rng.Unit();  // 0 high and near, 1 low and far
        const Point base{rng.Range(-40.0f, float(canvas.Width()) + 40.0f),
                         sky.cloudTop + (sky.cloudBottom - sky.cloudTop) * depth};
        const float width = sky.cloudSize * (200.0f - 120.0f * depth) * rng.Range(0.7f, 1.2f);
        Heap heap = BuildHeap(rng, base, width);
        Mask soft = heap.mask;
        soft.Blur(std::max(2, int(width / 22.0f)));
        // Light falls from the sun's side: a pixel is lit as much as the
        // cloud thins out a little way towards the sun.
        const float dx = sky.sun.x - base.x, dy = sky.sun.y - (base.y - width * 0.3f);
        const float len = std::max(1.0f, std::hypot(dx, dy));
        const float reach = width * 0.12f;
        const int sx = int(std::lround(dx / len * reach)), sy = int(std::lround(dy / len * reach));
        const uint32_t seed = sky.seed * 31U + uint32_t(i);
        const float haze = 0.35f * depth;
        for (int y = 0; y < heap.mask.Height(); ++y)
            for (int x = 0; x < heap.mask.Width(); ++x) {
                float c = heap.mask.At(x, y);
                if (c <= 0.0f) continue;
                const float px = float(heap.x + x), py = float(heap.y + y);
                // Soft, torn edges.
                const float n = Fbm(px / 18.0f, py / 14.0f, 4, seed);
                c *= SmoothStep(0.15f, 0.6f, soft.At(x, y) + (n - 0.5f) * 0.5f);
                if (c <= 0.0f) continue;
                const float shadowed = soft.Get(x + sx, y + sy);
                const float under = SmoothStep(0.45f, 1.0f, float(y) / float(heap.mask.Height()));
                float lit = std::clamp(1.15f - shadowed * 0.9f - under * 0.45f + (n - 0.5f) * 0.5f, 0.0f, 1.0f);
                Rgb colour = Mix(sky.cloudShade, sky.cloudLit, lit);
                colour = Mix(colour, DaySkyAt(sky, px, py), haze);
                canvas.Blend(int(px), int(py), colour, c * 0.95f);
            }
    }
}

}  // namespace datagen
