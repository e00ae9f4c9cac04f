// Rain on the classroom window: the schoolyard beyond melts into grey
// and green with the lamps and umbrellas blurred to discs of colour, the
// glass is covered in drops, each holding a small sharp upside-down
// picture of the yard, and a paper doll for fine weather hangs inside.
#include <algorithm>
#include <cmath>

#include "gen/finish.h"
#include "gen/glow.h"
#include "gen/gradient.h"
#include "gen/noise.h"
#include "gen/pictures.h"
#include "gen/soften.h"

namespace datagen {

namespace {

// The frame: a mullion and a transom cross the view, thick and dark.
constexpr int kMullion = 396, kTransom = 136, kBar = 16;

bool InFrame(int x, int y) {
    return std::abs(x - kMullion) < kBar / 2 || std::abs(y - kTransom) < kBar / 2 || x < 14 || y > 452;
}

// The yard as it would look in focus: low grey sky, the other wing of the
// school with lit windows, trees, wet ground and umbrellas going home.
Canvas PaintYard(std::vector<Point>& lights) {
    Canvas yard(640, 480);
    const Gradient sky{{0.0f, Hex(0x8a96a8)}, {0.6f, Hex(0xb8c0cc)}, {1.0f, Hex(0xc8ccd4)}};
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) yard.At(x, y) = sky.At(float(y) / 250.0f);
    // The far wing: a long pale block with rows of lit windows.
    for (int y = 120; y < 250; ++y)
        for (int x = 0; x < 640; ++x) {
            Rgb c = Hex(0xa8aab0);
            if ((y - 130) % 36 < 14 && (x % 48) > 6 && (x % 48) < 40 && y > 130) c = Hex(0xe8d8b0);
            yard.At(x, y) = c;
        }
    for (int row = 0; row < 2; ++row)
        for (int col = 0; col < 14; ++col)
            if (HashUnit(col, row, 301) < 0.45f) lights.push_back({float(col * 48 + 23), float(137 + row * 36)});
    // Trees along the yard.
    for (int i = 0; i < 9; ++i) {
        Mask crown(640, 480);
        const float cx = 30.0f + float(i) * 74.0f + 20.0f * HashUnit(i, 0, 302);
        FillEllipse(crown, {cx, 250.0f}, 46.0f, 60.0f);
        yard.Paint(crown, Mix(Hex(0x2e4a36), Hex(0x4a6a4a), HashUnit(i, 1, 302)));
    }
    // Wet ground mirroring the sky and the lights.
    for (int y = 290; y < 480; ++y)
        for (int x = 0; x < 640; ++x) yard.At(x, y) = Mix(Hex(0x6a7280), Hex(0x4a505c), float(y - 290) / 190.0f);
    // Umbrellas: red, yellow, navy, clear.
    const Rgb colours[] = {Hex(0xd83a48), Hex(0xf0c830), Hex(0x2a3a6a), Hex(0xd8e0e8), Hex(0x48a070)};
    Rng rng(303);
    for (int i = 0; i < 7; ++i) {
        const Point c{rng.Range(40.0f, 600.0f), rng.Range(300.0f, 360.0f)};
        const float r = rng.Range(22.0f, 34.0f);
        Mask dome(640, 480), person(640, 480);
        FillEllipse(dome, c, r, r * 0.55f);
        FillPolygon(person, {{c.x - 9.0f, c.y + 4.0f},
                             {c.x + 9.0f, c.y + 4.0f},
                             {c.x + 11.0f, c.y + 60.0f},
                             {c.x - 11.0f, c.y + 60.0f}});
        yard.Paint(person, Hex(0x2a3040));
        yard.Paint(dome, colours[i % 5]);
        // And its reflection on the wet ground.
        for (int y = int(c.y) + 60; y < int(c.y) + 120 && y < 480; ++y)
            for (int x = int(c.x - r); x < int(c.x + r); ++x)
                if (yard.Contains(x, y))
                    yard.Blend(x, y, colours[i % 5], 0.25f * (1.0f - float(y - int(c.y) - 60) / 60.0f));
    }
    return yard;
}

void PaintDrops(Canvas& canvas, const Canvas& sharp) {
    Rng rng(311);
    auto drop = [&](Point c, float r, float stretch) {
        const int reach = int(r * stretch) + 3;
        for (int y = int(c.y) - reach; y <= int(c.y) + reach; ++y)
            for (int x = int(c.x) - int(r) - 3; x <= int(c.x) + int(r) + 3; ++x) {
                if (!canvas.Contains(x, y) || InFrame(x, y)) continue;
                const float u = (float(x) + 0.5f - c.x) / r, v = (float(y) + 0.5f - c.y) / (r * stretch);
                const float k = std::sqrt(u * u + v * v);
                const float cover = std::clamp((1.0f - k) * r * 0.8f, 0.0f, 1.0f);
                if (cover <= 0.0f) continue;
                // A drop is a lens: it shows the scene upside down and small.
                const int sx = std::clamp(int(c.x - u * 40.0f), 0, 639),
                          sy = std::clamp(int(c.y - v * 40.0f - 30.0f), 0, 479);
                Rgb col = sharp.At(sx, sy) * 0.85f;
                // Dark along its lower rim, a bright catch-light on top.
                col = col * (1.0f - 0.45f * SmoothStep(0.6f, 1.0f, k) * SmoothStep(-0.3f, 0.8f, v));
                canvas.Blend(x, y, col, cover);
                const float hx = u + 0.3f, hy = v + 0.4f;
                canvas.Add(x, y, Hex(0xffffff), 0.9f * cover * std::max(0.0f, 1.0f - (hx * hx + hy * hy) * 9.0f));
            }
    };
    // Fine mist of small drops over everything.
    for (int i = 0; i < 1400; ++i)
        drop({rng.Range(0.0f, 640.0f), rng.Range(0.0f, 480.0f)}, rng.Range(0.8f, 2.4f), rng.Range(0.9f, 1.2f));
    // Larger drops, some running down with a trail behind them.
    for (int i = 0; i < 110; ++i) {
        const Point c{rng.Range(0.0f, 640.0f), rng.Range(0.0f, 470.0f)};
        const float r = rng.Range(2.5f, 6.0f);
        if (rng.Unit() < 0.35f) {
            const float trail = rng.Range(30.0f, 120.0f);
            for (float t = 0.0f; t < trail; t += r * 0.7f) {
                const float wobble = std::sin((c.y - t) * 0.09f + float(i)) * 2.0f;
                drop({c.x + wobble, c.y - t}, r * 0.45f * (1.0f - t / trail * 0.5f), 1.4f);
            }
        }
        drop(c, r, rng.Range(1.0f, 1.25f));
    }
}

void PaintFrame(Canvas& canvas) {
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (InFrame(x, y)) {
                // Aluminium in the dim room: dark, with a cold sheen along
                // the edges that face the window.
                float edge = 0.0f;
                if (std::abs(x - kMullion) < kBar / 2) edge = 1.0f - std::abs(float(x - kMullion)) / float(kBar / 2);
                if (std::abs(y - kTransom) < kBar / 2)
                    edge = std::max(edge, 1.0f - std::abs(float(y - kTransom)) / float(kBar / 2));
                canvas.At(x, y) = Mix(Hex(0x14161c), Hex(0x4a505c), edge * 0.5f);
            }
    // The sill's top catches the grey light.
    for (int y = 452; y < 458; ++y)
        for (int x = 0; x < 640; ++x) canvas.At(x, y) = Hex(0x6a7080);
}

// A paper doll for fine weather on a string from the transom.
void PaintDoll(Canvas& canvas) {
    const Point head{520.0f, 212.0f};
    Mask string(640, 480), body(640, 480), face(640, 480);
    FillLimb(string, {head.x, float(kTransom + kBar / 2)}, {head.x, head.y - 18.0f}, 1.0f, 1.0f);
    FillEllipse(body, head, 19.0f, 18.0f);
    FillPolygon(body, {{head.x - 12.0f, head.y + 10.0f},
                       {head.x + 12.0f, head.y + 10.0f},
                       {head.x + 24.0f, head.y + 52.0f},
                       {head.x + 10.0f, head.y + 46.0f},
                       {head.x, head.y + 54.0f},
                       {head.x - 10.0f, head.y + 46.0f},
                       {head.x - 24.0f, head.y + 52.0f}});
    canvas.Paint(string, Hex(0xe8e0d0));
    canvas.Paint(body, [&](int x, int y) {
        // Lit by the window behind it: bright rim, shaded face.
        const float d = std::hypot(float(x) - head.x - 6.0f, float(y) - head.y + 6.0f);
        return Mix(Hex(0xfafaf8), Hex(0xa8acb8), SmoothStep(4.0f, 30.0f, d));
    });
    Mask neck(640, 480);
    FillLimb(neck, {head.x - 12.0f, head.y + 13.0f}, {head.x + 12.0f, head.y + 13.0f}, 2.5f, 2.5f);
    canvas.Paint(neck, Hex(0xe04858));
    FillEllipse(face, {head.x - 6.0f, head.y - 1.0f}, 1.8f, 2.2f);
    FillEllipse(face, {head.x + 6.0f, head.y - 1.0f}, 1.8f, 2.2f);
    std::vector<Point> smile;
    for (int i = 0; i <= 8; ++i) {
        const float a = 0.5f + float(i) / 8.0f * 2.14f;
        smile.push_back({head.x + std::cos(a) * 6.0f, head.y + 3.0f + std::sin(a) * 3.5f});
    }
    for (size_t i = 1; i < smile.size(); ++i) FillLimb(face, smile[i - 1], smile[i], 1.2f, 1.2f);
    canvas.Paint(face, Hex(0x2a2a34));
}

}  // namespace

