#include "gen/title.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gen/canary.h"
#include "gen/glow.h"
#include "gen/gradient.h"
#include "gen/lettering.h"
#include "gen/noise.h"
#include "gen/tree.h"

namespace datagen {

namespace {

constexpr Rgb kNight = Hex(0x0a0916);  // the near land against the light

// Top of the near hill at x: it rises from the water on the right of the
// bay to a rounded crest where the tree stands.
float HillTop(float x) {
    constexpr float crest = 566.0f, top = 316.0f;
    // Low swells break the curve so it reads as ground, not geometry.
    const float swell = 5.0f * (ValueNoise(x / 38.0f, 0.5f, 17) - 0.5f);
    if (x < crest) return top + swell + 172.0f * std::pow((crest - x) / 226.0f, 2.0f);
    return top + swell + 14.0f * std::pow((x - crest) / 74.0f, 2.0f);
}

void PaintNearHill(Canvas& canvas, const Dusk& dusk) {
    Mask land(canvas.Width(), canvas.Height());
    std::vector<Point> outline;
    for (float x = 330.0f; x <= 642.0f; x += 2.0f) outline.push_back({x, HillTop(x)});
    outline.push_back({642.0f, 482.0f});
    outline.push_back({330.0f, 482.0f});
    FillPolygon(land, outline);
    // Grass along the crest, leaning with the sea wind.
    Rng rng(404);
    for (float x = 360.0f; x < 640.0f; x += rng.Range(1.2f, 3.2f)) {
        const float y = HillTop(x) + 1.5f;
        const float tall = rng.Range(2.0f, 7.0f) * (x > 420.0f ? 1.0f : 0.6f);
        FillLimb(land, {x, y}, {x + rng.Range(0.5f, 3.5f), y - tall}, 1.2f, 0.3f);
    }
    // The tree on the crest, and the low bare branch the canary sits on.
    GrowTree(land, {572.0f, 318.0f}, 192.0f, 9);
    FillLimb(land, {566.0f, 276.0f}, {522.0f, 262.0f}, 5.0f, 3.0f);
    FillLimb(land, {522.0f, 262.0f}, {486.0f, 262.0f}, 3.0f, 1.4f);
    FillLimb(land, {497.0f, 262.0f}, {485.0f, 255.0f}, 1.3f, 0.6f);

    canvas.Paint(land, [&](int, int y) {
        // The hill catches a little of the sky's colour on its upper slope.
        return Mix(Hex(0x1c1430), kNight, SmoothStep(dusk.horizon - 10.0f, 470.0f, float(y)));
    });
    // The low sun on the left traces the crest and the crown in gold.
    RimLight(canvas, land, -1.0f, -0.35f, 2, Hex(0xff9a5a), 0.55f);
}

// The bird is painted on a copy first only to learn its shape: its glow
// has to go down before the bird itself.
void PaintCanaryWithGlow(Canvas& canvas) {
    const Point feet{510.0f, 261.0f};
    Canvas lit = canvas;
    const Mask bird = PaintCanary(lit, feet, 1.4f);
    Bloom(canvas, bird, 9, Hex(0xffd060), 0.55f);
    Bloom(canvas, bird, 3, Hex(0xffe38a), 0.35f);
    canvas.Paint(bird, [&lit](int x, int y) { return lit.At(x, y); });
}

constexpr int kMargin = 24;  // room around rendered lettering for its glow

// Sets one line of lettering with its corner at (x, y): warm white, a
// shadow to lift it off the sky and a golden glow that belongs to the
// evening light. `weight` scales shadow and glow with the size of the type.
void SetLine(Canvas& canvas, const Mask& line, int x, int y, float weight) {
    Mask shadow = line;
    shadow.Blur(int(std::lround(3.0f * weight)));
    canvas.Paint(shadow, Hex(0x0c0a20), 0.7f, x + 2, y + 3);
    Bloom(canvas, line, int(std::lround(12.0f * weight)), Hex(0xffb060), 0.55f, x, y);
    const int top = y + kMargin, span = line.Height() - 2 * kMargin;
    canvas.Paint(line, [&](int, int py) {
        return Mix(Hex(0xfffcf2), Hex(0xffe3a4), std::clamp(float(py - top) / float(span), 0.0f, 1.0f));
    }, 1.0f, x, y);
}

void PaintLettering(Canvas& canvas) {
    const std::string title = "カナリエ";
    const std::string subtitle = "kanarie";
    const Lettering large("IPAMincho:lang=ja", 92, title);
    const Lettering small("IPAMincho:lang=ja", 19, subtitle);
    const Mask name = large.Render(title, 10, kMargin);
    const Mask latin = small.Render(subtitle, 9, kMargin);

    const Box& box = kTitleLettering;
    const int nameX = box.x + (box.w - name.Width()) / 2, nameY = box.y - 10;
    const int latinX = box.x + (box.w - latin.Width()) / 2, latinY = nameY + name.Height() - 2 * kMargin + 4;
    SetLine(canvas, name, nameX, nameY, 1.0f);
    SetLine(canvas, latin, latinX, latinY, 0.4f);

    // Hairlines either side of the Latin name.
    const float lineY = float(latinY + latin.Height() / 2) + 1.0f;
    Mask rules(canvas.Width(), canvas.Height());
    const float left = float(latinX + kMargin), right = float(latinX + latin.Width() - kMargin);
    FillLimb(rules, {left - 70.0f, lineY}, {left - 12.0f, lineY}, 0.2f, 1.0f);
    FillLimb(rules, {right + 12.0f, lineY}, {right + 70.0f, lineY}, 1.0f, 0.2f);
    canvas.Paint(rules, Hex(0xffe3a4), 0.8f);
}

// Motes of light rising from the bird's beak in a lazy curve, fainter as
// they drift off, as if it were singing.
void PaintSong(Canvas& canvas) {
    Rng rng(58);
    const Point beak{490.0f, 242.0f};
    for (int i = 0; i < 9; ++i) {
        const float t = (float(i) + rng.Range(0.2f, 0.8f)) / 9.0f;
        const Point p{beak.x - t * 72.0f + std::sin(t * 7.0f) * 6.0f, beak.y - t * 50.0f - std::sin(t * 3.1f) * 8.0f};
        AddGlow(canvas, p, rng.Range(0.7f, 1.2f) * (1.2f - 0.5f * t), Hex(0xffe6a0), 0.9f * (1.0f - 0.75f * t));
    }
}

// Corners fall off a little, holding the eye on the light.
void Vignette(Canvas& canvas) {
    const float cx = float(canvas.Width()) * 0.5f, cy = float(canvas.Height()) * 0.5f;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const float dx = (float(x) - cx) / cx, dy = (float(y) - cy) / cy;
            canvas.At(x, y) = canvas.At(x, y) * (1.0f - 0.22f * SmoothStep(0.5f, 1.6f, dx * dx + dy * dy));
        }
}

}  // namespace

Canvas PaintTitle() {
    Canvas canvas(kPictureWidth, kPictureHeight);
    const Dusk dusk;
    PaintSky(canvas, dusk, kTitleLettering);
    PaintSea(canvas, dusk);
    PaintFarShore(canvas, dusk, 190.0f);
    // Haze along the horizon where sea and sky meet under the sun.
    AddGlow(canvas, {dusk.sun.x, dusk.horizon}, 30.0f, Hex(0xffb070), 0.25f);
    PaintNearHill(canvas, dusk);
    PaintCanaryWithGlow(canvas);
    PaintSong(canvas);
    PaintLettering(canvas);
    Vignette(canvas);
    return canvas;
}

}  // namespace datagen
