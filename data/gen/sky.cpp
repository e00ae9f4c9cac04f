/*
 * Paints the evening sky from the top of the canvas down past the horizon. SkyAt gives the bare
 * sky colour at a point, and PaintSky fills the whole canvas with it before adding stars, sun and
 * clouds on top. The far shore asks SkyAt for its haze colour as well, so a change there shifts
 * the land along with the sky. Position and size of everything follow from the Dusk passed in.
 */
#include <algorithm>
#include <cmath>

#include "gen/dusk.h"
#include "gen/glow.h"
#include "gen/gradient.h"
#include "gen/noise.h"

namespace datagen {

namespace {

const Gradient& EveningRamp() {
    static const Gradient ramp{{0.00f, Hex(0x11153a)}, {0.26f, Hex(0x25275a)}, {0.50f, Hex(0x4f3f7c)},
                               {0.70f, Hex(0x985a86)}, {0.85f, Hex(0xdc8a7c)}, {0.95f, Hex(0xf8c286)},
                               {1.00f, Hex(0xffe0a6)}};
    return ramp;
}

void PaintClouds(Canvas& canvas, const Dusk& dusk) {
    const int top = int(dusk.horizon * 0.45f), bottom = int(dusk.horizon) - 3;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const float fy = float(y), fx = float(x);
            // Fades the clouds in over 60 rows from the top of their band and out again between 40
            // and 6 rows above the horizon, so neither end shows a hard line.
            const float band = SmoothStep(float(top), float(top) + 60.0f, fy) *
                               (1.0f - SmoothStep(dusk.horizon - 40.0f, dusk.horizon - 6.0f, fy));
            if (band <= 0.0f) continue;
            // Stretched far along x: the long flat streaks of an evening sky.
            const float n = Fbm(fx / 230.0f, fy / 11.0f, 5, 11);
            const float density = SmoothStep(0.50f, 0.74f, n) * band;
            if (density <= 0.0f) continue;
            // Lit from below by the sun, more the nearer it is.
            const float below = n - Fbm(fx / 230.0f, (fy + 3.0f) / 11.0f, 5, 11);
            const float sunward = std::exp(-std::pow((fx - dusk.sun.x) / 240.0f, 2.0f));
            // With no underside term, a cloud in the sun's column gets 0.8, one 240 pixels aside
            // about 0.45, and one far off 0.25.
            const float lit = std::clamp(0.25f + 0.55f * sunward + below * 4.0f, 0.0f, 1.0f);
            const Rgb colour = Mix(Hex(0x6c4478), Hex(0xffb48c), lit);
            canvas.Blend(x, y, colour, density * 0.85f);
        }
}

void PaintStars(Canvas& canvas, const Dusk& dusk, const Box& keepClear) {
    Rng rng(2024);
    for (int i = 0; i < 90; ++i) {
        const float x = rng.Range(4.0f, float(canvas.Width()) - 4.0f);
        // The power crowds stars towards the top: a draw of 0.5 becomes about 0.33 of the range.
        const float y = 24.0f + std::pow(rng.Unit(), 1.6f) * dusk.horizon * 0.5f;
        const float size = rng.Unit();
        const float twinkle = rng.Range(0.5f, 1.0f);
        // A skipped star has made four calls to the Rng and a kept one makes a fifth for its
        // colour, so changing the box also rearranges the stars that come after.
        if (keepClear.Contains(int(x), int(y))) continue;
        // Only the brightest stars show through the glow low in the sky.
        const float fade = 1.0f - SmoothStep(40.0f, dusk.horizon * 0.58f, y);
        const Rgb colour = Mix(Hex(0xcfd8ff), Hex(0xfff1d8), rng.Unit());
        const float strength = fade * twinkle;
        if (size < 0.88f) {
            AddGlow(canvas, {x, y}, 0.55f + size * 0.35f, colour, strength * 0.8f);
            continue;
        }
        // A few bright ones with a small four-pointed sparkle.
        AddGlow(canvas, {x, y}, 1.3f, colour, strength);
        for (int d = 1; d <= 5; ++d) {
            const float arm = strength * 0.45f * (1.0f - float(d) / 6.0f);
            canvas.Add(int(x) + d, int(y), colour, arm);
            canvas.Add(int(x) - d, int(y), colour, arm);
            canvas.Add(int(x), int(y) + d, colour, arm);
            canvas.Add(int(x), int(y) - d, colour, arm);
        }
    }
}

void PaintSun(Canvas& canvas, const Dusk& dusk) {
    AddGlow(canvas, dusk.sun, 120.0f, Hex(0xff8850), 0.20f);
    AddGlow(canvas, dusk.sun, 45.0f, Hex(0xffb070), 0.40f);
    Mask disc(canvas.Width(), canvas.Height());
    FillEllipse(disc, dusk.sun, dusk.sunRadius, dusk.sunRadius);
    const float top = dusk.sun.y - dusk.sunRadius;
    canvas.Paint(disc, [&](int, int y) {
        return Mix(Hex(0xfff8e2), Hex(0xffcf7e), std::clamp((float(y) - top) / (2.0f * dusk.sunRadius), 0.0f, 1.0f));
    });
    // Laid over the finished disc to soften its rim; the two wide glows go down earlier so that
    // the disc covers their middle.
    AddGlow(canvas, dusk.sun, dusk.sunRadius * 1.2f, Hex(0xfff0c8), 0.35f);
}

}  // namespace

Rgb SkyAt(const Dusk& dusk, float x, float y) {
    // The ramp runs from 0 at the top to 1 at the horizon. The clamp holds the end colours for
    // rows beneath the horizon and for callers that pass a y above the picture.
    Rgb colour = EveningRamp().At(std::clamp(y / dusk.horizon, 0.0f, 1.0f));
    // The sky glows wide and low around the setting sun.
    const float dx = (x - dusk.sun.x) / 300.0f, dy = (y - dusk.sun.y) / 140.0f;
    return colour + Hex(0xff7a48) * (0.22f * std::exp(-(dx * dx + dy * dy)));
}

void PaintSky(Canvas& canvas, const Dusk& dusk, const Box& keepClear) {
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) canvas.At(x, y) = SkyAt(dusk, float(x) + 0.5f, float(y) + 0.5f);
    PaintStars(canvas, dusk, keepClear);
    PaintSun(canvas, dusk);
    // Clouds come last so that they veil the sun and stars.
    PaintClouds(canvas, dusk);
}

}  // namespace datagen
