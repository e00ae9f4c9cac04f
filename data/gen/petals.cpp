/*
 * Draws petals pixel by pixel from an implicit shape. ScatterPetals picks random positions and
 * looks and hands each petal to PaintPetal, which blends it onto the canvas.
 */
#include "gen/petals.h"

#include <algorithm>
#include <cmath>

namespace datagen {

void PaintPetal(Canvas& canvas, Point centre, float length, float angle, float opacity, float tone) {
    const float c = std::cos(angle), s = std::sin(angle);
    const float rx = length * 0.5f, ry = length * 0.3f;
    // rx is the longer half-axis, so this square holds the petal at any angle. `length` must be
    // positive, as both half-axes divide below.
    const int reach = int(rx) + 2;
    const Rgb pale = Mix(Hex(0xf4a6c0), Hex(0xfff0f4), tone);
    for (int y = int(centre.y) - reach; y <= int(centre.y) + reach; ++y)
        for (int x = int(centre.x) - reach; x <= int(centre.x) + reach; ++x) {
            const float dx = float(x) + 0.5f - centre.x, dy = float(y) + 0.5f - centre.y;
            const float u = (dx * c + dy * s) / rx, v = (-dx * s + dy * c) / ry;
            // Narrower towards the stalk end, with the notch at the tip.
            const float taper = v / (0.65f + 0.35f * (u + 1.0f) * 0.5f);
            float k = u * u + taper * taper;
            // The outline is k = 1. Past u = 0.75, k is already above 0.56, so adding 0.6 always
            // empties the notch.
            if (u > 0.75f && std::abs(v) < 0.22f) k += 0.6f;
            // Scaling by rx keeps the soft rim of similar pixel width at different sizes: with rx
            // = 5 the petal is solid once k falls to about 0.67.
            const float cover = std::clamp((1.0f - k) * rx * 0.6f, 0.0f, 1.0f);
            canvas.Blend(x, y, Mix(Hex(0xe48aa8), pale, 0.5f + 0.5f * v), cover * opacity);
        }
}

void ScatterPetals(Canvas& canvas, Rng& rng, int count, const Box& area, float size, float opacity) {
    for (int i = 0; i < count; ++i) {
        const Point p{rng.Range(float(area.x), float(area.x + area.w)),
                      rng.Range(float(area.y), float(area.y + area.h))};
        PaintPetal(canvas, p, size * rng.Range(0.67f, 1.33f), rng.Range(0.0f, 6.2832f), opacity * rng.Range(0.7f, 1.0f),
                   rng.Unit());
    }
}

}  // namespace datagen
