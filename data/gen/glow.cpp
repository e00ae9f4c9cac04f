/*
 * Works out light and hands it to the canvas: AddGlow pixel by pixel through Canvas::Add, Bloom
 * and RimLight by building a mask and passing it to Canvas::Light. The caller's shape is left
 * unchanged, since Bloom blurs a copy and RimLight fills a mask of its own. Nothing is kept
 * between calls.
 */
#include "gen/glow.h"

#include <algorithm>
#include <cmath>

namespace datagen {

void AddGlow(Canvas& canvas, Point centre, float radius, Rgb colour, float strength) {
    const float reach = radius * 5.0f;
    const int x0 = std::max(0, int(centre.x - reach)), x1 = std::min(canvas.Width() - 1, int(centre.x + reach));
    const int y0 = std::max(0, int(centre.y - reach)), y1 = std::min(canvas.Height() - 1, int(centre.y + reach));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float dx = float(x) + 0.5f - centre.x, dy = float(y) + 0.5f - centre.y;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d >= reach) continue;
            const float q = d / radius;
            const float fade = 1.0f - d / reach;
            // At d = radius, q is 1 and fade is 0.8, so the pixel gets 0.5 * 0.64 = 0.32 of the
            // strength.
            canvas.Add(x, y, colour, strength / (1.0f + q * q) * fade * fade);
        }
}

void Bloom(Canvas& canvas, const Mask& shape, int radius, Rgb colour, float amount, int ox, int oy) {
    Mask soft = shape;
    soft.Blur(radius);
    canvas.Light(soft, colour, amount, ox, oy);
}

void RimLight(Canvas& canvas, const Mask& shape, float dx, float dy, int depth, Rgb colour, float amount) {
    const float length = std::sqrt(dx * dx + dy * dy);
    Mask rim(shape.Width(), shape.Height());
    for (int d = 1; d <= depth; ++d) {
        const int sx = int(std::lround(dx / length * float(d))), sy = int(std::lround(dy / length * float(d)));
        // Nearer the edge the rim is brighter.
        const float weight = 1.0f - float(d - 1) / float(depth);
        for (int y = 0; y < shape.Height(); ++y)
            for (int x = 0; x < shape.Width(); ++x) {
                // High where this pixel is covered and the one d steps towards the light is not.
                // The maximum keeps overlapping steps from adding up: with depth 4 the weights are
                // 1, 0.75, 0.5 and 0.25.
                const float open = shape.At(x, y) * (1.0f - shape.Get(x + sx, y + sy));
                rim.At(x, y) = std::max(rim.At(x, y), open * weight);
            }
    }
    canvas.Light(rim, colour, amount);
}

}  // namespace datagen
