/*
 * Paints a night backdrop in layers. PaintNightSky overwrites every canvas pixel with the gradient
 * from NightSkyAt plus an optional luminous band, then adds stars on top, so it has to run before
 * anything that should stay visible. PaintMoon is a separate pass over what the canvas already
 * holds. The stars share one Rng seeded from sky.seed, so adding, removing or reordering a draw
 * changes the stars after it.
 */
#include "gen/nightsky.h"

#include <algorithm>
#include <cmath>

#include "gen/glow.h"
#include "gen/gradient.h"
#include "gen/noise.h"

namespace datagen {

Rgb NightSkyAt(const NightSky& sky, float y) {
    // The exponent holds the dark zenith colour far down the sky: halfway to the horizon t is 0.5
    // and 0.5^2.2 is about 0.22, so only 22% of `low` is mixed in. Below the horizon the clamp
    // keeps t at 1.
    const float t = std::clamp(y / sky.horizon, 0.0f, 1.0f);
    return Mix(sky.zenith, sky.low, std::pow(t, 2.2f));
}

void PaintNightSky(Canvas& canvas, const NightSky& sky) {
    const float bx = sky.bandTo.x - sky.bandFrom.x, by = sky.bandTo.y - sky.bandFrom.y;
    // The two ends of the band must differ, because blen is a divisor here and in the star
    // offsets.
    const float blen = std::hypot(bx, by);
    auto band = [&](float x, float y, float& along) {
        const float rx = x - sky.bandFrom.x, ry = y - sky.bandFrom.y;
        along = (rx * bx + ry * by) / blen;
        const float across = (rx * by - ry * bx) / blen;
        // The band swells and narrows along its course.
        const float width = 55.0f + 20.0f * std::sin(along / 90.0f);
        return std::exp(-(across * across) / (width * width));
    };
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            Rgb colour = NightSkyAt(sky, fy);
            if (sky.milkyWay) {
                float along = 0.0f;
                const float b = band(fx, fy, along);
                // The falloff drops under 0.01 about 2.1 widths from the axis; stopping there
                // spares most distant pixels the two noise sums.
                if (b > 0.01f) {
                    const float dust = Fbm(fx / 60.0f, fy / 60.0f, 5, sky.seed + 7);
                    const float lanes = SmoothStep(0.45f, 0.7f, Fbm(fx / 28.0f + 3.0f, fy / 28.0f, 4, sky.seed + 9));
                    const float glow = b * (0.5f + dust) * (1.0f - 0.7f * lanes * b);
                    const Rgb tint = Mix(Hex(0x6a76c8), Hex(0xe0b8d8), SmoothStep(0.4f, 0.8f, dust));
                    colour = colour + tint * (0.28f * glow);
                }
            }
            canvas.At(x, y) = colour;
        }
    Rng rng(sky.seed);
    for (int i = 0; i < sky.stars; ++i) {
        float x = rng.Range(0.0f, float(canvas.Width())), y = rng.Range(0.0f, sky.horizon);
        // Stars crowd into the band.
        if (sky.milkyWay && rng.Unit() < 0.45f) {
            // Two draws summed give a triangular spread within 70 pixels either side of the axis,
            // densest on it.
            const float t = rng.Unit(), off = (rng.Unit() + rng.Unit() - 1.0f) * 70.0f;
            x = sky.bandFrom.x + bx * t + by / blen * off;
            y = sky.bandFrom.y + by * t - bx / blen * off;
        }
        const float fade = 1.0f - SmoothStep(sky.horizon * 0.6f, sky.horizon, y);
        // The sixth power makes large stars rare: about 82% of draws land below 0.3 and become
        // single pixels, and about 6% exceed 0.7 and gain the cross of arms.
        const float size = std::pow(rng.Unit(), 6.0f);
        const Rgb colour = Mix(Hex(0xbcc8ff), Hex(0xfff0d8), rng.Unit());
        const float strength = fade * rng.Range(0.35f, 1.0f);
        if (size < 0.3f) {
            canvas.Add(int(x), int(y), colour, strength * (0.35f + size * 2.0f));
            continue;
        }
        AddGlow(canvas, {x, y}, 0.6f + size * 0.8f, colour, strength);
        if (size > 0.7f)
            for (int d = 1; d <= 6; ++d) {
                const float arm = strength * 0.4f * (1.0f - float(d) / 7.0f);
                canvas.Add(int(x) + d, int(y), colour, arm);
                canvas.Add(int(x) - d, int(y), colour, arm);
                canvas.Add(int(x), int(y) + d, colour, arm);
                canvas.Add(int(x), int(y) - d, colour, arm);
            }
    }
}

void PaintMoon(Canvas& canvas, Point centre, float radius, float phase) {
    // Both glows go down before the disc, which is then painted over them.
    AddGlow(canvas, centre, radius * 3.0f, Hex(0x6a88c8), 0.25f);
    AddGlow(canvas, centre, radius * 1.2f, Hex(0xc8d8ff), 0.35f);
    Mask disc(canvas.Width(), canvas.Height());
    FillEllipse(disc, centre, radius, radius);
    Mask shade(canvas.Width(), canvas.Height());
    FillEllipse(shade, {centre.x - radius * 2.0f * phase, centre.y - radius * 0.2f * phase}, radius, radius);
    disc.Subtract(shade);
    canvas.Paint(disc, [&](int x, int y) {
        // Sampled at canvas coordinates with a fixed seed, so the mottling depends on where the
        // moon stands.
        const float n = Fbm(float(x) / 9.0f, float(y) / 9.0f, 3, 515);
        return Mix(Hex(0xdfe6f2), Hex(0xfffcf0), SmoothStep(0.3f, 0.7f, n));
    });
}

}  // namespace datagen
