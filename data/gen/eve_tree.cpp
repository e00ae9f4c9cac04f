// Summer: a great tree alone on a green hill above the bay, and in its
// shade the two girls in their school's sailor uniform, one with long dark
// hair, one with a short chestnut bob, looking out over the sea; a canary
// on a low branch.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "gen/canary.h"
#include "gen/daysky.h"
#include "gen/figure.h"
#include "gen/finish.h"
#include "gen/foliage.h"
#include "gen/glow.h"
#include "gen/gradient.h"
#include "gen/hill_tree.h"
#include "gen/noise.h"
#include "gen/pictures.h"

namespace datagen {

namespace {

constexpr float kHorizon = 250.0f;
const Point kLight{-0.7f, -1.0f};
const Point kTrunk{402.0f, 352.0f};  // where the trunk meets the hill

float HillTop(float x) {
    // Rising from the left to a broad crown under the tree.
    const float u = (x - kTrunk.x) / 420.0f;
    return 338.0f + 95.0f * u * u + 6.0f * (ValueNoise(x / 60.0f, 0.3f, 41) - 0.5f);
}

void PaintDistance(Canvas& canvas) {
    // The bay far below: a band of sea under the horizon and the far
    // headland, hazy blue.
    for (int y = int(kHorizon); y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const float t = std::min(1.0f, float(y - int(kHorizon)) / 100.0f);
            Rgb sea = Mix(Hex(0x9ac4e4), Hex(0x3a7ab8), std::sqrt(t));
            const float glint = SmoothStep(0.72f, 0.8f, Fbm(float(x) / (4.0f + 20.0f * t), float(y) / 1.5f, 2, 43));
            canvas.At(x, y) = sea + Hex(0xffffff) * (glint * 0.35f);
        }
    Mask headland(640, 480);
    std::vector<Point> outline{{-2.0f, kHorizon + 1.0f}};
    for (float x = -2.0f; x < 330.0f; x += 4.0f)
        outline.push_back(
            {x, kHorizon - 18.0f * std::pow(1.0f - x / 330.0f, 0.7f) - 4.0f * ValueNoise(x / 30.0f, 0.0f, 44)});
    outline.push_back({330.0f, kHorizon + 1.0f});
    FillPolygon(headland, outline);
    canvas.Paint(headland, Hex(0x8aa4c4));
}

void PaintHill(Canvas& canvas) {
    for (int x = 0; x < 640; ++x) {
        const float top = HillTop(float(x));
        for (int y = int(top); y < 480; ++y) {
            const float fy = float(y), fx = float(x);
            // Grass combed by the wind into light and dark swathes.
            const float swathe = Fbm(fx / 90.0f + fy / 60.0f, fy / 16.0f, 4, 45);
            const float blades = HashUnit(x, y / 2, 46);
            Rgb c = Mix(Hex(0x4a8a2a), Hex(0xa8d050), SmoothStep(0.35f, 0.7f, swathe) * 0.8f + blades * 0.12f);
            c = Mix(c, Hex(0x2a5a24), SmoothStep(400.0f, 480.0f, fy) * 0.35f);
            const float cover = std::clamp(fy + 1.0f - top, 0.0f, 1.0f);
            canvas.Blend(x, y, c, cover);
        }
    }
    // Tall blades along the crest.
    Rng rng(47);
    Mask grass(640, 480);
    for (float x = 0.0f; x < 640.0f; x += rng.Range(1.5f, 4.0f)) {
        const float y = HillTop(x) + 2.0f;
        FillLimb(grass, {x, y}, {x + rng.Range(1.0f, 5.0f), y - rng.Range(3.0f, 9.0f)}, 1.4f, 0.3f);
    }
    canvas.Paint(grass, Hex(0x6aa03a));
}

// The tree's shadow pooled on the grass under it, dappled.
void PaintShade(Canvas& canvas) {
    for (int y = 330; y < 480; ++y)
        for (int x = 150; x < 640; ++x) {
            const float dx = (float(x) - kTrunk.x - 40.0f) / 230.0f, dy = (float(y) - kTrunk.y - 18.0f) / 40.0f;
            const float d = dx * dx + dy * dy;
            if (d > 1.5f || float(y) < HillTop(float(x))) continue;
            const float dapple = SmoothStep(0.5f, 0.62f, Fbm(float(x) / 14.0f, float(y) / 5.0f, 3, 48));
            const float shade = (1.0f - SmoothStep(0.6f, 1.4f, d)) * (1.0f - 0.7f * dapple);
            canvas.At(x, y) = canvas.At(x, y) * (1.0f - 0.55f * shade);
        }
}

void PaintTree(Canvas& canvas) {
    const HillTree tree = ShapeHillTree(640, 480, kTrunk, 1.0f);
    canvas.Paint(tree.wood, [](int x, int) {
        return Mix(Hex(0x6a5444), Hex(0x2a2018), SmoothStep(kTrunk.x - 20.0f, kTrunk.x + 24.0f, float(x)));
    });
    // The crown: clumps from the back and the underside up to the sunlit top.
    for (size_t i = 0; i < tree.crown.size(); ++i) {
        const LeafClump& clump = tree.crown[i];
        const float shade = -0.25f * SmoothStep(100.0f, 210.0f, clump.centre.y);
        PaintClump(canvas, clump.centre, clump.r * 1.2f, clump.r * 0.9f, kSummerLeaves, kLight, 0.45f,
                   uint32_t(500 + i), 0.0f, {}, shade);
    }
}

void PaintGirls(Canvas& canvas) {
    FigurePose sara;
    sara.hairLength = 0.95f;
    sara.wind = 0.35f;
    sara.leftArm = 0.08f;
    sara.rightArm = 0.05f;
    sara.turn = 0.3f;
    FigurePose hitomi;
    hitomi.hairLength = 0.05f;
    hitomi.wind = 0.3f;
    hitomi.leftArm = 0.06f;
    hitomi.rightArm = 0.2f;
    hitomi.turn = -0.35f;
    const Figure a = DrawFigure(640, 480, {318.0f, 398.0f}, 118.0f, sara);
    const Figure b = DrawFigure(640, 480, {366.0f, 402.0f}, 112.0f, hitomi);
    // The same school's summer uniform on both: white blouse, navy skirt.
    const FigureColours saraColours{Hex(0x1e1a2c), Hex(0xd8a890), Hex(0xd8dce6), Hex(0x1e2848), Hex(0xc89880)};
    const FigureColours hitomiColours{Hex(0x6a3a22), Hex(0xd8a890), Hex(0xd8dce6), Hex(0x1e2848), Hex(0xc89880)};
    // In the tree's shade: colours muted, a little light on their left.
    PaintFigure(canvas, a, saraColours, kLight, Hex(0xfff0c0), 0.35f);
    PaintFigure(canvas, b, hitomiColours, kLight, Hex(0xfff0c0), 0.35f);
    // The square back of the navy sailor collar: from the neck down on
    // Hitomi, only its lower edge below Sara's long hair.
    Mask collar(640, 480);
    for (const auto& [x, feet, H, top] :
         {std::tuple{318.0f, 398.0f, 118.0f, 0.8f}, std::tuple{366.0f, 402.0f, 112.0f, 0.86f}})
        FillPolygon(collar, {{x - 0.1f * H, feet - top * H},
                             {x + 0.1f * H, feet - top * H},
                             {x + 0.08f * H, feet - 0.74f * H},
                             {x - 0.08f * H, feet - 0.74f * H}});
    canvas.Paint(collar, Hex(0x1e2848));
}

}  // namespace

Canvas PaintTwoUnderTree() {
    Canvas canvas(640, 480);
    DaySky sky;
    sky.horizon = kHorizon;
    sky.zenith = Hex(0x2a6ad0);
    sky.low = Hex(0xc8e4f8);
    sky.sun = {60.0f, -40.0f};
    sky.glare = 0.5f;
    sky.clouds = 6;
    sky.cloudTop = 130.0f;
    sky.cloudBottom = 245.0f;
    sky.cloudSize = 1.3f;
    sky.seed = 9;
    PaintDaySky(canvas, sky);
    PaintDistance(canvas);
    PaintHill(canvas);
    PaintShade(canvas);
    PaintTree(canvas);
    PaintGirls(canvas);
    Canvas bird = canvas;
    const Mask shape = PaintCanary(bird, {kTrunk.x - 100.0f, kTrunk.y - 118.0f}, 1.0f);
    Bloom(canvas, shape, 4, Hex(0xffe080), 0.4f);
    canvas.Paint(shape, [&bird](int x, int y) { return bird.At(x, y); });
    Vignette(canvas, 0.2f);
    SpanLevels(canvas);
    return canvas;
}

}  // namespace datagen
