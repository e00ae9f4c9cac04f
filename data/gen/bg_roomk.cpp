// A boy's room at night, floored with tatami: the desk lamp throws a warm
// pool over the desk, the photo standing on it and the nearby wall, and
// the rest of the room lies in the blue of the moon coming through the
// window.
#include <algorithm>
#include <cmath>

#include "gen/finish.h"
#include "gen/glow.h"
#include "gen/gradient.h"
#include "gen/nightsky.h"
#include "gen/noise.h"
#include "gen/pictures.h"
#include "gen/room.h"

namespace datagen {

namespace {

const Room kRoom{{{340.0f, 220.0f}, 360.0f}, 1.35f, -1.15f, -2.2f, 2.3f, 4.0f};
const Camera& kCamera = kRoom.camera;
constexpr float kWinLeft = 0.25f, kWinRight = 1.65f, kWinTop = -0.75f, kWinSill = 0.3f;
const Vec3 kMoonRay{-0.35f, 0.55f, -1.0f};
const Vec3 kLamp{-0.85f, 0.28f, 3.62f};  // the bulb under the lamp's shade
constexpr float kDeskTop = 0.6f;

Mask NewMask() { return Mask(640, 480); }

void PaintShell(Canvas& canvas) {
    PaintRoom(canvas, kRoom, [](const Hit& hit, int x, int y) {
        const float wx = hit.point.x, z = hit.point.z;
        switch (hit.surface) {
            case Surface::Floor: {
                // Tatami: mats of woven rush, 0.9 by 1.8, edged with dark cloth.
                const float mx = (wx + 2.2f) / 0.9f, mz = z / 1.8f + (int(std::floor(mx)) % 2) * 0.5f;
                const float ex = std::abs(mx - std::round(mx)) * 0.9f, ez = std::abs(mz - std::round(mz)) * 1.8f;
                const float weave = 0.5f + 0.5f * std::sin(z * 260.0f);
                const float pixel = z / kCamera.focal;
                Rgb c = Mix(Hex(0xb4ae78), Hex(0xd4cc98),
                            weave * SmoothStep(0.004f, 0.001f, pixel) * 0.5f + 0.4f * Fbm(wx * 4.0f, z * 4.0f, 2, 201));
                if (ex < std::max(0.025f, pixel))
                    c = Hex(0x2a3a2e);
                else if (ez < std::max(0.006f, pixel * 0.5f))
                    c = c * 0.8f;
                return c;
            }
            case Surface::Ceiling: {
                const float plank = std::abs(wx / 0.3f - std::round(wx / 0.3f));
                return Mix(Hex(0xc8a880), Hex(0xe0c8a0), Fbm(wx * 5.0f, z, 2, 203)) * (plank < 0.04f ? 0.8f : 1.0f);
            }
            default:
                break;
        }
        return Mix(Hex(0xd8d0c0), Hex(0xe8e0d0), Fbm(float(x) / 60.0f, float(y) / 60.0f, 3, 205));
    });
    PaintSkirting(canvas, kRoom, 0.06f, Hex(0x8a6a4a));
}

// The night outside: the moon over the roofs and the lit windows of the
// houses behind.
void PaintWindowView(Canvas& canvas) {
    Mask glass = NewMask();
    FillQuad(glass, kCamera, {kWinLeft, kWinTop, kRoom.back}, {kWinRight, kWinTop, kRoom.back},
             {kWinRight, kWinSill, kRoom.back}, {kWinLeft, kWinSill, kRoom.back});
    Canvas night(640, 480);
    NightSky sky;
    sky.horizon = 250.0f;
    sky.zenith = Hex(0x0a1438);
    sky.low = Hex(0x3a5488);
    sky.stars = 220;
    sky.seed = 17;
    PaintNightSky(night, sky);
    const Point tl = kCamera.Project({kWinLeft, kWinTop, kRoom.back}),
                br = kCamera.Project({kWinRight, kWinSill, kRoom.back});
    PaintMoon(night, {tl.x + (br.x - tl.x) * 0.7f, tl.y + 24.0f}, 11.0f, 0.0f);
    Rng rng(207);
    for (float x = tl.x - 4.0f; x < br.x + 4.0f;) {
        const float w = rng.Range(14.0f, 30.0f), top = br.y - rng.Range(14.0f, 34.0f);
        for (int y = int(top); y < int(br.y) + 2; ++y)
            for (int px = int(x); px < int(x + w); ++px)
                if (night.Contains(px, y)) night.At(px, y) = Hex(0x141a30);
        for (int i = 0; i < 3; ++i)
            if (rng.Unit() < 0.6f)
                AddGlow(night, {x + rng.Range(3.0f, w - 3.0f), rng.Range(top + 4.0f, br.y - 3.0f)}, 1.2f, Hex(0xffc870),
                        0.9f);
        x += w + 1.0f;
    }
    canvas.Paint(glass, [&night](int x, int y) { return night.At(x, y); });
}

// Navy curtains drawn back, lit like the rest of the room.
void PaintCurtains(Canvas& canvas) {
    // Navy curtains drawn back.
    for (int side = 0; side < 2; ++side) {
        const float x0 = side == 0 ? kWinLeft - 0.3f : kWinRight + 0.3f, dir = side == 0 ? 1.0f : -1.0f;
        Mask drape = NewMask();
        FillQuad(drape, kCamera, {x0, kWinTop - 0.15f, kRoom.back - 0.05f},
                 {x0 + dir * 0.42f, kWinTop - 0.15f, kRoom.back - 0.05f},
                 {x0 + dir * 0.22f, kWinSill + 0.45f, kRoom.back - 0.05f}, {x0, kWinSill + 0.45f, kRoom.back - 0.05f});
        const float cx = kCamera.Project({x0, 0.0f, kRoom.back}).x;
        canvas.Paint(drape, [&](int x, int) {
            const float fold = 0.5f + 0.5f * std::sin((float(x) - cx) * 0.6f);
            return Mix(Hex(0x23305a), Hex(0x4a5e94), fold);
        });
    }
}

// The sashes go over the view in the colour the night leaves them.
void PaintSashes(Canvas& canvas) {
    // Sashes and the frame.
    Mask frame = NewMask();
    const float bar = 0.04f, mid = (kWinLeft + kWinRight) * 0.5f;
    auto slab = [&](float x0, float y0, float x1, float y1) {
        FillQuad(frame, kCamera, {x0, y0, kRoom.back}, {x1, y0, kRoom.back}, {x1, y1, kRoom.back},
                 {x0, y1, kRoom.back});
    };
    slab(kWinLeft - bar, kWinTop - bar, kWinRight + bar, kWinTop);
    slab(kWinLeft - bar, kWinSill, kWinRight + bar, kWinSill + bar * 1.5f);
    slab(kWinLeft - bar, kWinTop, kWinLeft, kWinSill);
    slab(kWinRight, kWinTop, kWinRight + bar, kWinSill);
    slab(mid - bar * 0.5f, kWinTop, mid + bar * 0.5f, kWinSill);
    canvas.Paint(frame, Hex(0x2e3448));
}

// A desk against the far wall, books, an open notebook and the lamp.
void PaintDesk(Canvas& canvas) {
    const Vec3 lo{kRoom.left, kDeskTop, kRoom.back - 0.65f}, hi{-0.45f, kDeskTop + 0.05f, kRoom.back};
    Mask top = NewMask(), edge = NewMask(), legs = NewMask(), drawers = NewMask();
    FillFace(top, kCamera, lo, hi, Face::Top);
    FillFace(edge, kCamera, lo, hi, Face::Near);
    FillFace(edge, kCamera, lo, hi, Face::Right);
    FillFace(drawers, kCamera, {-1.0f, kDeskTop + 0.05f, kRoom.back - 0.6f}, {-0.5f, kRoom.floor, kRoom.back},
             Face::Near);
    FillFace(drawers, kCamera, {-1.0f, kDeskTop + 0.05f, kRoom.back - 0.6f}, {-0.5f, kRoom.floor, kRoom.back},
             Face::Right);
    FillFace(legs, kCamera, {-2.15f, kDeskTop, kRoom.back - 0.6f}, {-2.1f, kRoom.floor, kRoom.back - 0.55f},
             Face::Near);
    canvas.Paint(legs, Hex(0x5a4030));
    canvas.Paint(drawers, Hex(0x8a6244));
    canvas.Paint(top, Hex(0xb08458));
    canvas.Paint(edge, Hex(0x6a4a34));
    Mask handles = NewMask();
    for (float y : {0.85f, 1.1f})
        FillQuad(handles, kCamera, {-0.85f, y, kRoom.back - 0.6f}, {-0.65f, y, kRoom.back - 0.6f},
                 {-0.65f, y + 0.02f, kRoom.back - 0.6f}, {-0.85f, y + 0.02f, kRoom.back - 0.6f});
    canvas.Paint(handles, Hex(0xd8c8a8));
    // Books standing at the back, a notebook open under the lamp.
    Rng rng(211);
    const Rgb spines[] = {Hex(0x3a5a9a), Hex(0xb84040), Hex(0xe8d8b0), Hex(0x4a8a5a), Hex(0x2a2a3a)};
    for (float x = -2.12f; x < -1.55f;) {
        const float w = rng.Range(0.03f, 0.06f), h = rng.Range(0.22f, 0.3f);
        Mask book = NewMask();
        FillFace(book, kCamera, {x, kDeskTop - h, kRoom.back - 0.25f}, {x + w, kDeskTop, kRoom.back - 0.05f},
                 Face::Near);
        canvas.Paint(book, spines[rng.Next() % 5]);
        x += w + 0.005f;
    }
    Mask notebook = NewMask(), lines = NewMask();
    FillQuad(notebook, kCamera, {-1.3f, kDeskTop - 0.001f, 3.45f}, {-0.7f, kDeskTop - 0.001f, 3.42f},
             {-0.72f, kDeskTop - 0.001f, 3.75f}, {-1.32f, kDeskTop - 0.001f, 3.78f});
    canvas.Paint(notebook, Hex(0xf8f4ea));
    for (int i = 0; i < 6; ++i) {
        const float z = 3.5f + float(i) * 0.045f;
        FillQuad(lines, kCamera, {-1.25f, kDeskTop - 0.002f, z}, {-1.05f, kDeskTop - 0.002f, z},
                 {-1.05f, kDeskTop - 0.002f, z + 0.006f}, {-1.25f, kDeskTop - 0.002f, z + 0.006f});
    }
    canvas.Paint(lines, Hex(0x8a9ab8));
    // The lamp: a round foot, a bent arm and a cone of a shade.
    Mask lamp = NewMask();
    const Point foot = kCamera.Project({-0.6f, kDeskTop, 3.8f}), elbow = kCamera.Project({-0.55f, -0.1f, 3.85f});
    const Point head = kCamera.Project({kLamp.x, kLamp.y - 0.12f, kLamp.z});
    FillEllipse(lamp, foot, 14.0f, 4.0f);
    FillLimb(lamp, foot, elbow, 3.0f, 3.0f);
    FillLimb(lamp, elbow, head, 3.0f, 3.0f);
    FillPolygon(lamp, {{head.x - 6.0f, head.y - 6.0f},
                       {head.x + 6.0f, head.y - 4.0f},
                       {head.x + 18.0f, head.y + 12.0f},
                       {head.x - 14.0f, head.y + 12.0f}});
    canvas.Paint(lamp, Hex(0x3a4a6a));
    // A mug.
    Mask mug = NewMask();
    const Point m = kCamera.Project({-1.55f, kDeskTop, 3.55f});
    FillPolygon(mug, {{m.x - 7.0f, m.y - 16.0f}, {m.x + 7.0f, m.y - 16.0f}, {m.x + 7.0f, m.y}, {m.x - 7.0f, m.y}});
    FillEllipse(mug, {m.x + 9.0f, m.y - 8.0f}, 4.0f, 5.0f);
    canvas.Paint(mug, Hex(0xe8e0d8));
}

// The photo from the hill in a standing frame under the lamp, the three
// of them small in a flash-bright summer, and the canary's yellow feather
// leaning against it.
void PaintKeepsakes(Canvas& canvas) {
    const float x0 = -1.12f, x1 = -0.86f, top = kDeskTop - 0.2f, z = kRoom.back - 0.1f, rim = 0.022f;
    // Tilted back on its stand: the top leans a little towards the wall.
    Mask frame = NewMask(), photo = NewMask();
    FillQuad(frame, kCamera, {x0, top, z + 0.03f}, {x1, top, z + 0.03f}, {x1, kDeskTop, z}, {x0, kDeskTop, z});
    FillQuad(photo, kCamera, {x0 + rim, top + rim, z + 0.027f}, {x1 - rim, top + rim, z + 0.027f},
             {x1 - rim, kDeskTop - rim, z + 0.003f}, {x0 + rim, kDeskTop - rim, z + 0.003f});
    canvas.Paint(frame, Hex(0xf4efe6));
    const Point a = kCamera.Project({x0 + rim, top + rim, z}), b = kCamera.Project({x1 - rim, kDeskTop - rim, z});
    canvas.Paint(photo, [&](int x, int y) {
        const float u = (float(x) + 0.5f - a.x) / (b.x - a.x), v = (float(y) + 0.5f - a.y) / (b.y - a.y);
        // Washed-out sky, the tree's dark crown on the right, the grass.
        Rgb c = Mix(Hex(0xd8ecff), Hex(0x8ac4f0), v * 1.5f);
        if (v > 0.62f) c = Hex(0x6aaa3a);
        if ((u - 0.78f) * (u - 0.78f) / 0.09f + (v - 0.1f) * (v - 0.1f) / 0.12f < 1.0f) c = Hex(0x2e6a2a);
        return c;
    });
    // The three in a row: Hitomi on his right, Sara on his left.
    const struct {
        float u;
        Rgb hair, body;
    } people[] = {{0.3f, Hex(0x8a4a26), Hex(0xf0f0f4)}, {0.5f, Hex(0x2a2420), Hex(0x3a4a6a)},
                  {0.7f, Hex(0x1e1a2c), Hex(0xf0f0f4)}};
    for (const auto& person : people) {
        const float px = a.x + (b.x - a.x) * person.u;
        Mask head = NewMask(), body = NewMask();
        FillEllipse(head, {px, a.y + (b.y - a.y) * 0.42f}, 1.4f, 1.4f);
        FillLimb(body, {px, a.y + (b.y - a.y) * 0.6f}, {px, a.y + (b.y - a.y) * 0.95f}, 2.0f, 1.6f);
        canvas.Paint(body, person.body);
        canvas.Paint(head, person.hair);
    }
    // The feather, its quill on the desk and its tip against the frame.
    Mask feather = NewMask(), quill = NewMask();
    const Point base = kCamera.Project({x1 + 0.07f, kDeskTop, z - 0.08f}),
                tip = kCamera.Project({x1 + 0.005f, top + 0.06f, z - 0.01f});
    const Point mid{(base.x + tip.x) * 0.5f, (base.y + tip.y) * 0.5f};
    FillEllipse(feather, {mid.x + (tip.x - mid.x) * 0.25f, mid.y + (tip.y - mid.y) * 0.25f},
                std::hypot(tip.x - base.x, tip.y - base.y) * 0.42f, 2.2f, std::atan2(tip.y - base.y, tip.x - base.x));
    FillLimb(quill, base, tip, 0.6f, 0.3f);
    canvas.Paint(feather, Hex(0xffd830));
    canvas.Paint(quill, Hex(0xfff4b0), 0.8f);
}

// A chair pulled out from the desk, seen from behind.
void PaintChair(Canvas& canvas) {
    Mask chair = NewMask();
    const float x0 = -1.35f, x1 = -0.85f, z = 2.95f;
    FillFace(chair, kCamera, {x0, 0.82f, z - 0.1f}, {x1, 0.87f, z + 0.35f}, Face::Top);
    FillFace(chair, kCamera, {x0, 0.82f, z - 0.1f}, {x1, 0.87f, z + 0.35f}, Face::Near);
    FillFace(chair, kCamera, {x0 + 0.02f, 0.15f, z - 0.12f}, {x1 - 0.02f, 0.55f, z - 0.08f}, Face::Near);
    for (float x : {x0 + 0.03f, x1 - 0.03f}) {
        FillLimb(chair, kCamera.Project({x, 0.2f, z - 0.1f}), kCamera.Project({x, kRoom.floor, z - 0.1f}), 3.0f, 3.0f);
        FillLimb(chair, kCamera.Project({x, 0.87f, z + 0.33f}), kCamera.Project({x, kRoom.floor, z + 0.33f}), 2.5f,
                 2.5f);
    }
    canvas.Paint(chair, Hex(0x3a4456));
}

// A low bed along the right-hand wall under a navy quilt.
void PaintBed(Canvas& canvas) {
    const Vec3 lo{1.05f, 0.85f, 1.6f}, hi{kRoom.right, kRoom.floor, 3.5f};
    Mask side = NewMask(), top = NewMask(), front = NewMask();
    FillFace(side, kCamera, lo, hi, Face::Left);
    FillFace(front, kCamera, lo, hi, Face::Near);
    FillFace(top, kCamera, lo, hi, Face::Top);
    auto quilt = [](int x, int y, float k) {
        const bool stripe = ((x + y / 2) / 12) % 2 == 0;
        return Mix(Hex(0x2e4274), Hex(0x4a64a0), stripe ? 0.35f : 0.0f) * k;
    };
    canvas.Paint(front, [&](int x, int y) { return quilt(x, y, 0.8f); });
    canvas.Paint(side, [&](int x, int y) { return quilt(x, y, 0.9f); });
    canvas.Paint(top, [&](int x, int y) { return quilt(x, y, 1.15f); });
    Mask pillow = NewMask();
    const Point c = kCamera.Project({1.7f, 0.78f, 3.2f});
    FillEllipse(pillow, c, 32.0f, 10.0f);
    canvas.Paint(pillow, Hex(0xe0e4ec));
}

// A star chart above the desk and a clock between desk and window.
void PaintWallThings(Canvas& canvas) {
    Mask chart = NewMask();
    FillQuad(chart, kCamera, {-1.85f, -0.75f, kRoom.back}, {-0.85f, -0.75f, kRoom.back}, {-0.85f, -0.05f, kRoom.back},
             {-1.85f, -0.05f, kRoom.back});
    canvas.Paint(chart, Hex(0x1a2448));
    Rng rng(221);
    const Point a = kCamera.Project({-1.85f, -0.75f, kRoom.back}), b = kCamera.Project({-0.85f, -0.05f, kRoom.back});
    Point prev{};
    for (int i = 0; i < 28; ++i) {
        const Point p{rng.Range(a.x + 4.0f, b.x - 4.0f), rng.Range(a.y + 4.0f, b.y - 4.0f)};
        canvas.Add(int(p.x), int(p.y), Hex(0xfff4d0), 0.9f);
        if (i % 4 != 0) {
            Mask line = NewMask();
            FillLimb(line, prev, p, 0.5f, 0.5f);
            canvas.Paint(line, Hex(0x8a9ad0), 0.6f);
        }
        prev = p;
    }
    Mask clock = NewMask(), face = NewMask();
    const Point c = kCamera.Project({-0.1f, -0.6f, kRoom.back});
    FillEllipse(clock, c, 13.0f, 13.0f);
    FillEllipse(face, c, 11.0f, 11.0f);
    canvas.Paint(clock, Hex(0x3a3a44));
    canvas.Paint(face, Hex(0xf4f0e8));
    Mask hands = NewMask();
    FillLimb(hands, c, {c.x + 1.0f, c.y - 8.0f}, 1.4f, 1.0f);  // close on midnight
    FillLimb(hands, c, {c.x - 3.5f, c.y - 4.5f}, 1.8f, 1.2f);
    canvas.Paint(hands, Hex(0x202028));
}

// Night: everything painted so far is lit by the lamp and the moon; the
// lamp's own glow and the window are added afterwards.
void LightTheNight(Canvas& canvas) {
    const Point bulb = kCamera.Project(kLamp);
    Mask moon = NewMask();
    const float mid = (kWinLeft + kWinRight) * 0.5f;
    for (const auto& [x0, x1] : {std::pair{kWinLeft, mid - 0.02f}, std::pair{mid + 0.02f, kWinRight}}) {
        const Vec3 pane[4] = {{x0, kWinTop, kRoom.back},
                              {x1, kWinTop, kRoom.back},
                              {x1, kWinSill, kRoom.back},
                              {x0, kWinSill, kRoom.back}};
        FillLightPatch(moon, kCamera, pane, kMoonRay, 1, kRoom.floor);
    }
    moon.Blur(2);
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const float dx = (float(x) - bulb.x) / 1.25f, dy = float(y) - bulb.y - 25.0f;
            const float d = std::sqrt(dx * dx + dy * dy);
            // The shade sends the light down: above the bulb it is faint.
            const float shade = 0.3f + 0.7f * SmoothStep(bulb.y - 50.0f, bulb.y + 6.0f, float(y));
            const float lamp = 1.25f * shade / (1.0f + (d / 70.0f) * (d / 70.0f));
            const Rgb light = Hex(0x2c3a66) * 0.85f + Hex(0xffb060) * lamp + Hex(0x8ab0ff) * (0.5f * moon.At(x, y));
            canvas.At(x, y) = canvas.At(x, y) * light;
        }
    AddGlow(canvas, bulb, 6.0f, Hex(0xffe8b0), 0.9f);
    AddGlow(canvas, bulb, 40.0f, Hex(0xff9a40), 0.12f);
}

}  // namespace

Canvas PaintNightRoom() {
    Canvas canvas(640, 480);
    PaintShell(canvas);
    PaintWallThings(canvas);
    PaintCurtains(canvas);
    PaintBed(canvas);
    PaintDesk(canvas);
    PaintKeepsakes(canvas);
    PaintChair(canvas);
    LightTheNight(canvas);
    PaintWindowView(canvas);
    PaintSashes(canvas);
    Vignette(canvas, 0.3f);
    SpanLevels(canvas);
    return canvas;
}

}  // namespace datagen
