// Sunset from the school roof: the sun going down into the sea beyond the
// town, the railing and the mesh fence black against it, and a girl with
// short hair at the rail, looking out, the wind in her hair and skirt.
#include <algorithm>
#include <cmath>

#include "gen/dusk.h"
#include "gen/figure.h"
#include "gen/finish.h"
#include "gen/glow.h"
#include "gen/gradient.h"
#include "gen/noise.h"
#include "gen/pictures.h"

namespace datagen {

namespace {

constexpr Rgb kShadow = Hex(0x120c1e);  // everything near, against the light

// The town below, between the roof and the sea: roofs stepping down to the
// shore, dark, their windows lighting up.
void PaintTown(Canvas& canvas, const Dusk& dusk) {
    Rng rng(3131);
    for (int row = 0; row < 4; ++row) {
        const float base = dusk.horizon + 30.0f + float(row) * 24.0f;
        const float size = 0.7f + float(row) * 0.45f;
        const Rgb colour = Mix(Hex(0x4a3050), kShadow, float(row) / 3.0f);
        Mask town(canvas.Width(), canvas.Height());
        std::vector<Point> windows;
        for (float x = -10.0f; x < 650.0f;) {
            const float w = rng.Range(12.0f, 30.0f) * size,
                        h = rng.Range(8.0f, 22.0f) * size * (rng.Unit() < 0.1f ? 2.2f : 1.0f);
            const float roof = rng.Unit() < 0.6f ? w * 0.3f : 0.0f;
            FillPolygon(town, {{x, base + 40.0f},
                               {x, base - h},
                               {x + w * 0.5f, base - h - roof},
                               {x + w, base - h},
                               {x + w, base + 40.0f}});
            for (int i = 0; i < int(h / (6.0f * size)); ++i)
                if (rng.Unit() < 0.35f)
                    windows.push_back({x + rng.Range(2.0f, w - 2.0f), base - h + rng.Range(3.0f, h - 2.0f)});
            x += w + rng.Range(0.0f, 3.0f);
        }
        canvas.Paint(town, colour);
        for (const Point& p : windows) AddGlow(canvas, p, 0.5f * size, Hex(0xffc070), 0.9f);
    }
}

// The roof's parapet, the rail along it and, on the left, the tall mesh
// fence, all black against the sky.
void PaintRoofEdge(Canvas& canvas, const Dusk& dusk) {
    Mask edge(canvas.Width(), canvas.Height());
    FillPolygon(edge, {{-2.0f, 396.0f}, {642.0f, 384.0f}, {642.0f, 482.0f}, {-2.0f, 482.0f}});
    // Rail: posts and a pipe along the top.
    for (float x = 250.0f; x < 650.0f; x += 92.0f) FillLimb(edge, {x, 392.0f}, {x, 318.0f}, 4.0f, 4.0f);
    FillLimb(edge, {200.0f, 318.0f}, {645.0f, 312.0f}, 5.0f, 5.0f);
    FillLimb(edge, {200.0f, 356.0f}, {645.0f, 350.0f}, 2.5f, 2.5f);
    // The fence's frame.
    for (float x : {20.0f, 120.0f, 210.0f}) FillLimb(edge, {x, 400.0f}, {x, 70.0f + (210.0f - x) * 0.1f}, 5.0f, 5.0f);
    FillLimb(edge, {-5.0f, 92.0f}, {212.0f, 70.0f}, 5.0f, 5.0f);
    canvas.Paint(edge, kShadow);
    // The mesh, thin enough that the sky glows through it.
    Mask mesh(canvas.Width(), canvas.Height());
    for (int y = 60; y < 398; ++y)
        for (int x = 0; x < 212; ++x) {
            const float top = 92.0f - float(x) * 0.1f;
            if (float(y) < top) continue;
            const float a = (float(x) + float(y)) / 11.0f, b = (float(x) - float(y)) / 11.0f;
            const float d = std::min(std::abs(a - std::round(a)), std::abs(b - std::round(b))) * 11.0f * 0.7071f;
            mesh.At(x, y) = std::clamp(1.0f - d, 0.0f, 1.0f);
        }
    canvas.Paint(mesh, kShadow, 0.9f);
    // The sun's edge light along the top of the parapet and the rail.
    RimLight(canvas, edge, dusk.sun.x - 420.0f, -150.0f, 2, Hex(0xff9a5a), 0.45f);
}

void PaintGirl(Canvas& canvas, const Dusk& dusk) {
    FigurePose pose;
    pose.hairLength = 0.05f;
    pose.wind = 0.8f;
    pose.leftArm = 0.1f;
    pose.rightArm = 0.16f;
    pose.turn = 0.4f;
    const Figure girl = DrawFigure(canvas.Width(), canvas.Height(), {372.0f, 472.0f}, 300.0f, pose);
    const Mask whole = girl.Whole();
    // Light wraps round her from the sun behind.
    Bloom(canvas, whole, 10, Hex(0xff9a50), 0.25f);
    canvas.Paint(whole, kShadow);
    RimLight(canvas, whole, dusk.sun.x - 372.0f, -120.0f, 3, Hex(0xffb070), 0.7f);
}

}  // namespace

Canvas PaintRoofSunset() {
    Canvas canvas(640, 480);
    Dusk dusk;
    dusk.horizon = 262.0f;
    dusk.sun = {468.0f, 262.0f};
    dusk.sunRadius = 22.0f;
    PaintSky(canvas, dusk, {0, 0, 0, 0});
    PaintSea(canvas, dusk);
    PaintFarShore(canvas, dusk, 250.0f);
    AddGlow(canvas, dusk.sun, 40.0f, Hex(0xffb070), 0.3f);
    PaintTown(canvas, dusk);
    PaintRoofEdge(canvas, dusk);
    PaintGirl(canvas, dusk);
    Vignette(canvas, 0.25f);
    SpanLevels(canvas);
    return canvas;
}

}  // namespace datagen
