// The story's own title card: a spring morning, a branch of cherry in
// full bloom reaching in from the corner, petals on the air, the canary
// flying across, and the name カナリエ set in deep blue.
#include <algorithm>
#include <cmath>
#include <string>

#include "gen/curve.h"
#include "gen/daysky.h"
#include "gen/finish.h"
#include "gen/foliage.h"
#include "gen/glow.h"
#include "gen/gradient.h"
#include "gen/lettering.h"
#include "gen/noise.h"
#include "gen/petals.h"
#include "gen/pictures.h"

namespace datagen {

namespace {

const Point kLight{-0.3f, -1.0f};

// A branch from the top-left corner: a dark bough forking into twigs,
// each twig heavy with clusters of blossom.
void PaintBranch(Canvas& canvas) {
    Mask wood(640, 480);
    Rng rng(81);
    std::vector<Point> tips;
    struct Twig {
        Point from;
        float angle, length, width;
        int depth;
    };
    std::vector<Twig> todo{{{-30.0f, 50.0f}, 0.3f, 150.0f, 20.0f, 4}, {{30.0f, -30.0f}, 1.0f, 100.0f, 12.0f, 3}};
    while (!todo.empty()) {
        const Twig t = todo.back();
        todo.pop_back();
        // Cherry wood zigzags: each piece bends a little at a knot.
        const Point mid{t.from.x + std::cos(t.angle + 0.15f) * t.length * 0.5f,
                        t.from.y + std::sin(t.angle + 0.15f) * t.length * 0.5f};
        const Point end{mid.x + std::cos(t.angle - 0.15f) * t.length * 0.5f,
                        mid.y + std::sin(t.angle - 0.15f) * t.length * 0.5f};
        FillLimb(wood, t.from, mid, t.width, t.width * 0.85f);
        FillLimb(wood, mid, end, t.width * 0.85f, t.width * 0.7f);
        tips.push_back(end);
        if (t.depth > 0) tips.push_back(mid);
        if (t.depth == 0) continue;
        for (float side : {-1.0f, 1.0f})
            todo.push_back({end, t.angle + side * rng.Range(0.3f, 0.6f) + 0.1f, t.length * rng.Range(0.5f, 0.62f),
                            t.width * 0.62f, t.depth - 1});
    }
    canvas.Paint(wood, [](int x, int y) {
        const float n = Fbm(float(x) / 6.0f, float(y) / 6.0f, 2, 82);
        return Mix(Hex(0x1e1418), Hex(0x5a4044), n * 0.6f);
    });
    // Blossom in clusters round the twig ends and along the boughs.
    for (size_t i = 0; i < tips.size(); ++i) {
        const Point c{tips[i].x + rng.Range(-10.0f, 10.0f), tips[i].y + rng.Range(-8.0f, 8.0f)};
        const float r = rng.Range(13.0f, 24.0f);
        PaintClump(canvas, c, r * 1.1f, r * 0.9f, kSakura, kLight, 0.55f, uint32_t(900 + i));
    }
    // A few single flowers standing out, five petals round a darker heart.
    for (size_t i = 0; i < tips.size(); i += 2) {
        const Point c{tips[i].x + rng.Range(-18.0f, 18.0f), tips[i].y + rng.Range(-14.0f, 14.0f)};
        Mask petals(640, 480), heart(640, 480);
        const float turn = rng.Range(0.0f, 1.2f);
        for (int k = 0; k < 5; ++k) {
            const float a = turn + float(k) * 1.2566f;
            FillEllipse(petals, {c.x + std::cos(a) * 6.0f, c.y + std::sin(a) * 6.0f}, 5.5f, 4.2f, a);
        }
        FillEllipse(heart, c, 2.4f, 2.4f);
        canvas.Paint(petals, [&](int x, int y) {
            const float d = std::hypot(float(x) - c.x, float(y) - c.y);
            return Mix(Hex(0xe88aaa), Hex(0xfff4f8), SmoothStep(1.0f, 9.0f, d));
        });
        canvas.Paint(heart, Hex(0xc8506a));
    }
}

void PaintBird(Canvas& canvas) {
    const Point c{300.0f, 330.0f};
    const float s = 1.6f;
    Mask body(640, 480), wing(640, 480);
    auto at = [&](float x, float y) { return Point{c.x + x * s, c.y + y * s}; };
    FillEllipse(body, c, 9.0f * s, 5.0f * s, -0.25f);
    FillEllipse(body, at(8.0f, -4.0f), 4.3f * s, 4.0f * s);
    FillPolygon(body, {at(-6.0f, 2.0f), at(-18.0f, 7.0f), at(-16.0f, 2.0f), at(-6.0f, -2.0f)});
    FillPolygon(wing, {at(-3.0f, -2.0f), at(-12.0f, -19.0f), at(-3.0f, -15.0f), at(5.0f, -22.0f), at(4.0f, -3.0f)});
    Bloom(canvas, body, 8, Hex(0xffe080), 0.3f);
    canvas.Paint(body, Hex(0xffd43a));
    canvas.Paint(wing, Hex(0xe8b828));
    Mask beak(640, 480), eye(640, 480);
    FillPolygon(beak, {at(11.5f, -5.0f), at(16.0f, -3.5f), at(11.5f, -2.5f)});
    FillEllipse(eye, at(9.5f, -5.0f), 1.1f, 1.1f);
    canvas.Paint(beak, Hex(0xf08a2c));
    canvas.Paint(eye, Hex(0x1a1020));
}

void PaintName(Canvas& canvas) {
    constexpr int kMargin = 20;
    const std::string title = "カナリエ";
    const Lettering large("IPAMincho:lang=ja", 80, title);
    const Lettering small("IPAMincho:lang=ja", 18, "kanarie");
    const Mask name = large.Render(title, 12, kMargin);
    const Mask latin = small.Render("kanarie", 10, kMargin);
    const int x = 610 - name.Width() + kMargin, y = 200;
    // A haze of white behind the letters lifts them off the sky.
    Bloom(canvas, name, 16, Hex(0xffffff), 0.8f, x, y);
    canvas.Paint(
        name,
        [&](int, int py) {
            return Mix(Hex(0x1a2458), Hex(0x3a4a8a), std::clamp(float(py - y - kMargin) / 80.0f, 0.0f, 1.0f));
        },
        1.0f, x, y);
    const int lx = x + (name.Width() - latin.Width()) / 2, ly = y + name.Height() - 2 * kMargin + 2;
    Bloom(canvas, latin, 6, Hex(0xffffff), 0.6f, lx, ly);
    canvas.Paint(latin, Hex(0x3a4a8a), 1.0f, lx, ly);
}

}  // namespace

Canvas PaintTitleCard() {
    Canvas canvas(640, 480);
    DaySky sky;
    sky.horizon = 480.0f;
    sky.zenith = Hex(0x6aa4e8);
    sky.low = Hex(0xfbe8e0);
    sky.sun = {560.0f, 80.0f};
    sky.glare = 0.55f;
    sky.clouds = 5;
    sky.cloudTop = 430.0f;
    sky.cloudBottom = 540.0f;
    sky.cloudSize = 1.5f;
    sky.cloudShade = Hex(0xd8c8dc);
    sky.seed = 12;
    PaintDaySky(canvas, sky);
    AddGlow(canvas, sky.sun, 50.0f, Hex(0xfff8e8), 0.5f);
    PaintBranch(canvas);
    Rng rng(83);
    ScatterPetals(canvas, rng, 60, {160, 0, 480, 480}, 9.0f);
    PaintBird(canvas);
    PaintName(canvas);
    Vignette(canvas, 0.15f);
    SpanLevels(canvas);
    return canvas;
}

}  // namespace datagen
