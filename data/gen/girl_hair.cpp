// Her hair: the mass behind her, then the crown, the bangs as pointed
// locks over the brow and the locks framing her face, shaded darker
// underneath with a ring of shine round the crown; a ribbon or a clip.
#include <algorithm>
#include <cmath>

#include "gen/curve.h"
#include "gen/girl_parts.h"
#include "gen/gradient.h"
#include "gen/maskops.h"

namespace datagen {

namespace {

struct Lock {
    Point root, bend, tip;
    float width;
};

void AddLock(Mask& mask, const Lock& lock) {
    Stroke(mask, Spline({lock.root, lock.bend, lock.tip}, false, 10), lock.width, 1.2f);
}

// Shading every hair part shares: darker towards the ends, the strand
// lines, and the ring of shine.
void ShadeHair(Canvas& canvas, const Mask& hair, const Tone& tone, const std::vector<Lock>& locks, bool shine) {
    Mask deep = hair;
    for (int y = 0; y < kSpriteHeight; ++y)
        for (int x = 0; x < kSpriteWidth; ++x) deep.At(x, y) *= SmoothStep(80.0f, 118.0f, float(y)) * 0.6f;
    canvas.Paint(deep, tone.shade);
    Mask strands(kSpriteWidth, kSpriteHeight);
    for (const Lock& l : locks) {
        const Point a{l.root.x + (l.tip.x - l.root.x) * 0.2f, l.root.y + (l.tip.y - l.root.y) * 0.2f};
        Stroke(strands,
               Spline({a, l.bend, {l.tip.x + (l.bend.x - l.tip.x) * 0.15f, l.tip.y + (l.bend.y - l.tip.y) * 0.15f}},
                      false, 8),
               0.9f, 0.3f);
    }
    Keep(strands, hair);
    canvas.Paint(strands, tone.line, 0.45f);
    if (!shine) return;
    // The band of shine round the crown, broken where locks part.
    Mask ring(kSpriteWidth, kSpriteHeight);
    for (int i = 0; i < 5; ++i) {
        const float a0 = 3.55f + float(i) * 0.48f, a1 = a0 + 0.36f;
        std::vector<Point> arc;
        for (int k = 0; k <= 6; ++k) {
            const float a = a0 + (a1 - a0) * float(k) / 6.0f;
            arc.push_back({kMidX + std::cos(a) * 46.0f, 88.0f + std::sin(a) * 36.0f});
        }
        Stroke(ring, arc, 1.5f, 4.5f);
    }
    ring.Blur(1);
    Keep(ring, hair);
    canvas.Paint(ring, tone.light, 0.6f);
}

Mask Crown() {
    Mask cap(kSpriteWidth, kSpriteHeight);
    FillEllipse(cap, {kMidX, 80.0f}, 54.0f, 55.0f);
    // Only the top of the head; the bangs carry it down over the brow.
    for (int y = 80; y < kSpriteHeight; ++y)
        for (int x = 0; x < kSpriteWidth; ++x) cap.At(x, y) *= std::max(0.0f, 1.0f - float(y - 80) / 6.0f);
    return cap;
}

void PaintRibbon(Canvas& canvas, Inker& ink, Rgb colour) {
    const Tone tone{colour, colour * 0.7f, Mix(colour, Hex(0xffffff), 0.45f), colour * 0.4f};
    const Point knot{198.0f, 56.0f};
    Mask loops = ink.NewMask();
    FillPolygon(loops, Spline({knot, {214.0f, 34.0f}, {226.0f, 46.0f}, {214.0f, 62.0f}}, true, 5));
    FillPolygon(loops, Spline({knot, {188.0f, 30.0f}, {176.0f, 38.0f}, {186.0f, 56.0f}}, true, 5));
    Mask tails = ink.NewMask();
    Stroke(tails, Spline({knot, {206.0f, 74.0f}, {210.0f, 92.0f}}, false, 6), 7.0f, 3.0f);
    Stroke(tails, Spline({knot, {200.0f, 78.0f}, {198.0f, 96.0f}}, false, 6), 7.0f, 3.0f);
    ink.Part(canvas, tails, tone, 3);
    ink.Part(canvas, loops, tone, 4);
    Mask middle = ink.NewMask();
    FillEllipse(middle, knot, 6.0f, 5.5f);
    ink.Part(canvas, middle, tone, 2);
}

// Two slim bars crossed into an X: a clip holding her bangs aside.
void PaintClip(Canvas& canvas, Inker& ink, Rgb colour) {
    const Tone tone{colour, colour * 0.75f, Mix(colour, Hex(0xffffff), 0.6f), colour * 0.35f};
    Mask clip = ink.NewMask();
    FillLimb(clip, {178.0f, 64.0f}, {196.0f, 88.0f}, 5.5f, 5.5f);
    FillLimb(clip, {194.0f, 62.0f}, {180.0f, 90.0f}, 5.5f, 5.5f);
    ink.Part(canvas, clip, tone, 2);
}

}  // namespace

void PaintBackHair(Canvas& canvas, Inker& ink, const GirlLook& look) {
    Mask back = ink.NewMask();
    if (look.hair == HairStyle::LongStraight) {
        std::vector<Point> outline{{150.0f, 24.0f}, {108.0f, 34.0f}, {84.0f, 66.0f},  {78.0f, 120.0f},
                                   {76.0f, 190.0f}, {70.0f, 260.0f}, {66.0f, 320.0f}, {70.0f, 366.0f}};
        // Uneven lock ends across the bottom.
        for (int i = 1; i < 12; ++i)
            outline.push_back({70.0f + float(i) * 13.3f, (i % 2 ? 348.0f : 366.0f) + float((i * 37) % 11) - 5.0f});
        for (const Point& p : std::vector<Point>{{230.0f, 366.0f},
                                                 {234.0f, 320.0f},
                                                 {230.0f, 260.0f},
                                                 {224.0f, 190.0f},
                                                 {222.0f, 120.0f},
                                                 {216.0f, 66.0f},
                                                 {192.0f, 36.0f}})
            outline.push_back(p);
        FillPolygon(back, Spline(outline, true, 6));
    } else {
        // A bob whose ends turn in under the jaw, in a few loose points.
        FillPolygon(back,
                    Spline({{150.0f, 24.0f},  {108.0f, 32.0f},  {84.0f, 62.0f},   {78.0f, 108.0f},  {80.0f, 150.0f},
                            {84.0f, 174.0f},  {90.0f, 190.0f},  {99.0f, 179.0f},  {107.0f, 191.0f}, {116.0f, 177.0f},
                            {150.0f, 170.0f}, {184.0f, 177.0f}, {193.0f, 191.0f}, {201.0f, 179.0f}, {210.0f, 190.0f},
                            {216.0f, 174.0f}, {220.0f, 150.0f}, {222.0f, 108.0f}, {216.0f, 62.0f},  {192.0f, 32.0f}},
                           true, 6));
    }
    // The back of the hair lies in her own shadow.
    const Tone& t = look.hairTone;
    ink.Part(canvas, back, {Mix(t.base, t.shade, 0.5f), t.shade * 0.85f, t.base, t.line}, 10);
}

void PaintFrontHair(Canvas& canvas, Inker& ink, const GirlLook& look) {
    const Tone& tone = look.hairTone;
    Mask hair = Crown();
    std::vector<Lock> locks;
    if (look.hair == HairStyle::LongStraight) {
        // Straight bangs just above the eyes, parted a little off centre.
        locks = {{{120.0f, 50.0f}, {110.0f, 80.0f}, {104.0f, 104.0f}, 20.0f},
                 {{132.0f, 46.0f}, {126.0f, 78.0f}, {122.0f, 106.0f}, 22.0f},
                 {{144.0f, 44.0f}, {140.0f, 76.0f}, {138.0f, 100.0f}, 22.0f},
                 {{156.0f, 44.0f}, {154.0f, 78.0f}, {154.0f, 106.0f}, 22.0f},
                 {{168.0f, 46.0f}, {170.0f, 76.0f}, {170.0f, 100.0f}, 22.0f},
                 {{180.0f, 50.0f}, {186.0f, 80.0f}, {184.0f, 104.0f}, 20.0f},
                 {{190.0f, 56.0f}, {196.0f, 82.0f}, {196.0f, 98.0f}, 16.0f},
                 // Long locks framing the face, down over the collar.
                 {{108.0f, 62.0f}, {96.0f, 150.0f}, {104.0f, 262.0f}, 26.0f},
                 {{192.0f, 62.0f}, {204.0f, 150.0f}, {196.0f, 262.0f}, 26.0f},
                 {{112.0f, 70.0f}, {104.0f, 140.0f}, {112.0f, 200.0f}, 14.0f},
                 {{188.0f, 70.0f}, {196.0f, 140.0f}, {188.0f, 200.0f}, 14.0f}};
    } else {
        // Bangs swept to her right, held back by the clip on the left.
        locks = {{{176.0f, 46.0f}, {140.0f, 62.0f}, {104.0f, 100.0f}, 24.0f},
                 {{182.0f, 50.0f}, {150.0f, 70.0f}, {122.0f, 106.0f}, 24.0f},
                 {{186.0f, 54.0f}, {160.0f, 80.0f}, {142.0f, 102.0f}, 22.0f},
                 {{188.0f, 58.0f}, {172.0f, 84.0f}, {160.0f, 106.0f}, 20.0f},
                 {{192.0f, 62.0f}, {186.0f, 86.0f}, {178.0f, 102.0f}, 18.0f},
                 {{198.0f, 66.0f}, {200.0f, 88.0f}, {196.0f, 100.0f}, 14.0f},
                 {{110.0f, 60.0f}, {102.0f, 90.0f}, {104.0f, 110.0f}, 16.0f},
                 // Short locks down the cheeks, ending at the jaw.
                 {{106.0f, 66.0f}, {98.0f, 120.0f}, {108.0f, 174.0f}, 22.0f},
                 {{194.0f, 66.0f}, {202.0f, 120.0f}, {194.0f, 176.0f}, 22.0f}};
    }
    for (const Lock& l : locks) AddLock(hair, l);
    // The bangs shade her brow.
    ink.CastShadow(canvas, FaceShape(), hair, 1, 6, kSkin.shade, 2);
    ink.Part(canvas, hair, tone, 7);
    ShadeHair(canvas, hair, tone, locks, true);
    canvas.Paint(InnerEdge(hair, 1), tone.line, 0.9f);
    // Brows show through the bangs, as drawings allow.
    Mask brows = ink.NewMask();
    Stroke(brows, Spline({{112.0f, 91.0f}, {124.0f, 86.0f}, {138.0f, 89.0f}}, false, 5), 2.4f, 1.0f);
    Stroke(brows, Spline({{188.0f, 91.0f}, {176.0f, 86.0f}, {162.0f, 89.0f}}, false, 5), 2.4f, 1.0f);
    canvas.Paint(brows, tone.line, 0.55f);
    if (look.hair == HairStyle::LongStraight)
        PaintRibbon(canvas, ink, look.accent);
    else
        PaintClip(canvas, ink, look.accent);
}

}  // namespace datagen
