// A summer night on the hill: the Milky Way across the sky, a shooting
// star, the lights of the town round the bay below, and the great tree of
// the summer day with the two girls beside it, black against the stars.
#include <algorithm>
#include <cmath>

#include "gen/figure.h"
#include "gen/finish.h"
#include "gen/foliage.h"
#include "gen/glow.h"
#include "gen/gradient.h"
#include "gen/hill_tree.h"
#include "gen/nightsky.h"
#include "gen/noise.h"
#include "gen/pictures.h"

namespace datagen {

namespace {

constexpr float kHorizon = 318.0f;
constexpr Rgb kDark = Hex(0x05060e);
// Leaves by starlight: all but black, their tops a breath bluer.
constexpr Leafage kNightLeaves{Hex(0x05060e), Hex(0x05060e), Hex(0x070912), Hex(0x0c1020), Hex(0x182038)};
// The great tree stands to the right, a little further off than in the
// summer picture, its crown clear of the girls and of the shooting star.
constexpr float kTreeX = 565.0f, kTreeScale = 0.7f;

float HillTop(float x) {
    return 372.0f + 0.00042f * (x - 470.0f) * (x - 470.0f) + 4.0f * (ValueNoise(x / 50.0f, 0.0f, 61) - 0.5f);
}

// The bay: dark water holding the sky's glow, the town's lights strung
// along the far shore and wavering down into the water.
void PaintBay(Canvas& canvas) {
    for (int y = int(kHorizon); y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const float t = float(y - int(kHorizon)) / 80.0f;
            canvas.At(x, y) = Mix(Hex(0x1a2a50), Hex(0x070a1c), std::min(1.0f, t));
        }
    Mask shore(640, 480);
    std::vector<Point> outline{{-2.0f, kHorizon + 2.0f}};
    for (float x = -2.0f; x <= 642.0f; x += 4.0f)
        outline.push_back(
            {x, kHorizon - 6.0f - 10.0f * Fbm(x / 90.0f, 0.0f, 3, 62) - 8.0f * SmoothStep(300.0f, 0.0f, x)});
    outline.push_back({642.0f, kHorizon + 2.0f});
    FillPolygon(shore, outline);
    canvas.Paint(shore, Hex(0x0c1024));
    Rng rng(63);
    for (int i = 0; i < 160; ++i) {
        const Point p{rng.Range(0.0f, 640.0f), kHorizon - rng.Range(0.0f, 12.0f)};
        const Rgb colour = rng.Unit() < 0.8f ? Hex(0xffc878) : Hex(0xe8f0ff);
        AddGlow(canvas, p, rng.Range(0.4f, 0.8f), colour, 0.9f);
        if (rng.Unit() < 0.5f)
            for (int d = 3; d < 22; d += 2)
                canvas.Add(int(p.x), int(2.0f * kHorizon - p.y) + d, colour, 0.12f * (1.0f - float(d) / 22.0f));
    }
}

void PaintShootingStar(Canvas& canvas) {
    const Point from{150.0f, 70.0f}, to{260.0f, 118.0f};
    for (int i = 0; i <= 120; ++i) {
        const float t = float(i) / 120.0f;
        const Point p{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        AddGlow(canvas, p, 0.5f + 0.5f * t, Hex(0xe8f0ff), 0.06f + 0.12f * t * t);
    }
    AddGlow(canvas, to, 1.4f, Hex(0xffffff), 1.0f);
    AddGlow(canvas, to, 6.0f, Hex(0xa8c0ff), 0.3f);
}

void PaintHillAndFigures(Canvas& canvas) {
    Mask land(640, 480);
    std::vector<Point> outline;
    for (float x = -2.0f; x <= 642.0f; x += 3.0f) outline.push_back({x, HillTop(x)});
    outline.push_back({642.0f, 482.0f});
    outline.push_back({-2.0f, 482.0f});
    FillPolygon(land, outline);
    Rng rng(64);
    for (float x = 0.0f; x < 640.0f; x += rng.Range(1.5f, 3.5f)) {
        const float y = HillTop(x) + 1.5f;
        FillLimb(land, {x, y}, {x + rng.Range(-1.0f, 3.0f), y - rng.Range(2.0f, 7.0f)}, 1.2f, 0.3f);
    }
    const HillTree tree = ShapeHillTree(640, 480, {kTreeX, HillTop(kTreeX) + 2.0f}, kTreeScale);
    FigurePose sara;
    sara.hairLength = 0.95f;
    sara.wind = 0.2f;
    sara.turn = 0.2f;
    sara.rightArm = 0.05f;
    FigurePose hitomi;
    hitomi.hairLength = 0.05f;
    hitomi.wind = 0.2f;
    hitomi.turn = -0.2f;
    hitomi.leftArm = 0.05f;
    // Hitomi points up at the falling star.
    hitomi.rightArm = 2.6f;
    const Figure a = DrawFigure(640, 480, {312.0f, HillTop(312.0f) + 4.0f}, 112.0f, sara);
    const Figure b = DrawFigure(640, 480, {354.0f, HillTop(354.0f) + 4.0f}, 106.0f, hitomi);
    const Mask aw = a.Whole(), bw = b.Whole();
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            land.Cover(x, y, tree.wood.At(x, y));
            land.Cover(x, y, aw.At(x, y));
            land.Cover(x, y, bw.At(x, y));
        }
    canvas.Paint(land, kDark);
    // The faint blue of the sky along every edge that faces it.
    RimLight(canvas, land, 0.0f, -1.0f, 1, Hex(0x6a80c0), 0.25f);
    // The crown over the trunk, its clumps' tops catching the sky's glow.
    for (size_t i = 0; i < tree.crown.size(); ++i) {
        const LeafClump& clump = tree.crown[i];
        PaintClump(canvas, clump.centre, clump.r * 1.2f, clump.r * 0.9f, kNightLeaves, {0.0f, -1.0f}, 0.45f,
                   uint32_t(700 + i));
    }
}

}  // namespace

Canvas PaintStarryNight() {
    Canvas canvas(640, 480);
    NightSky sky;
    sky.horizon = kHorizon;
    sky.zenith = Hex(0x02030c);
    sky.low = Hex(0x1c3060);
    sky.stars = 1100;
    sky.milkyWay = true;
    sky.bandFrom = {80.0f, 400.0f};
    sky.bandTo = {600.0f, -60.0f};
    sky.seed = 33;
    PaintNightSky(canvas, sky);
    PaintShootingStar(canvas);
    PaintBay(canvas);
    PaintHillAndFigures(canvas);
    Vignette(canvas, 0.3f);
    SpanLevels(canvas);
    return canvas;
}

}  // namespace datagen
