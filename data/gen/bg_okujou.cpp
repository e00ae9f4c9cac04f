// The school roof on a fine afternoon: a tall green mesh fence along the
// parapet with the town and summer clouds beyond it, the stairwell
// housing on the right with its steel door and the water tank on top.
#include <algorithm>
#include <cmath>

#include "gen/daysky.h"
#include "gen/finish.h"
#include "gen/gradient.h"
#include "gen/noise.h"
#include "gen/pictures.h"
#include "gen/space.h"

namespace datagen {

namespace {

constexpr float kEye = 1.5f;
const Camera kCamera{{300.0f, 250.0f}, 420.0f};
constexpr float kFenceZ = 6.0f;     // the parapet and fence ahead
constexpr float kSideX = -3.2f;     // the fence running back on the left
constexpr float kParapet = 1.0f;    // y of the parapet's top
constexpr float kFenceTop = -1.4f;  // y of the fence's top rail
constexpr float kHouseX = 2.6f;     // the stairwell housing's near face
constexpr float kHouseFar = 8.5f, kHouseNear = 2.5f, kHouseTop = -1.6f;
const Vec3 kToSun{-0.45f, -1.0f, 0.55f};  // high, on the left, a little ahead

// Distance in pixels from a point of a plane to the nearest wire of a
// diamond mesh drawn on it, the plane's coordinates (u, v) in metres and
// `scale` pixels per metre there.
float MeshDistance(float u, float v, float scale) {
    constexpr float kCell = 0.11f;
    const float a = (u + v) / kCell, b = (u - v) / kCell;
    const float da = std::abs(a - std::round(a)), db = std::abs(b - std::round(b));
    return std::min(da, db) * kCell * 0.7071f * scale;
}

// Coverage of the fence's frame at (u, v) of its plane: posts every two
// metres, the top rail and a middle rail.
bool OnFrame(float u, float v, float& shade) {
    const float post = std::abs(u - 2.0f * std::round(u / 2.0f));
    if (post < 0.045f) {
        shade = post / 0.045f;
        return true;
    }
    for (float rail : {kFenceTop + 0.03f, (kFenceTop + kParapet) * 0.5f}) {
        if (std::abs(v - rail) < 0.035f) {
            shade = (v - rail) / 0.035f * 0.5f + 0.5f;
            return true;
        }
    }
    return false;
}

// Does anything stand between this floor point and the sun?
float SunShadow(Vec3 p) {
    const float t = (kFenceZ - p.z) / kToSun.z;
    if (t > 0.0f) {
        const float x = p.x + kToSun.x * t, y = p.y + kToSun.y * t;
        if (y > kParapet && y < kEye) return 1.0f;
        if (y <= kParapet && y > kFenceTop) {
            float shade = 0.0f;
            if (OnFrame(x, y, shade)) return 1.0f;
            // The mesh's shadow is finer than the floor can show this far
            // off; what reaches the eye is its average, a light veil.
            return 0.28f;
        }
    }
    return 0.0f;
}

// The town below the school, seen from above: rows of roofs and blocks
// from the hazy horizon down to the foot of the parapet, nearer rows
// larger and clearer.
void PaintTown(Canvas& canvas) {
    Rng rng(919);
    constexpr int kRows = 9;
    for (int row = 0; row < kRows; ++row) {
        const float t = float(row) / float(kRows - 1);
        const float base = kCamera.vanishing.y + 4.0f + std::pow(t, 1.3f) * 80.0f;
        const float size = 0.8f + 2.2f * t;
        const float haze = 0.72f - 0.42f * t;
        for (float x = -20.0f; x < 660.0f;) {
            const float w = rng.Range(9.0f, 30.0f) * size;
            const bool tall = rng.Unit() < 0.3f;
            const float h = rng.Range(4.0f, 11.0f) * size * (tall ? 2.6f : 1.0f);
            const float roof = tall ? 0.0f : rng.Range(0.25f, 0.45f) * w * 0.5f;
            const Rgb wall = Mix(Hex(0xf0ece4), Hex(0xa8b0bc), rng.Unit());
            const Rgb tiles = rng.Unit() < 0.5f ? Hex(0x4a5870) : Hex(0x7a5a50);
            for (int y = int(base - h - roof); y < int(base) + 30; ++y)
                for (int px = int(x); px < int(x + w); ++px) {
                    if (!canvas.Contains(px, y)) continue;
                    const float fy = float(y), u = (float(px) - x) / w;
                    const float ridge = base - h - roof * std::min(1.0f, (1.0f - std::abs(u - 0.5f) * 2.0f) * 2.2f);
                    if (fy < ridge) continue;
                    Rgb c = wall;
                    if (fy < base - h)
                        c = tiles * (u < 0.5f ? 1.25f : 0.9f);  // a pitched roof, sun on the left
                    else {
                        if (u < 0.3f) c = c * 1.06f;
                        const int wy = (y - int(base - h)) % int(4.0f * size), wx = (px - int(x)) % int(5.0f * size);
                        if (wy == int(2.0f * size) && wx > 0 && wx < int(4.0f * size) - 1)
                            c = Mix(c, Hex(0x5a6c88), 0.6f);
                    }
                    canvas.At(px, y) = Mix(c, Hex(0xcad8ea), haze);
                }
            x += w + rng.Range(-2.0f, 4.0f) * size;
            // Now and then a garden tree between the houses.
            if (rng.Unit() < 0.3f) {
                const Point c{x - rng.Range(0.0f, 4.0f) * size, base - rng.Range(2.0f, 5.0f) * size};
                const float rx = rng.Range(4.0f, 8.0f) * size, ry = rng.Range(3.0f, 5.0f) * size;
                const Box box{int(c.x - rx) - 1, int(c.y - ry) - 1, int(2.0f * rx) + 3, int(2.0f * ry) + 3};
                Mask m(box.w, box.h);
                FillEllipse(m, {c.x - float(box.x), c.y - float(box.y)}, rx, ry);
                canvas.Paint(
                    m,
                    [&](int, int py) {
                        return Mix(Mix(Hex(0x8ab060), Hex(0x3a6038),
                                       SmoothStep(c.y - 3.0f * size, c.y + 4.0f * size, float(py))),
                                   Hex(0xcad8ea), haze);
                    },
                    1.0f, box.x, box.y);
            }
        }
    }
}

void PaintFloor(Canvas& canvas) {
    for (int y = int(kCamera.vanishing.y) + 1; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const float z = kCamera.focal * kEye / (float(y) + 0.5f - kCamera.vanishing.y);
            if (z > kFenceZ + 0.3f) continue;
            const float wx = (float(x) + 0.5f - kCamera.vanishing.x) * z / kCamera.focal;
            const Vec3 p{wx, kEye, z};
            // Concrete slabs with tarred joints, stained by rain.
            const float stain = Fbm(wx * 0.9f, z * 0.9f, 4, 23);
            Rgb c = Mix(Hex(0xa8a49e), Hex(0xd4d0c8), stain);
            const float ju = std::abs(wx / 1.5f - std::round(wx / 1.5f)) * 1.5f;
            const float jv = std::abs(z / 1.5f - std::round(z / 1.5f)) * 1.5f;
            const float pixel = z / kCamera.focal;
            if (std::min(ju, jv) < std::max(0.012f, pixel * 0.6f)) c = c * 0.72f;
            // A puddle left from the morning's shower mirrors the sky.
            const float puddle = SmoothStep(0.52f, 0.6f, Fbm(wx * 0.6f + 5.0f, z * 1.1f, 3, 29)) *
                                 SmoothStep(1.0f, 0.3f, std::abs(wx + 1.0f)) * SmoothStep(5.5f, 3.5f, z);
            if (puddle > 0.0f) c = Mix(c, Mix(Hex(0x7aa8e0), Hex(0xdcecff), stain), puddle * 0.8f);
            c = c * (1.0f - 0.45f * SunShadow(p));
            canvas.At(x, y) = c;
        }
}

void PaintParapet(Canvas& canvas) {
    Mask top(canvas.Width(), canvas.Height()), face(canvas.Width(), canvas.Height());
    FillQuad(face, kCamera, {-30.0f, kEye, kFenceZ}, {-30.0f, kParapet, kFenceZ}, {kHouseX, kParapet, kFenceZ},
             {kHouseX, kEye, kFenceZ});
    FillQuad(top, kCamera, {-30.0f, kParapet, kFenceZ}, {-30.0f, kParapet, kFenceZ + 0.25f},
             {kHouseX, kParapet, kFenceZ + 0.25f}, {kHouseX, kParapet, kFenceZ});
    // The face looks back at us, away from the sun, so it is in shade.
    canvas.Paint(face, [](int x, int y) {
        return Mix(Hex(0xa4a29e), Hex(0xb8b6b0), Fbm(float(x) / 30.0f, float(y) / 6.0f, 2, 31));
    });
    canvas.Paint(top, Hex(0xe6e2da));
    // The side fence's low wall on the left.
    Mask side(canvas.Width(), canvas.Height());
    FillQuad(side, kCamera, {kSideX, kEye, 0.5f}, {kSideX, kParapet, 0.5f}, {kSideX, kParapet, kFenceZ},
             {kSideX, kEye, kFenceZ});
    canvas.Paint(side, Hex(0xc8c4bc));
}

// The mesh over the view: the front fence's plane and the side fence's.
void PaintFences(Canvas& canvas) {
    const Rgb wire = Hex(0x3a6a4a), wireLit = Hex(0x9cc8a4), frame = Hex(0x2e5a3c), frameLit = Hex(0x8abe96);
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
            // The side fence first: nearer than the front one wherever it shows.
            if (fx < kCamera.vanishing.x) {
                const float z = kCamera.focal * kSideX / (fx - kCamera.vanishing.x);
                if (z > 0.5f && z < kFenceZ) {
                    const float v = (fy - kCamera.vanishing.y) * z / kCamera.focal;
                    if (v < kParapet && v > kFenceTop) {
                        const float scale = kCamera.focal / z;
                        float shade = 0.0f;
                        // Along the side plane the mesh is foreshortened:
                        // its depth coordinate grows fast near the viewer.
                        if (OnFrame(z, v, shade)) {
                            canvas.Blend(x, y, Mix(frameLit, frame, shade), 1.0f);
                            continue;
                        }
                        const float d = MeshDistance(z * 0.9f, v, scale * 0.9f) / std::max(1.0f, 6.0f / z);
                        const float cover = std::clamp(1.0f - d, 0.0f, 1.0f) * 0.9f;
                        if (cover > 0.0f) canvas.Blend(x, y, Mix(wire, wireLit, 0.6f), cover);
                        continue;
                    }
                }
            }
            const float u = (fx - kCamera.vanishing.x) * kFenceZ / kCamera.focal;
            const float v = (fy - kCamera.vanishing.y) * kFenceZ / kCamera.focal;
            if (v >= kParapet || v <= kFenceTop - 0.04f || u > kHouseX) continue;
            float shade = 0.0f;
            if (OnFrame(u, v, shade)) {
                canvas.Blend(x, y, Mix(frameLit, frame, shade), 1.0f);
                continue;
            }
            const float d = MeshDistance(u, v, kCamera.focal / kFenceZ);
            const float cover = std::clamp(0.85f - d, 0.0f, 1.0f);
            // Wires catch the light on their upper side.
            const float a = (u + v) / 0.11f;
            const float lit = a - std::floor(a) < 0.5f ? 0.7f : 0.25f;
            if (cover > 0.0f) canvas.Blend(x, y, Mix(wire, wireLit, lit), cover * 0.85f);
        }
}

void PaintHousing(Canvas& canvas) {
    Mask face(canvas.Width(), canvas.Height());
    FillQuad(face, kCamera, {kHouseX, kEye, kHouseNear}, {kHouseX, kHouseTop, kHouseNear},
             {kHouseX, kHouseTop, kHouseFar}, {kHouseX, kEye, kHouseFar});
    canvas.Paint(face, [](int x, int y) {
        const float n = Fbm(float(x) / 25.0f, float(y) / 40.0f, 3, 37);
        // Sunlit render, streaked where rain runs off the roof edge.
        const float streak = Fbm(float(x) / 3.0f, float(y) / 60.0f, 2, 38);
        return Mix(Hex(0xe8e0d4), Hex(0xfff8ec), n) * (1.0f - 0.08f * streak);
    });
    // The roof slab's lip, the door and its frame.
    Mask lip(canvas.Width(), canvas.Height());
    FillQuad(lip, kCamera, {kHouseX - 0.1f, kHouseTop + 0.25f, kHouseNear}, {kHouseX - 0.1f, kHouseTop, kHouseNear},
             {kHouseX - 0.1f, kHouseTop, kHouseFar}, {kHouseX - 0.1f, kHouseTop + 0.25f, kHouseFar});
    canvas.Paint(lip, Hex(0xc8c0b4));
    Mask frameMask(canvas.Width(), canvas.Height()), door(canvas.Width(), canvas.Height());
    FillQuad(frameMask, kCamera, {kHouseX - 0.01f, kEye, 4.0f}, {kHouseX - 0.01f, -0.75f, 4.0f},
             {kHouseX - 0.01f, -0.75f, 5.25f}, {kHouseX - 0.01f, kEye, 5.25f});
    FillQuad(door, kCamera, {kHouseX - 0.02f, kEye, 4.08f}, {kHouseX - 0.02f, -0.68f, 4.08f},
             {kHouseX - 0.02f, -0.68f, 5.17f}, {kHouseX - 0.02f, kEye, 5.17f});
    canvas.Paint(frameMask, Hex(0x6a7470));
    canvas.Paint(door, [](int x, int y) {
        return Mix(Hex(0x8fa89a), Hex(0xb4cabc), Fbm(float(x) / 12.0f, float(y) / 30.0f, 2, 39));
    });
    Mask handle(canvas.Width(), canvas.Height());
    FillEllipse(handle, kCamera.Project({kHouseX - 0.05f, 0.45f, 4.25f}), 4.0f, 3.0f);
    canvas.Paint(handle, Hex(0x3a403e));
    Mask window(canvas.Width(), canvas.Height());
    FillQuad(window, kCamera, {kHouseX - 0.03f, -0.45f, 4.35f}, {kHouseX - 0.03f, 0.05f, 4.35f},
             {kHouseX - 0.03f, 0.05f, 4.9f}, {kHouseX - 0.03f, -0.45f, 4.9f});
    canvas.Paint(window, Hex(0x4a5a70));
}

// The water tank: a white drum on a steel stand on the housing's roof.
void PaintTank(Canvas& canvas) {
    const Vec3 centre{4.7f, kHouseTop - 0.7f, 8.6f};
    const float radius = 1.4f, height = 2.2f;
    const float scale = kCamera.focal / centre.z;
    const Point base = kCamera.Project(centre), top = kCamera.Project({centre.x, centre.y - height, centre.z});
    const float rx = radius * scale, ry = rx * 0.28f;
    Mask legs(canvas.Width(), canvas.Height());
    for (float dx : {-0.9f, 0.9f}) {
        const Point foot = kCamera.Project({centre.x + dx, kHouseTop, centre.z - 0.6f});
        FillLimb(legs, foot, {foot.x, base.y}, 4.0f, 4.0f);
    }
    FillLimb(legs, kCamera.Project({centre.x - 0.9f, kHouseTop - 0.1f, centre.z - 0.6f}),
             kCamera.Project({centre.x + 0.9f, centre.y, centre.z - 0.6f}), 2.0f, 2.0f);
    canvas.Paint(legs, Hex(0x5a605c));
    Mask drum(canvas.Width(), canvas.Height());
    FillPolygon(drum, {{base.x - rx, top.y}, {base.x + rx, top.y}, {base.x + rx, base.y}, {base.x - rx, base.y}});
    FillEllipse(drum, base, rx, ry);
    canvas.Paint(drum, [&](int x, int y) {
        // Round: lit on the left, shading off to the right.
        const float u = std::clamp((float(x) - base.x) / rx, -1.0f, 1.0f);
        const float light = std::clamp(0.75f - 0.55f * u - 0.35f * u * u, 0.0f, 1.0f);
        const bool band = std::fmod(std::abs(float(y) - top.y), (base.y - top.y) / 3.0f) < 2.0f;
        Rgb c = Mix(Hex(0x9aa4ac), Hex(0xfafaf6), light);
        return band ? c * 0.85f : c;
    });
    Mask lid(canvas.Width(), canvas.Height());
    FillEllipse(lid, top, rx, ry);
    canvas.Paint(lid, Hex(0xe6ebee));
    Mask hatch(canvas.Width(), canvas.Height());
    FillEllipse(hatch, {top.x - rx * 0.2f, top.y}, rx * 0.25f, ry * 0.4f);
    canvas.Paint(hatch, Hex(0xb0bcc4));
    // A ladder up the drum's side.
    Mask ladder(canvas.Width(), canvas.Height());
    const float lx = base.x - rx * 0.55f;
    FillLimb(ladder, {lx - 5.0f, top.y + 2.0f}, {lx - 5.0f, base.y + ry * 0.6f}, 1.4f, 1.4f);
    FillLimb(ladder, {lx + 5.0f, top.y + 2.0f}, {lx + 5.0f, base.y + ry * 0.6f}, 1.4f, 1.4f);
    for (float y = top.y + 6.0f; y < base.y + ry * 0.5f; y += 7.0f)
        FillLimb(ladder, {lx - 5.0f, y}, {lx + 5.0f, y}, 1.2f, 1.2f);
    canvas.Paint(ladder, Hex(0x6a706c));
}

}  // namespace

Canvas PaintRooftop() {
    Canvas canvas(640, 480);
    DaySky sky;
    sky.horizon = kCamera.vanishing.y;
    sky.zenith = Hex(0x2f6fd0);
    sky.low = Hex(0xcfe4f8);
    sky.sun = {80.0f, -80.0f};
    sky.glare = 0.45f;
    sky.clouds = 9;
    sky.cloudTop = 90.0f;
    sky.cloudBottom = 240.0f;
    sky.cloudSize = 1.2f;
    sky.seed = 5;
    PaintDaySky(canvas, sky);
    PaintTown(canvas);
    PaintFloor(canvas);
    PaintParapet(canvas);
    PaintFences(canvas);
    PaintTank(canvas);
    PaintHousing(canvas);
    Vignette(canvas, 0.2f);
    SpanLevels(canvas);
    return canvas;
}

}  // namespace datagen
