#include <algorithm>
#include <cmath>

#include "gen/dusk.h"
#include "gen/gradient.h"
#include "gen/noise.h"

namespace datagen {

namespace {

// Ripples seen in perspective: each one is about 30 pixels wide and 5 high
// at the bottom of the picture and shrinks towards the horizon in
// proportion to its distance below it. Down the picture the noise runs at
// one unit per ripple height, which, integrated, is a logarithm.
float Ripple(const Dusk& dusk, float x, float y, uint32_t seed) {
    const float below = y - dusk.horizon + 2.0f;
    const float across = (x - dusk.sun.x) / (0.19f * below + 1.0f);
    const float down = 36.0f * std::log(0.028f * below + 0.3f);
    return Fbm(across, down, 3, seed);
}

}  // namespace

void PaintSea(Canvas& canvas, const Dusk& dusk) {
    const float depthSpan = float(canvas.Height()) - dusk.horizon;
    for (int y = int(dusk.horizon); y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            const float below = fy - dusk.horizon;
            const float t = below / depthSpan;
            // Water mirrors the sky, a little higher up the sky the nearer
            // it is, and darkens towards the viewer.
            const Rgb mirrored = SkyAt(dusk, fx, dusk.horizon - below * 1.4f);
            Rgb water = Mix(mirrored * 0.78f, Hex(0x101232), std::pow(t, 0.7f) * 0.85f);

            // Ripples: calm near the horizon where they blur together.
            const float calm = SmoothStep(0.0f, 26.0f, below);
            const float n = Ripple(dusk, fx, fy, 5);
            water = water * (1.0f + (n - 0.5f) * 0.55f * calm);

            // The sun's path: broad and soft, with sharp glints where the
            // ripples face the light, widening towards the viewer.
            const float width = 10.0f + below * 0.55f;
            const float dx = (fx - dusk.sun.x) / width;
            const float across = std::exp(-dx * dx);
            const float glint = SmoothStep(0.62f, 0.74f, n) * calm + (1.0f - calm) * 0.5f;
            const float fade = 1.0f - 0.6f * t;
            water = water + Hex(0xffac58) * (across * fade * (0.2f + 0.9f * glint));
            canvas.At(x, y) = water;
        }
}

}  // namespace datagen
