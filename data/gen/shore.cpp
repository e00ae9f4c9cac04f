#include <algorithm>
#include <cmath>

#include "gen/dusk.h"
#include "gen/glow.h"
#include "gen/gradient.h"
#include "gen/noise.h"

namespace datagen {

namespace {

// Height of the headland above the horizon, falling to nothing at the tip.
float LandHeight(float x, float tip) {
    if (x >= tip) return 0.0f;
    const float u = 1.0f - x / tip;
    return 24.0f * std::pow(u, 0.6f) + 4.0f * (ValueNoise(x / 22.0f, 0.0f, 31) - 0.5f) * u;
}

}  // namespace

void PaintFarShore(Canvas& canvas, const Dusk& dusk, float tip) {
    const float h = dusk.horizon;
    Mask land(canvas.Width(), canvas.Height());
    std::vector<Point> outline{{-1.0f, h + 1.0f}};
    for (float x = -1.0f; x <= tip; x += 2.0f) outline.push_back({x, h - LandHeight(x, tip)});
    outline.push_back({tip + 6.0f, h + 1.0f});

    // The town: houses of a few kinds packed along the slope, gabled or
    // flat-roofed, now and then a taller one; about half show a light.
    Rng rng(77);
    std::vector<Point> windows;
    for (float x = 6.0f; x < tip - 34.0f; x += rng.Range(3.0f, 9.0f)) {
        const float w = rng.Range(4.0f, 8.0f);
        const float tall = rng.Unit() < 0.15f ? rng.Range(9.0f, 12.0f) : rng.Range(3.0f, 6.5f);
        const float base = h - LandHeight(x + w * 0.5f, tip) + 2.0f;
        const float roof = rng.Unit() < 0.7f ? w * 0.4f : 0.0f;
        FillPolygon(land, {{x, base}, {x, base - tall}, {x + w * 0.5f, base - tall - roof}, {x + w, base - tall}, {x + w, base}});
        for (int k = rng.Unit() < 0.5f ? 0 : 1 + int(tall / 6.0f); k > 0; --k)
            windows.push_back({std::round(x + rng.Range(1.0f, w - 1.0f)) + 0.5f, std::round(base - rng.Range(2.0f, tall - 0.5f)) + 0.5f});
    }
    // The lighthouse, slim and tall enough to read at this distance.
    const float foot = tip - 16.0f, ground = h - LandHeight(foot, tip) + 1.0f;
    const Point lamp{foot, ground - 17.0f};
    FillPolygon(land, {{foot - 2.2f, ground}, {foot - 1.3f, lamp.y + 2.0f}, {foot + 1.3f, lamp.y + 2.0f}, {foot + 2.2f, ground}});
    FillPolygon(land, {{foot - 2.0f, lamp.y + 2.0f}, {foot - 2.0f, lamp.y - 1.0f}, {foot, lamp.y - 3.5f}, {foot + 2.0f, lamp.y - 1.0f}, {foot + 2.0f, lamp.y + 2.0f}});
    FillPolygon(land, outline);

    // Distance: the land takes on the colour of the air in front of it.
    canvas.Paint(land, [&](int x, int y) { return Mix(SkyAt(dusk, float(x), float(y) - 30.0f), Hex(0x33285a), 0.62f); });

    // Its reflection: a darker, softened band on the water beneath.
    Mask reflection(canvas.Width(), canvas.Height());
    for (int y = int(h); y < int(h) + 26 && y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) reflection.At(x, y) = land.Get(x, int(2.0f * h) - y);
    reflection.Blur(1);
    canvas.Paint(reflection, Hex(0x2a2050), 0.35f);

    for (const Point& w : windows) {
        AddGlow(canvas, w, 0.45f, Hex(0xffcf7a), 1.0f);
        // A thin wavering streak where each light falls on the water.
        for (int d = 2; d < 14; d += 2) canvas.Add(int(w.x), int(2.0f * h - w.y) + d, Hex(0xffb060), 0.18f * (1.0f - float(d) / 14.0f));
    }
    AddGlow(canvas, lamp, 1.2f, Hex(0xfff2c8), 1.1f);
    AddGlow(canvas, lamp, 7.0f, Hex(0xffd890), 0.25f);
}

}  // namespace datagen