Canvas PaintRainyWindow() {
    std::vector<Point> lights;
    const Canvas sharp = PaintYard(lights);
    Canvas canvas = sharp;
    BlurCanvas(canvas, 9);
    // The lamps of the far wing open into soft discs.
    for (size_t i = 0; i < lights.size(); ++i) {
        const Point& p = lights[i];
        const float r = 11.0f + 9.0f * HashUnit(int(i), 0, 304);
        Mask disc(640, 480);
        FillEllipse(disc, {p.x + 8.0f * HashUnit(int(i), 1, 304), p.y}, r, r);
        canvas.Light(disc, Hex(0xffd890), 0.16f + 0.2f * HashUnit(int(i), 2, 304));
    }
    // Rain streaks seen through the glass.
    Rng rng(313);
    Mask streaks(640, 480);
    for (int i = 0; i < 220; ++i) {
        const Point a{rng.Range(0.0f, 660.0f), rng.Range(-40.0f, 480.0f)};
        const float len = rng.Range(12.0f, 30.0f);
        FillLimb(streaks, a, {a.x - len * 0.12f, a.y + len}, 0.7f, 0.7f);
    }
    canvas.Light(streaks, Hex(0xd8e0f0), 0.18f);
    PaintDrops(canvas, sharp);
    PaintFrame(canvas);
    PaintDoll(canvas);
    // The room side is dim: the picture darkens towards its lower edge.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            canvas.At(x, y) = canvas.At(x, y) * (1.0f - 0.3f * SmoothStep(250.0f, 480.0f, float(y)));
    Vignette(canvas, 0.3f);
    SpanLevels(canvas);
    return canvas;
}

}  // namespace datagen
