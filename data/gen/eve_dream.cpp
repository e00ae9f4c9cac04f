// A dream in white: a field of pale flowers dissolving into light, the
// long-haired girl seen against it, reaching up after the canary that
// flies away into the glow; petals, feathers and motes drift round her.
#include <algorithm>
#include <cmath>

#include "gen/figure.h"
#include "gen/finish.h"
#include "gen/glow.h"
#include "gen/gradient.h"
#include "gen/noise.h"
#include "gen/petals.h"
#include "gen/pictures.h"
#include "gen/soften.h"

namespace datagen {

namespace {

const Point kSource{430.0f, 150.0f};  // where the light pours from

void PaintLight(Canvas& canvas) {
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const float d = std::hypot(float(x) - kSource.x, (float(y) - kSource.y) * 1.2f);
            // White at the heart, through pale gold to a soft lilac rim.
            const Gradient ramp{
                {0.0f, Hex(0xffffff)}, {0.25f, Hex(0xfff6e4)}, {0.6f, Hex(0xf4e0e8)}, {1.0f, Hex(0xc8b8dc)}};
            Rgb c = ramp.At(d / 520.0f);
            // Faint rays fanning out from the source.
            const float a = std::atan2(float(y) - kSource.y, float(x) - kSource.x);
            const float ray = Fbm(a * 6.0f, 0.5f, 3, 71);
            c = c + Hex(0xfff0d0) * (0.12f * SmoothStep(0.45f, 0.75f, ray) * SmoothStep(600.0f, 80.0f, d));
            canvas.At(x, y) = c;
        }
}

void PaintField(Canvas& canvas) {
    Rng rng(72);
    // Flowers: five small petals round a golden heart, larger and clearer
    // towards us; the far ones melt into the light. Drawn in layers (stems,
    // then petals, then hearts) so the whole field costs a few masks.
    Mask stems(640, 480), pink(640, 480), cream(640, 480), hearts(640, 480);
    for (int i = 0; i < 900; ++i) {
        const float t = std::pow(rng.Unit(), 0.7f);
        const float y = 330.0f + t * 170.0f, x = rng.Range(-10.0f, 650.0f);
        const float size = 1.5f + t * 6.0f;
        Mask& petals = rng.Unit() < 0.5f ? pink : cream;
        for (int k = 0; k < 5; ++k) {
            const float a = float(k) * 1.2566f + rng.Range(0.0f, 1.0f);
            FillEllipse(petals, {x + std::cos(a) * size * 0.6f, y + std::sin(a) * size * 0.35f}, size * 0.45f,
                        size * 0.3f, a);
        }
        FillLimb(stems, {x, y + size * 0.3f}, {x + rng.Range(-3.0f, 3.0f), y + size * 4.0f}, size * 0.18f, size * 0.1f);
        FillEllipse(hearts, {x, y}, size * 0.2f, size * 0.15f);
    }
    auto fade = [](int y) { return 1.0f - std::clamp((float(y) - 330.0f) / 170.0f, 0.0f, 1.0f); };
    canvas.Paint(
        stems, [&](int, int y) { return Mix(Hex(0x6a8a6a), Hex(0xd8d0e0), fade(y)); }, 0.8f);
    canvas.Paint(pink, [&](int, int y) { return Mix(Hex(0xf8d0dc), Hex(0xffffff), fade(y) * 0.7f); });
    canvas.Paint(cream, [&](int, int y) { return Mix(Hex(0xfff4e0), Hex(0xffffff), fade(y) * 0.7f); });
    canvas.Paint(hearts, [&](int, int y) { return Mix(Hex(0xf0c040), Hex(0xfff8e8), fade(y) * 0.6f); });
}

// The canary flying off, wings up, into the light.
void PaintBirdInFlight(Canvas& canvas) {
    const Point c{468.0f, 118.0f};
    const float s = 1.3f;
    Mask bird(640, 480);
    auto at = [&](float x, float y) { return Point{c.x + x * s, c.y + y * s}; };
    FillEllipse(bird, c, 9.0f * s, 5.0f * s, -0.5f);
    FillEllipse(bird, at(7.0f, -6.0f), 4.2f * s, 4.0f * s);
    FillPolygon(bird, {at(-6.0f, 3.0f), at(-17.0f, 9.0f), at(-15.0f, 4.0f), at(-5.0f, -1.0f)});
    FillPolygon(bird, {at(-2.0f, -2.0f), at(-10.0f, -20.0f), at(-2.0f, -17.0f), at(6.0f, -24.0f), at(4.0f, -3.0f)});
    FillPolygon(bird, {at(0.0f, 0.0f), at(8.0f, -12.0f), at(16.0f, -14.0f), at(6.0f, 2.0f)});
    Bloom(canvas, bird, 10, Hex(0xffd860), 0.5f);
    canvas.Paint(bird, Hex(0xffd23a));
    Mask beak(640, 480);
    FillPolygon(beak, {at(10.5f, -7.0f), at(15.0f, -5.5f), at(10.5f, -4.5f)});
    canvas.Paint(beak, Hex(0xf08a2c));
    Mask eye(640, 480);
    FillEllipse(eye, at(8.5f, -7.0f), 1.0f, 1.0f);
    canvas.Paint(eye, Hex(0x1a1020));
}

void PaintGirl(Canvas& canvas) {
    FigurePose pose;
    pose.hairLength = 1.0f;
    pose.wind = 0.9f;
    pose.leftArm = 0.25f;
    pose.rightArm = 2.5f;  // reaching up and out towards the bird
    pose.turn = 0.5f;
    const Figure girl = DrawFigure(640, 480, {250.0f, 600.0f}, 470.0f, pose);
    const Mask whole = girl.Whole();
    // Backlit: the figure is a deep violet shape whose edges the light
    // eats into.
    canvas.Paint(whole,
                 [](int, int y) { return Mix(Hex(0x2a1e3a), Hex(0x6a5878), SmoothStep(150.0f, 480.0f, float(y))); });
    canvas.Paint(girl.hair, Hex(0x100a18));
    // Her red ribbon, the one colour the light leaves her.
    const float H = 470.0f;
    const Point knot{250.0f + 0.06f * H, 600.0f - 0.965f * H};
    Mask bow(640, 480);
    FillPolygon(bow, {knot, {knot.x + 16.0f, knot.y - 16.0f}, {knot.x + 22.0f, knot.y - 2.0f}});
    FillPolygon(bow, {knot, {knot.x - 6.0f, knot.y - 20.0f}, {knot.x - 16.0f, knot.y - 8.0f}});
    FillLimb(bow, knot, {knot.x + 10.0f, knot.y + 24.0f}, 5.0f, 2.0f);
    FillEllipse(bow, knot, 4.0f, 4.0f);
    canvas.Paint(bow, Hex(0x8a1a2e));
    Bloom(canvas, whole, 3, Hex(0xfff4e0), 0.35f);
    RimLight(canvas, whole, kSource.x - 250.0f, kSource.y - 300.0f, 4, Hex(0xfff0d8), 0.9f);
}

void PaintDrift(Canvas& canvas) {
    Rng rng(74);
    for (int i = 0; i < 40; ++i) {
        const Point p{rng.Range(0.0f, 640.0f), rng.Range(0.0f, 420.0f)};
        AddGlow(canvas, p, rng.Range(3.0f, 9.0f), Mix(Hex(0xfff0c8), Hex(0xf8d0f0), rng.Unit()), rng.Range(0.1f, 0.3f));
    }
    ScatterPetals(canvas, rng, 45, {0, 0, 640, 460}, 9.0f, 0.85f);
    // White feathers, as if shed by a bird made of light.
    for (int i = 0; i < 7; ++i) {
        const Point p{rng.Range(40.0f, 620.0f), rng.Range(40.0f, 400.0f)};
        const float a = rng.Range(-1.0f, 1.0f), len = rng.Range(14.0f, 24.0f);
        Mask vane(640, 480), shaft(640, 480);
        FillEllipse(vane, p, len * 0.5f, len * 0.16f, a);
        const Point tip{p.x + std::cos(a) * len * 0.6f, p.y + std::sin(a) * len * 0.6f};
        FillLimb(shaft, {p.x - std::cos(a) * len * 0.5f, p.y - std::sin(a) * len * 0.5f}, tip, 0.8f, 0.4f);
        canvas.Paint(vane, Hex(0xfffcf8), 0.9f);
        canvas.Paint(shaft, Hex(0xd8c8c8));
    }
}

}  // namespace

Canvas PaintWhiteDream() {
    Canvas canvas(640, 480);
    PaintLight(canvas);
    PaintField(canvas);
    PaintGirl(canvas);
    PaintBirdInFlight(canvas);
    PaintDrift(canvas);
    // A dream's softness: a blurred, brightened copy laid over the sharp one.
    Canvas haze = canvas;
    BlurCanvas(haze, 8);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const Rgb sharp = canvas.At(x, y), soft = haze.At(x, y);
            canvas.At(x, y) = Mix(sharp, soft * 1.1f, 0.35f);
        }
    AddGlow(canvas, kSource, 60.0f, Hex(0xffffff), 0.5f);
    SpanLevels(canvas);
    return canvas;
}

}  // namespace datagen
