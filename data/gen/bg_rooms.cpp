// A girl's bedroom late in the afternoon, packed to move out: the low sun
// comes in through the window in the far wall and lays the window's shape
// across the floor; the bed with its pillows and a bear, a chest under the
// window with the canary's cage, empty, its little door open, a bookcase
// half emptied, a rug, and taped boxes on the floor.
#include <algorithm>
#include <cmath>

#include "gen/finish.h"
#include "gen/glow.h"
#include "gen/gradient.h"
#include "gen/noise.h"
#include "gen/pictures.h"
#include "gen/room.h"
#include "gen/space.h"

namespace datagen {

namespace {

constexpr float kFloor = 1.35f, kCeiling = -1.15f;
constexpr float kLeft = -2.3f, kRight = 2.1f, kBack = 4.2f;
const Camera kCamera{{300.0f, 210.0f}, 360.0f};
// The window in the far wall and the sun's ray through it.
constexpr float kWinLeft = -1.5f, kWinRight = 0.3f, kWinTop = -0.8f, kWinSill = 0.4f;
const Vec3 kRay{0.35f, 0.6f, -1.0f};
const Rgb kSun = Hex(0xffb870);

Mask NewMask() { return Mask(640, 480); }

// Walls lit by the warm light bouncing off the floor, darker up high and
// in the corners.
Rgb WallAt(int x, int y) {
    const float n = Fbm(float(x) / 80.0f, float(y) / 80.0f, 3, 101);
    const float stripe = std::fmod(float(x) * 0.6f + float(y) * 0.0f, 12.0f) < 1.0f ? 0.02f : 0.0f;
    Rgb c = Mix(Hex(0xe8d4cc), Hex(0xf6e6dc), n) * (1.0f - stripe);
    return c * (0.78f + 0.22f * SmoothStep(60.0f, 320.0f, float(y)));
}

const Room kRoom{kCamera, kFloor, kCeiling, kLeft, kRight, kBack};

void PaintShell(Canvas& canvas) {
    PaintRoom(canvas, kRoom, [](const Hit& hit, int x, int y) {
        const float wx = hit.point.x, z = hit.point.z;
        switch (hit.surface) {
            case Surface::Floor: {
                // Boards running away from us, each a little different.
                const float board = std::floor((wx + 10.0f) / 0.16f);
                const float grain = Fbm(wx * 30.0f, z * 1.2f, 3, uint32_t(board) + 7);
                Rgb c = Mix(Hex(0x8a5a3c), Hex(0xc08a5a), 0.35f + 0.3f * HashUnit(int(board), 0, 11) + 0.3f * grain);
                const float seam = std::abs((wx + 10.0f) / 0.16f - std::round((wx + 10.0f) / 0.16f)) * 0.16f;
                if (seam < std::max(0.006f, 0.5f * z / kCamera.focal)) c = c * 0.7f;
                // The boards shine towards the window.
                return c * (0.75f + 0.3f * SmoothStep(1.5f, 4.2f, z));
            }
            case Surface::Ceiling:
                return Mix(Hex(0xd8ccc8), Hex(0xeee4dc), SmoothStep(1.5f, 4.2f, z)) * 0.9f;
            case Surface::Left:
                return WallAt(x, y) * 0.92f;
            case Surface::Right:
                return WallAt(x, y) * 0.85f;
            case Surface::Back:
                break;
        }
        return WallAt(x, y) * 0.88f;
    });
    PaintSkirting(canvas, kRoom, 0.08f, Hex(0xf4ece6));
}

// The view out: an evening sky over the roofs across the street.
void PaintWindow(Canvas& canvas) {
    Mask glass = NewMask();
    FillQuad(glass, kCamera, {kWinLeft, kWinTop, kBack}, {kWinRight, kWinTop, kBack}, {kWinRight, kWinSill, kBack},
             {kWinLeft, kWinSill, kBack});
    const Point tl = kCamera.Project({kWinLeft, kWinTop, kBack}), br = kCamera.Project({kWinRight, kWinSill, kBack});
    const Gradient sky{{0.0f, Hex(0x8ab0e0)}, {0.45f, Hex(0xf0d0b0)}, {0.8f, Hex(0xffd890)}, {1.0f, Hex(0xfff4d8)}};
    canvas.Paint(glass, [&](int x, int y) {
        const float t = (float(y) - tl.y) / (br.y - tl.y);
        Rgb c = sky.At(t);
        // Roofs and a tree across the street, dark against the glow.
        const float roof = 0.72f + 0.08f * std::floor(HashUnit(int((float(x) - tl.x) / 18.0f), 0, 5) * 3.0f);
        const float tree = 0.55f + 0.2f * Fbm(float(x) / 9.0f, 0.0f, 3, 6);
        if (t > roof) c = Mix(Hex(0x6a5060), Hex(0x8a6068), HashUnit(int((float(x) - tl.x) / 18.0f), 1, 5));
        if (float(x) > tl.x + (br.x - tl.x) * 0.62f && t > tree) c = Hex(0x5a4a52);
        return c;
    });
    AddGlow(canvas, {tl.x + (br.x - tl.x) * 0.3f, br.y - 8.0f}, 26.0f, Hex(0xfff0c0), 0.8f);
    // Frame and the cross of the sashes.
    Mask frame = NewMask();
    const float bar = 0.045f, mid = (kWinLeft + kWinRight) * 0.5f, cross = kWinTop + (kWinSill - kWinTop) * 0.45f;
    auto slab = [&](float x0, float y0, float x1, float y1) {
        FillQuad(frame, kCamera, {x0, y0, kBack}, {x1, y0, kBack}, {x1, y1, kBack}, {x0, y1, kBack});
    };
    slab(kWinLeft - bar, kWinTop - bar, kWinRight + bar, kWinTop);
    slab(kWinLeft - bar, kWinSill, kWinRight + bar, kWinSill + bar * 1.5f);
    slab(kWinLeft - bar, kWinTop, kWinLeft, kWinSill);
    slab(kWinRight, kWinTop, kWinRight + bar, kWinSill);
    slab(mid - bar * 0.5f, kWinTop, mid + bar * 0.5f, kWinSill);
    slab(kWinLeft, cross - bar * 0.4f, kWinRight, cross + bar * 0.4f);
    canvas.Paint(frame, Hex(0xf6efe8));
}

// Curtains gathered to either side: sheer lace glowing with the light
// and heavier rose drapes outside it.
void PaintCurtains(Canvas& canvas) {
    const Point top = kCamera.Project({kWinLeft - 0.35f, kWinTop - 0.2f, kBack - 0.1f});
    const Point topR = kCamera.Project({kWinRight + 0.35f, kWinTop - 0.2f, kBack - 0.1f});
    const Point low = kCamera.Project({kWinLeft, kWinSill + 0.35f, kBack - 0.1f});
    Mask rod = NewMask();
    FillLimb(rod, {top.x - 6.0f, top.y}, {topR.x + 6.0f, topR.y}, 3.0f, 3.0f);
    canvas.Paint(rod, Hex(0x8a6a5a));
    for (int side = 0; side < 2; ++side) {
        const float x0 = side == 0 ? top.x : topR.x;
        const float dir = side == 0 ? 1.0f : -1.0f;
        const float width = 34.0f;
        Mask drape = NewMask();
        // Gathered at the top, hanging in folds, swept aside by a tie.
        FillPolygon(drape, {{x0, top.y},
                            {x0 + dir * width, top.y},
                            {x0 + dir * width * 0.55f, low.y - 40.0f},
                            {x0 + dir * width * 0.75f, low.y},
                            {x0, low.y + 4.0f}});
        canvas.Paint(drape, [&](int x, int) {
            const float fold = 0.5f + 0.5f * std::sin((float(x) - x0) * 0.55f);
            return Mix(Hex(0xb0607a), Hex(0xf0a8b8), fold);
        });
    }
}

// The floor and the wall take the shape of the window in sunlight.
void PaintSunlight(Canvas& canvas) {
    const float mid = (kWinLeft + kWinRight) * 0.5f, cross = kWinTop + (kWinSill - kWinTop) * 0.45f, bar = 0.03f;
    const float xs[3] = {kWinLeft, mid, kWinRight}, ys[3] = {kWinTop, cross, kWinSill};
    Mask patch = NewMask(), shaft = NewMask();
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            const Vec3 pane[4] = {{xs[i] + bar, ys[j] + bar, kBack},
                                  {xs[i + 1] - bar, ys[j] + bar, kBack},
                                  {xs[i + 1] - bar, ys[j + 1] - bar, kBack},
                                  {xs[i] + bar, ys[j + 1] - bar, kBack}};
            FillLightPatch(patch, kCamera, pane, kRay, 1, kFloor);
            FillLightShaft(shaft, kCamera, pane, kRay, 1, kFloor);
        }
    patch.Blur(1);
    canvas.Light(patch, kSun, 0.3f);
    shaft.Blur(6);
    // Dust turning in the light.
    for (int y = 0; y < shaft.Height(); ++y)
        for (int x = 0; x < shaft.Width(); ++x)
            shaft.At(x, y) *= 0.6f + 0.6f * Fbm(float(x) / 30.0f, float(y) / 30.0f, 3, 113);
    canvas.Light(shaft, Hex(0xffd8a0), 0.16f);
}

void PaintBed(Canvas& canvas) {
    const float x0 = 0.95f, z0 = 2.1f;
    // Headboard against the wall first: everything else is in front of it.
    Mask headboard = NewMask();
    FillFace(headboard, kCamera, {x0, 0.15f, kBack - 0.06f}, {kRight, kFloor, kBack}, Face::Near);
    canvas.Paint(headboard,
                 [](int x, int) { return Mix(Hex(0xa8744e), Hex(0xc89068), HashUnit(x / 3, 0, 171) * 0.3f); });
    Mask headTop = NewMask();
    FillFace(headTop, kCamera, {x0, 0.12f, kBack - 0.06f}, {kRight, 0.15f, kBack}, Face::Near);
    canvas.Paint(headTop, Hex(0xe0b088));
    // The wooden base, then the mattress under a quilt that spills over
    // its side and rounds off at its edge.
    Mask base = NewMask();
    FillFace(base, kCamera, {x0, 1.05f, z0}, {kRight, kFloor, kBack}, Face::Left);
    canvas.Paint(base, Hex(0x7a5038));
    Mask side = NewMask(), top = NewMask();
    FillFace(side, kCamera, {x0 - 0.05f, 0.72f, z0 - 0.05f}, {kRight, 1.12f, kBack - 0.06f}, Face::Left);
    FillFace(top, kCamera, {x0 - 0.05f, 0.72f, z0 - 0.05f}, {kRight, 1.12f, kBack - 0.06f}, Face::Top);
    Mask front = NewMask();
    FillFace(front, kCamera, {x0 - 0.05f, 0.72f, z0 - 0.05f}, {kRight, 1.12f, kBack - 0.06f}, Face::Near);
    auto quilt = [](int x, int y, float light) {
        const float n = Fbm(float(x) / 50.0f, float(y) / 18.0f, 3, 121);
        // A soft check of pale pink and white.
        const bool check = ((x / 14) + (y / 10)) % 2 == 0;
        Rgb c = Mix(Hex(0xf2bccb), Hex(0xfde4ea), n * 0.6f + (check ? 0.15f : 0.0f));
        return c * light;
    };
    canvas.Paint(front, [&](int x, int y) { return quilt(x, y, 0.72f); });
    canvas.Paint(side, [&](int x, int y) {
        const float fold = 0.5f + 0.5f * std::sin(float(x) * 0.09f);
        return quilt(x, y, 0.7f + 0.12f * fold);
    });
    canvas.Paint(top, [&](int x, int y) { return quilt(x, y, 1.0f); });
    // The rounded edge catches the light.
    Mask edge = NewMask();
    FillQuad(edge, kCamera, {x0 - 0.05f, 0.72f, z0 - 0.05f}, {x0 - 0.05f, 0.76f, z0 - 0.05f},
             {x0 - 0.05f, 0.76f, kBack - 0.06f}, {x0 - 0.05f, 0.72f, kBack - 0.06f});
    edge.Blur(1);
    canvas.Paint(edge, Hex(0xfff0f2), 0.8f);
    // Pillows and a bear sitting against them.
    for (float px : {1.25f, 1.8f}) {
        Mask pillow = NewMask();
        const Point c = kCamera.Project({px, 0.6f, kBack - 0.3f});
        FillEllipse(pillow, c, 27.0f, 11.0f, -0.04f);
        canvas.Paint(pillow, [&](int, int y) {
            return Mix(Hex(0xffffff), Hex(0xd8c8d8), SmoothStep(c.y - 8.0f, c.y + 11.0f, float(y)));
        });
    }
    const Point bear = kCamera.Project({1.55f, 0.5f, kBack - 0.55f});
    Mask body = NewMask(), head = NewMask(), ears = NewMask(), snout = NewMask();
    FillEllipse(body, {bear.x, bear.y + 6.0f}, 11.0f, 12.0f);
    FillEllipse(head, {bear.x, bear.y - 12.0f}, 10.0f, 9.0f);
    FillEllipse(ears, {bear.x - 8.0f, bear.y - 20.0f}, 4.0f, 4.0f);
    FillEllipse(ears, {bear.x + 8.0f, bear.y - 20.0f}, 4.0f, 4.0f);
    FillEllipse(snout, {bear.x, bear.y - 9.0f}, 4.5f, 3.5f);
    canvas.Paint(ears, Hex(0x9a6438));
    canvas.Paint(body, Hex(0xc08a58));
    canvas.Paint(head, Hex(0xc8925c));
    canvas.Paint(snout, Hex(0xf0d8b8));
    Mask eyes = NewMask();
    FillEllipse(eyes, {bear.x - 4.0f, bear.y - 14.0f}, 1.3f, 1.3f);
    FillEllipse(eyes, {bear.x + 4.0f, bear.y - 14.0f}, 1.3f, 1.3f);
    FillEllipse(eyes, {bear.x, bear.y - 10.0f}, 1.5f, 1.1f);
    canvas.Paint(eyes, Hex(0x2a1a14));
    Mask bow = NewMask();
    FillPolygon(bow, {{bear.x - 7.0f, bear.y - 6.0f}, {bear.x, bear.y - 3.0f}, {bear.x - 7.0f, bear.y}});
    FillPolygon(bow, {{bear.x + 7.0f, bear.y - 6.0f}, {bear.x, bear.y - 3.0f}, {bear.x + 7.0f, bear.y}});
    canvas.Paint(bow, Hex(0xd83a5a));
}

// The floor darkens under the bed and the chest.
void PaintContactShadows(Canvas& canvas) {
    Mask under = NewMask();
    FillQuad(under, kCamera, {0.8f, kFloor, 2.0f}, {kRight, kFloor, 2.0f}, {kRight, kFloor, kBack},
             {0.8f, kFloor, kBack});
    FillQuad(under, kCamera, {kWinLeft - 0.2f, kFloor, kBack - 0.5f}, {kWinRight + 0.2f, kFloor, kBack - 0.5f},
             {kWinRight + 0.2f, kFloor, kBack}, {kWinLeft - 0.2f, kFloor, kBack});
    FillQuad(under, kCamera, {kLeft, kFloor, 2.2f}, {kLeft + 0.45f, kFloor, 2.2f}, {kLeft + 0.45f, kFloor, 3.6f},
             {kLeft, kFloor, 3.6f});
    under.Blur(5);
    canvas.Paint(under, Hex(0x2a1620), 0.5f);
}

// A low chest under the window with a plant, a photo and the canary's cage.
void PaintChest(Canvas& canvas) {
    const Vec3 lo{kWinLeft - 0.1f, 0.72f, kBack - 0.4f}, hi{kWinRight + 0.1f, kFloor, kBack};
    Mask front = NewMask(), top = NewMask();
    FillFace(front, kCamera, lo, hi, Face::Near);
    FillFace(top, kCamera, lo, hi, Face::Top);
    // The chest stands against the light: its front is in shadow.
    canvas.Paint(front,
                 [](int, int y) { return Mix(Hex(0xc8a088), Hex(0x8a6858), SmoothStep(240.0f, 330.0f, float(y))); });
    canvas.Paint(top, Hex(0xf0d8c0));
    Mask drawers = NewMask();
    for (float y : {0.92f, 1.12f})
        FillQuad(drawers, kCamera, {lo.x + 0.05f, y, lo.z}, {hi.x - 0.05f, y, lo.z}, {hi.x - 0.05f, y + 0.012f, lo.z},
                 {lo.x + 0.05f, y + 0.012f, lo.z});
    canvas.Paint(drawers, Hex(0x6a4a3a));
    for (float x : {-0.8f, -0.4f}) {
        Mask knob = NewMask();
        FillEllipse(knob, kCamera.Project({x, 1.02f, lo.z}), 2.0f, 2.0f);
        canvas.Paint(knob, Hex(0xe8c890));
    }
    // The cage: a dome of thin bars with the bird inside.
    const Point foot = kCamera.Project({-1.05f, 0.72f, kBack - 0.2f});
    Mask cage = NewMask();
    const float w = 22.0f, h = 34.0f;
    for (int i = 0; i <= 8; ++i) {
        const float u = float(i) / 8.0f * 2.0f - 1.0f;
        const float x = foot.x + u * w;
        const float topY = foot.y - h - (1.0f - u * u) * 10.0f + 10.0f;
        FillLimb(cage, {x, foot.y}, {x, topY}, 0.9f, 0.9f);
    }
    FillLimb(cage, {foot.x - w, foot.y}, {foot.x + w, foot.y}, 2.5f, 2.5f);
    FillLimb(cage, {foot.x - w, foot.y - h * 0.5f}, {foot.x + w, foot.y - h * 0.5f}, 0.9f, 0.9f);
    FillEllipse(cage, {foot.x, foot.y - h - 4.0f}, 3.0f, 3.0f);
    // Its little door, hinged at the front, swung out and left open.
    const float hinge = foot.x + 5.0f, doorLow = foot.y - 3.0f, doorHigh = foot.y - 17.0f;
    const float swingX = foot.x + w + 7.0f, swingY = 4.0f;
    FillLimb(cage, {hinge, doorLow}, {swingX, doorLow - swingY}, 0.9f, 0.9f);
    FillLimb(cage, {hinge, doorHigh}, {swingX, doorHigh - swingY}, 0.9f, 0.9f);
    FillLimb(cage, {swingX, doorLow - swingY}, {swingX, doorHigh - swingY}, 0.9f, 0.9f);
    for (int i = 1; i < 4; ++i) {
        const float t = float(i) / 4.0f, x = hinge + (swingX - hinge) * t;
        FillLimb(cage, {x, doorLow - swingY * t}, {x, doorHigh - swingY * t}, 0.7f, 0.7f);
    }
    canvas.Paint(cage, Hex(0xe8d8a8));
    // A small potted plant and a photo frame.
    const Point pot = kCamera.Project({-0.2f, 0.72f, kBack - 0.2f});
    Mask potMask = NewMask(), leaves = NewMask();
    FillPolygon(
        potMask,
        {{pot.x - 8.0f, pot.y - 14.0f}, {pot.x + 8.0f, pot.y - 14.0f}, {pot.x + 6.0f, pot.y}, {pot.x - 6.0f, pot.y}});
    Rng rng(131);
    for (int i = 0; i < 9; ++i) {
        const float a = -2.6f + float(i) * 0.27f;
        FillLimb(leaves, {pot.x, pot.y - 14.0f}, {pot.x + std::cos(a) * 16.0f, pot.y - 14.0f + std::sin(a) * 18.0f},
                 1.5f, 4.0f);
    }
    canvas.Paint(leaves, Hex(0x4a7a3a));
    canvas.Paint(potMask, Hex(0xd87850));
    const Point photo = kCamera.Project({0.15f, 0.72f, kBack - 0.15f});
    Mask photoFrame = NewMask(), picture = NewMask();
    FillPolygon(photoFrame, {{photo.x - 9.0f, photo.y},
                             {photo.x - 7.0f, photo.y - 22.0f},
                             {photo.x + 9.0f, photo.y - 22.0f},
                             {photo.x + 9.0f, photo.y}});
    FillPolygon(picture, {{photo.x - 6.0f, photo.y - 3.0f},
                          {photo.x - 4.5f, photo.y - 19.0f},
                          {photo.x + 6.0f, photo.y - 19.0f},
                          {photo.x + 6.0f, photo.y - 3.0f}});
    canvas.Paint(photoFrame, Hex(0xffffff));
    canvas.Paint(picture, [&](int, int y) {
        return Mix(Hex(0x8ac0f0), Hex(0xf0a8c0), SmoothStep(photo.y - 19.0f, photo.y - 3.0f, float(y)));
    });
}

// A bookcase against the left wall, half emptied for the move: a few books
// left at one end of some shelves, others bare.
void PaintBookcase(Canvas& canvas) {
    const float x0 = kLeft, x1 = kLeft + 0.35f, z0 = 2.3f, z1 = 3.5f, top = -0.5f;
    Mask side = NewMask(), front = NewMask();
    FillFace(side, kCamera, {x0, top, z0}, {x1, kFloor, z1}, Face::Right);
    FillFace(front, kCamera, {x0, top, z0}, {x1, kFloor, z1}, Face::Near);
    canvas.Paint(side, Hex(0x6a4a36));
    Rng rng(141);
    const Rgb spines[] = {Hex(0xc84848), Hex(0x4870b8), Hex(0xe8c060), Hex(0x60a070),
                          Hex(0xf0e8d8), Hex(0x9a60b0), Hex(0xe88aa0)};
    // Books side by side never overlap, so one mask per colour holds them.
    std::vector<Mask> books(7, NewMask());
    Mask boards = NewMask();
    // How much of each shelf, from the top, still holds books.
    const float kept[] = {0.3f, 0.0f, 0.55f, 0.15f, 0.0f};
    int row = 0;
    for (float shelf = top + 0.05f; shelf < kFloor - 0.2f; shelf += 0.42f, ++row) {
        const float end = z0 + 0.03f + (z1 - z0) * kept[std::min(row, 4)];
        for (float z = z0 + 0.03f; z < std::min(end, z1 - 0.05f);) {
            const float thick = rng.Range(0.03f, 0.06f), tall = rng.Range(0.26f, 0.36f);
            FillQuad(books[rng.Next() % 7], kCamera, {x1 - 0.02f, shelf + 0.38f - tall, z},
                     {x1 - 0.02f, shelf + 0.38f - tall, z + thick}, {x1 - 0.02f, shelf + 0.38f, z + thick},
                     {x1 - 0.02f, shelf + 0.38f, z});
            z += thick + 0.004f;
        }
        FillQuad(boards, kCamera, {x1, shelf + 0.38f, z0}, {x1, shelf + 0.42f, z0}, {x1, shelf + 0.42f, z1},
                 {x1, shelf + 0.38f, z1});
    }
    for (int i = 0; i < 7; ++i)
        canvas.Paint(books[size_t(i)],
                     [&](int x, int) { return spines[i] * (0.72f + 0.22f * HashUnit(x / 4, i, 142)); });
    canvas.Paint(boards, Hex(0x8a6448));
    canvas.Paint(front, Hex(0x7a563e));
}

// Cardboard boxes on the floor, closed with paper tape, ready to go.
void PaintBoxes(Canvas& canvas) {
    struct Box {
        Vec3 lo, hi;
    };
    const Box boxes[] = {
        {{-1.95f, 0.8f, 1.55f}, {-1.25f, kFloor, 2.1f}},
        {{-1.85f, 0.38f, 1.65f}, {-1.35f, 0.8f, 2.0f}},
        {{-1.1f, 0.95f, 1.75f}, {-0.55f, kFloor, 2.2f}},
        {{0.2f, 1.0f, 1.95f}, {0.7f, kFloor, 2.35f}},
    };
    for (const Box& b : boxes) {
        // The side that faces the middle of the room shows.
        const Face side = b.hi.x < 0.0f ? Face::Right : Face::Left;
        Mask front = NewMask(), top = NewMask(), flank = NewMask();
        FillFace(front, kCamera, b.lo, b.hi, Face::Near);
        FillFace(top, kCamera, b.lo, b.hi, Face::Top);
        FillFace(flank, kCamera, b.lo, b.hi, side);
        auto card = [](float light) {
            return [light](int x, int y) {
                const float n = Fbm(float(x) / 14.0f, float(y) / 14.0f, 2, 181);
                return Mix(Hex(0xb8864e), Hex(0xd0a068), n) * light;
            };
        };
        canvas.Paint(flank, card(0.78f));
        canvas.Paint(front, card(0.9f));
        canvas.Paint(top, card(1.08f));
        // The tape along the lid's seam and down the front.
        const float midX = (b.lo.x + b.hi.x) * 0.5f, tape = 0.035f;
        Mask strip = NewMask();
        FillQuad(strip, kCamera, {midX - tape, b.lo.y, b.lo.z}, {midX + tape, b.lo.y, b.lo.z},
                 {midX + tape, b.lo.y, b.hi.z}, {midX - tape, b.lo.y, b.hi.z});
        FillQuad(strip, kCamera, {midX - tape, b.lo.y, b.lo.z}, {midX + tape, b.lo.y, b.lo.z},
                 {midX + tape, b.lo.y + (b.hi.y - b.lo.y) * 0.35f, b.lo.z},
                 {midX - tape, b.lo.y + (b.hi.y - b.lo.y) * 0.35f, b.lo.z});
        canvas.Paint(strip, Hex(0xead9b0));
    }
}

void PaintRug(Canvas& canvas) {
    Mask rug = NewMask();
    std::vector<Point> outline;
    for (int i = 0; i < 48; ++i) {
        const float a = float(i) / 48.0f * 6.2832f;
        outline.push_back(kCamera.Project({-0.3f + std::cos(a) * 0.85f, kFloor, 2.6f + std::sin(a) * 0.6f}));
    }
    FillPolygon(rug, outline);
    canvas.Paint(rug, [](int x, int y) {
        const float n = Fbm(float(x) / 6.0f, float(y) / 6.0f, 2, 151);
        // A border ring round a woven middle.
        const float dx = (float(x) - 270.0f) / 120.0f, dy = (float(y) - 400.0f) / 45.0f;
        const float ring = std::abs(std::sqrt(dx * dx + dy * dy) - 0.85f) < 0.06f ? 1.0f : 0.0f;
        return Mix(Mix(Hex(0xb89ab4), Hex(0xd4bcd0), n), Hex(0x8a6a8c), ring * 0.6f);
    });
}

void PaintCeilingLight(Canvas& canvas) {
    Mask lamp = NewMask();
    const Point c = kCamera.Project({0.0f, kCeiling + 0.05f, 2.6f});
    FillEllipse(lamp, c, 46.0f, 9.0f);
    canvas.Paint(lamp, [&](int, int y) {
        return Mix(Hex(0xfffaf4), Hex(0xd8ccc8), SmoothStep(c.y - 8.0f, c.y + 9.0f, float(y)));
    });
}

// A calendar and a cork board with photos on the far wall.
void PaintWallThings(Canvas& canvas) {
    Mask board = NewMask(), frame = NewMask();
    FillQuad(frame, kCamera, {0.65f, -0.65f, kBack}, {1.55f, -0.65f, kBack}, {1.55f, -0.05f, kBack},
             {0.65f, -0.05f, kBack});
    FillQuad(board, kCamera, {0.69f, -0.61f, kBack}, {1.51f, -0.61f, kBack}, {1.51f, -0.09f, kBack},
             {0.69f, -0.09f, kBack});
    canvas.Paint(frame, Hex(0xb08a64));
    canvas.Paint(board, [](int x, int y) { return Mix(Hex(0xc09a6a), Hex(0xd8b484), HashUnit(x, y, 161)); });
    Rng rng(162);
    const Rgb papers[] = {Hex(0xffffff), Hex(0xfff0a0), Hex(0xa8d8f0), Hex(0xf8c0d0)};
    for (int i = 0; i < 6; ++i) {
        const float px = rng.Range(0.72f, 1.35f), py = rng.Range(-0.58f, -0.28f);
        Mask paper = NewMask();
        FillQuad(paper, kCamera, {px, py, kBack}, {px + 0.15f, py, kBack}, {px + 0.15f, py + 0.17f, kBack},
                 {px, py + 0.17f, kBack});
        canvas.Paint(paper, papers[i % 4]);
        Mask pin = NewMask();
        FillEllipse(pin, kCamera.Project({px + 0.075f, py + 0.02f, kBack}), 1.4f, 1.4f);
        canvas.Paint(pin, Hex(0xd83030));
    }
}

// A calendar on the right-hand wall: a photo of flowers over the month.
void PaintCalendar(Canvas& canvas) {
    const float x = kRight - 0.005f, z0 = 2.5f, z1 = 3.05f, y0 = -0.55f, y1 = 0.25f;
    Mask sheet = NewMask(), photo = NewMask(), days = NewMask();
    FillQuad(sheet, kCamera, {x, y0, z0}, {x, y0, z1}, {x, y1, z1}, {x, y1, z0});
    FillQuad(photo, kCamera, {x, y0 + 0.04f, z0 + 0.04f}, {x, y0 + 0.04f, z1 - 0.04f}, {x, -0.15f, z1 - 0.04f},
             {x, -0.15f, z0 + 0.04f});
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 7; ++col) {
            const float zz = z0 + 0.05f + float(col) * 0.065f, yy = -0.08f + float(row) * 0.075f;
            FillQuad(days, kCamera, {x, yy, zz}, {x, yy, zz + 0.035f}, {x, yy + 0.03f, zz + 0.035f},
                     {x, yy + 0.03f, zz});
        }
    canvas.Paint(sheet, Hex(0xf8f4f0) * 0.9f);
    canvas.Paint(photo,
                 [](int, int y) { return Mix(Hex(0x9ac8f0), Hex(0xf4a8c4), SmoothStep(135.0f, 185.0f, float(y))); });
    canvas.Paint(days, Hex(0x9a8a90));
}

}  // namespace

Canvas PaintSaraRoom() {
    Canvas canvas(640, 480);
    PaintShell(canvas);
    PaintWindow(canvas);
    PaintWallThings(canvas);
    PaintCeilingLight(canvas);
    PaintContactShadows(canvas);
    PaintRug(canvas);
    PaintSunlight(canvas);
    PaintCurtains(canvas);
    PaintChest(canvas);
    PaintBookcase(canvas);
    PaintBed(canvas);
    PaintBoxes(canvas);
    // The room glows with the evening: warmth gathers round the window.
    PaintCalendar(canvas);
    const Point window = kCamera.Project({(kWinLeft + kWinRight) * 0.5f, (kWinTop + kWinSill) * 0.5f, kBack});
    AddGlow(canvas, window, 120.0f, Hex(0xff9a50), 0.12f);
    Vignette(canvas, 0.3f);
    SpanLevels(canvas);
    return canvas;
}

}  // namespace datagen
