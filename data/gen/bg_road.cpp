// The road to school on a spring morning: cherry trees in full bloom down
// both sides, their crowns meeting overhead, the school at the far end.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gen/daysky.h"
#include "gen/finish.h"
#include "gen/foliage.h"
#include "gen/gradient.h"
#include "gen/noise.h"
#include "gen/petals.h"
#include "gen/pictures.h"
#include "gen/space.h"

namespace datagen {

namespace {

constexpr float kEye = 1.5f;   // eye height above the road
constexpr float kRoad = 1.7f;  // half the road's width
constexpr float kKerb = 2.8f;  // outer edge of the pavements
constexpr float kRow = 3.5f;   // where the trees stand
const Camera kCamera{{320.0f, 232.0f}, 420.0f};
const Point kLight{-0.6f, -1.0f};  // the sun is high on the left, ahead

// Ground point under a pixel below the horizon.
Vec3 GroundAt(float x, float y) {
    const float z = kCamera.focal * kEye / std::max(0.5f, y - kCamera.vanishing.y);
    return {(x - kCamera.vanishing.x) * z / kCamera.focal, kEye, z};
}

// How much the crowns shade the ground at (x, z): dappled, denser under
// the rows and over the pavements than in the middle of the road.
float Dapple(float x, float z) {
    const float under = SmoothStep(0.6f, 2.6f, std::abs(x + 0.5f));
    const float n = Fbm(x / 1.3f + 11.0f, z / 2.2f, 4, 303);
    return SmoothStep(0.42f, 0.56f, n) * (0.45f + 0.55f * under);
}

void PaintGround(Canvas& canvas) {
    const float haze = 0.0f;
    for (int y = int(kCamera.vanishing.y); y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const Vec3 g = GroundAt(float(x) + 0.5f, float(y) + 0.5f);
            const float ax = std::abs(g.x);
            Rgb colour;
            if (ax < kRoad) {
                // Worn asphalt, paler down the middle where the sun falls.
                const float grit = HashUnit(x, y, 5) * 0.06f + Fbm(g.x * 2.0f, g.z * 0.8f, 3, 9) * 0.1f;
                colour = Mix(Hex(0x6c6a78), Hex(0x9a98a4), 0.5f + grit);
                // White edge lines.
                if (std::abs(ax - (kRoad - 0.15f)) < 0.05f) colour = Mix(colour, Hex(0xe8e8e8), 0.85f);
            } else if (ax < kKerb) {
                // Pavement of pale blocks with dark joints.
                const float bu = std::fmod(g.z / 0.4f, 1.0f), bv = std::fmod((ax - kRoad) / 0.37f, 1.0f);
                const float joint = std::max(SmoothStep(0.9f, 0.97f, bu), SmoothStep(0.9f, 0.97f, bv));
                colour = Mix(Hex(0xc4b4a8), Hex(0xd8ccc0), Fbm(g.x * 3.0f, g.z * 1.5f, 2, 13));
                colour = Mix(colour, Hex(0x8a7e78), joint * SmoothStep(18.0f, 6.0f, g.z) * 0.6f);
                if (ax < kRoad + 0.12f) colour = Hex(0xb0aab0);  // kerb stones
            } else {
                // Grass strips under the trees, then the verges.
                colour = Mix(Hex(0x557a34), Hex(0x8aaa4a), Fbm(g.x * 1.5f, g.z * 1.0f, 3, 17));
            }
            // Far away everything fades into the morning haze.
            colour = Mix(colour, Hex(0xd6e0ee), SmoothStep(12.0f, 110.0f, g.z) * 0.8f + haze);
            colour = colour * (1.0f - 0.5f * Dapple(g.x, g.z) * SmoothStep(120.0f, 20.0f, g.z));
            canvas.At(x, y) = colour;
        }
}

// Beyond the grass: a clipped hedge on the left, on the right an old
// rendered wall under a tiled cap, as round a shrine or an old house.
void PaintVerges(Canvas& canvas) {
    Mask wall(canvas.Width(), canvas.Height()), cap(canvas.Width(), canvas.Height());
    FillQuad(wall, kCamera, {4.4f, kEye, 3.0f}, {4.4f, kEye - 1.5f, 3.0f}, {4.4f, kEye - 1.5f, 140.0f},
             {4.4f, kEye, 140.0f});
    FillQuad(cap, kCamera, {4.3f, kEye - 1.5f, 3.0f}, {4.3f, kEye - 1.75f, 3.0f}, {4.3f, kEye - 1.75f, 140.0f},
             {4.3f, kEye - 1.5f, 140.0f});
    canvas.Paint(wall, [](int x, int y) {
        const Vec3 g{4.4f, 0.0f, kCamera.focal * 4.4f / std::max(1.0f, float(x) - kCamera.vanishing.x)};
        const float stain = Fbm(g.z / 2.0f, float(y - kCamera.vanishing.y) / (kCamera.focal / g.z) * 1.5f, 3, 43);
        Rgb c = Mix(Hex(0xd8d0cc), Hex(0xf6f0ea), stain);
        c = c * (1.0f - 0.35f * Dapple(4.0f, g.z));
        return Mix(c, Hex(0xd6e0ee), SmoothStep(12.0f, 110.0f, g.z) * 0.8f);
    });
    canvas.Paint(cap, [](int x, int) {
        const float z = kCamera.focal * 4.3f / std::max(1.0f, float(x) - kCamera.vanishing.x);
        return Mix(Hex(0x3c4050), Hex(0xd6e0ee), SmoothStep(12.0f, 110.0f, z) * 0.8f);
    });
    const Leafage hedge{Hex(0x123820), Hex(0x2c5a2c), Hex(0x4e8a3a), Hex(0x8ebe58), Hex(0xd0ec98)};
    for (float z = 120.0f; z > 3.0f; z -= 0.5f + z * 0.05f) {
        const Point c = kCamera.Project({-4.7f, kEye - 0.55f, z});
        const float r = kCamera.focal / z * 0.62f;
        PaintClump(canvas, c, r * 1.1f, r * 0.95f, hedge, kLight, 0.3f, uint32_t(z * 10.0f),
                   SmoothStep(12.0f, 110.0f, z) * 0.8f, Hex(0xd6e0ee));
    }
}

// Low hills far off, blue with distance, and the roofs of the town
// below them.
void PaintHills(Canvas& canvas) {
    const float horizon = kCamera.vanishing.y;
    for (int x = 0; x < canvas.Width(); ++x) {
        const float fx = float(x);
        const float ridge =
            horizon - 14.0f - 22.0f * Fbm(fx / 140.0f, 0.5f, 4, 77) - 10.0f * SmoothStep(320.0f, 0.0f, fx);
        const float roofs = horizon - 3.0f - 6.0f * std::floor(HashUnit(int(fx / 9.0f), 0, 78) * 2.5f);
        for (int y = int(ridge); y <= int(horizon) + 2; ++y) {
            const float cover = std::clamp(float(y) + 1.0f - ridge, 0.0f, 1.0f);
            canvas.Blend(x, y, Mix(Hex(0x9db4d0), Hex(0xc4d4e6), float(y - int(ridge)) / 30.0f), cover * 0.9f);
            if (float(y) >= roofs)
                canvas.Blend(x, y, HashUnit(int(fx / 9.0f), 1, 79) < 0.5f ? Hex(0x8c9ab4) : Hex(0xb4bccc), 0.8f);
        }
    }
}

// The school at the end of the road: a long white block with rows of
// windows and a clock over the entrance, pale with distance.
void PaintSchool(Canvas& canvas) {
    const float z = 120.0f, y0 = kEye - 1.5f, top = kEye - 16.0f;
    Mask hill(canvas.Width(), canvas.Height());
    FillQuad(hill, kCamera, {-60.0f, kEye + 0.2f, z}, {-60.0f, kEye - 2.0f, z}, {60.0f, kEye - 3.5f, z},
             {60.0f, kEye + 0.2f, z});
    canvas.Paint(hill, Hex(0xa8c0a8));
    Mask block(canvas.Width(), canvas.Height());
    FillQuad(block, kCamera, {-15.0f, y0, z}, {-15.0f, top, z}, {22.0f, top, z}, {22.0f, y0, z});
    canvas.Paint(block, Hex(0xeef0f2));
    Mask tower(canvas.Width(), canvas.Height());
    FillQuad(tower, kCamera, {-2.0f, y0, z - 0.5f}, {-2.0f, top - 4.0f, z - 0.5f}, {3.0f, top - 4.0f, z - 0.5f},
             {3.0f, y0, z - 0.5f});
    canvas.Paint(tower, Hex(0xf8f8f6));
    Mask windows(canvas.Width(), canvas.Height());
    for (int floor = 0; floor < 3; ++floor)
        for (float x = -14.0f; x < 21.0f; x += 2.2f) {
            if (x > -3.0f && x < 3.5f) continue;
            const float wy = y0 - 2.5f - float(floor) * 3.8f;
            FillQuad(windows, kCamera, {x, wy, z}, {x, wy - 1.6f, z}, {x + 1.4f, wy - 1.6f, z}, {x + 1.4f, wy, z});
        }
    canvas.Paint(windows, Hex(0x90a8c4));
    const Point clock = kCamera.Project({0.5f, top - 2.0f, z - 0.6f});
    Mask face(canvas.Width(), canvas.Height());
    FillEllipse(face, clock, 2.4f, 2.4f);
    canvas.Paint(face, Hex(0x5a6a80));
    // Morning haze over it all.
    for (int y = 150; y < int(kCamera.vanishing.y) + 4; ++y)
        for (int x = 200; x < 460; ++x)
            canvas.Blend(x, y, Hex(0xdde8f4), 0.15f * block.Get(x, y) + 0.2f * hill.Get(x, y));
}

struct Tree {
    float x, z;
    uint64_t seed;
};

void PaintTrunk(Canvas& canvas, const Tree& tree, Rng& rng) {
    Mask wood(canvas.Width(), canvas.Height());
    const float s = kCamera.focal / tree.z;
    const Point foot = kCamera.Project({tree.x, kEye, tree.z});
    const Point fork = kCamera.Project({tree.x + rng.Range(-0.2f, 0.2f), kEye - 2.2f, tree.z});
    FillLimb(wood, foot, fork, 0.42f * s, 0.32f * s);
    // Limbs leaning out over the road and away from it.
    const float inward = tree.x < 0.0f ? 1.0f : -1.0f;
    for (int i = 0; i < 4; ++i) {
        const float lean = (float(i) - 1.2f) * 0.55f * inward + rng.Range(-0.2f, 0.2f);
        const float len = rng.Range(1.8f, 2.8f) * s;
        const Point mid{fork.x + std::sin(lean) * len * 0.55f, fork.y - std::cos(lean) * len * 0.55f};
        const Point end{mid.x + std::sin(lean * 1.3f) * len * 0.5f, mid.y - std::cos(lean * 1.3f) * len * 0.45f};
        FillLimb(wood, fork, mid, 0.22f * s, 0.14f * s);
        FillLimb(wood, mid, end, 0.14f * s, 0.05f * s);
    }
    const float fade = SmoothStep(8.0f, 90.0f, tree.z) * 0.8f;
    canvas.Paint(wood, [&](int x, int) {
        // Dark bark, greyer on the sunny side of the trunk.
        const float side = std::clamp((float(x) - foot.x) / (0.2f * s) * 0.5f + 0.5f, 0.0f, 1.0f);
        return Mix(Mix(Hex(0x5a4a50), Hex(0x241a20), side), Hex(0xd6e0ee), fade);
    });
}

void PaintCrown(Canvas& canvas, const Tree& tree, Rng& rng) {
    const float fade = SmoothStep(8.0f, 100.0f, tree.z) * 0.85f;
    const float inward = tree.x < 0.0f ? 1.0f : -1.0f;
    const int clumps = tree.z < 30.0f ? 22 : 12;
    // Near the viewer the highest boughs reach right across the road and
    // meet the other row's overhead, so the sky shows only through gaps;
    // they stay high enough to leave the school at the end in sight.
    if (tree.z < 16.0f)
        for (int i = 0; i < 9; ++i) {
            const Vec3 at{tree.x + inward * rng.Range(1.6f, 2.0f * kRow + 0.6f), kEye - 6.3f + rng.Range(-0.6f, 0.6f),
                          tree.z + rng.Range(-2.0f, 2.0f)};
            if (at.z < 2.5f) continue;
            const float r = kCamera.focal / at.z * rng.Range(0.9f, 1.5f);
            PaintClump(canvas, kCamera.Project(at), r * 1.2f, r * 0.8f, kSakura, kLight, 0.35f,
                       uint32_t(tree.seed * 7 + 100 + uint64_t(i)), 0.0f, {}, -0.12f);
        }
    for (int i = 0; i < clumps; ++i) {
        // Crowns spread wide and lean out over the road; the low clumps
        // go down first so the upper ones overlap them.
        const float t = float(i) / float(clumps);
        // Far crowns keep to their own side, leaving the end of the road open.
        const float reachOver = tree.z < 25.0f ? 2.4f : 0.6f;
        const Vec3 at{tree.x + inward * rng.Range(-1.4f, reachOver), kEye - 5.8f + t * 3.2f + rng.Range(-0.6f, 0.6f),
                      tree.z + rng.Range(-1.8f, 1.8f)};
        if (at.z < 2.5f) continue;
        const Point c = kCamera.Project(at);
        const float r = kCamera.focal / at.z * rng.Range(0.9f, 1.5f);
        // Clumps low and on the far side of the crown sit in its shadow.
        const float shade = -0.1f * t - 0.1f * rng.Unit() + 0.04f;
        PaintClump(canvas, c, r * 1.15f, r * 0.85f, kSakura, kLight, 0.35f, uint32_t(tree.seed * 7 + uint64_t(i)), fade,
                   Hex(0xe4e8f4), shade);
    }
}

void PaintGroundPetals(Canvas& canvas) {
    Rng rng(606);
    for (int i = 0; i < 900; ++i) {
        // Drifts collect along the kerbs.
        const float side = rng.Unit() < 0.5f ? -1.0f : 1.0f;
        const float x = side * (rng.Unit() < 0.6f ? kRoad + rng.Range(-0.35f, 0.1f) : rng.Range(0.0f, kKerb));
        const float z = 2.5f + std::pow(rng.Unit(), 1.8f) * 30.0f;
        const Point p = kCamera.Project({x, kEye, z});
        const float size = kCamera.focal / z * 0.035f;
        if (size < 0.8f) continue;
        PaintPetal(canvas, p, size * 2.0f, rng.Range(0.0f, 0.8f), 0.9f, rng.Unit());
    }
}

}  // namespace

Canvas PaintRoad() {
    Canvas canvas(640, 480);
    DaySky sky;
    sky.horizon = kCamera.vanishing.y;
    sky.sun = {150.0f, -120.0f};
    sky.glare = 0.5f;
    sky.clouds = 6;
    sky.cloudTop = 60.0f;
    sky.cloudBottom = 215.0f;
    sky.cloudSize = 0.8f;
    sky.seed = 21;
    PaintDaySky(canvas, sky);
    PaintHills(canvas);
    PaintSchool(canvas);
    PaintGround(canvas);
    PaintVerges(canvas);

    std::vector<Tree> trees;
    uint64_t seed = 1;
    for (float z = 88.0f; z > 3.0f; z -= 7.0f) {
        trees.push_back({-kRow - 0.3f, z, seed++});
        trees.push_back({kRow, z - 3.0f, seed++});
    }
    Rng rng(88);
    for (const Tree& tree : trees) {
        if (tree.z < 2.0f) continue;
        PaintTrunk(canvas, tree, rng);
        PaintCrown(canvas, tree, rng);
    }
    PaintGroundPetals(canvas);
    Rng air(707);
    ScatterPetals(canvas, air, 70, {0, 0, 640, 420}, 7.0f);
    Vignette(canvas, 0.2f);
    SpanLevels(canvas);
    return canvas;
}

}  // namespace datagen
