// Her body and uniform: legs, the navy pleated skirt, the blouse or a
// cardigan over it, the sailor collar and scarf, arms and hands.
#include <algorithm>
#include <cmath>

#include "gen/curve.h"
#include "gen/girl_parts.h"
#include "gen/gradient.h"
#include "gen/maskops.h"

namespace datagen {

namespace {

constexpr Tone kWhite{Hex(0xfafaff), Hex(0xc8cfe4), Hex(0xffffff), Hex(0x6a7090)};
constexpr Tone kNavy{Hex(0x283460), Hex(0x18203e), Hex(0x46568e), Hex(0x0c1024)};
// The school's red scarf, worn by both.
constexpr Rgb kScarfRed = Hex(0xd8344a);
// Shadow, highlight and line all derive from kScarfRed, so changing that one colour recolours the
// whole scarf.
constexpr Tone kScarf{kScarfRed, kScarfRed * 0.7f, Mix(kScarfRed, Hex(0xffffff), 0.4f), kScarfRed * 0.4f};
constexpr Tone kCream{Hex(0xf2e4c4), Hex(0xd2b88e), Hex(0xfffaf0), Hex(0x7a6040)};

// Closes a smooth curve through the keys and fills it. The mask is sprite-sized, so keys are plain
// sprite pixels.
Mask Shape(const std::vector<Point>& keys, int steps = 6) {
    Mask m(kSpriteWidth, kSpriteHeight);
    FillPolygon(m, Spline(keys, true, steps));
    return m;
}

Mask Torso() {
    return Shape({{130.0f, 166.0f},
                  {106.0f, 180.0f},
                  {92.0f, 194.0f},
                  {90.0f, 222.0f},
                  {100.0f, 256.0f},
                  {112.0f, 296.0f},
                  {188.0f, 296.0f},
                  {200.0f, 256.0f},
                  {210.0f, 222.0f},
                  {208.0f, 194.0f},
                  {194.0f, 180.0f},
                  {170.0f, 166.0f}});
}

Mask Skirt() {
    std::vector<Point> outline{{113.0f, 286.0f}, {187.0f, 286.0f}, {205.0f, 340.0f}, {224.0f, 408.0f}};
    // The hem zigzags where the pleats fold.
    for (int i = 0; i <= 12; ++i) {
        // Thirteen points run right to left from x 224 to 76, about 12.3 apart. Even ones sit at y
        // 410 and odd ones at 403, so both ends of the hem are low points. The outline is filled
        // without a spline, which keeps these corners sharp.
        const float x = 224.0f - float(i) * (148.0f / 12.0f);
        outline.push_back({x, i % 2 == 0 ? 410.0f : 403.0f});
    }
    outline.push_back({95.0f, 340.0f});
    Mask m(kSpriteWidth, kSpriteHeight);
    FillPolygon(m, outline);
    return m;
}

void PaintLegs(Canvas& canvas, Inker& ink) {
    Mask legs = ink.NewMask();
    // The legs start at y 396, above the hem's highest points at 403, so the skirt painted later
    // hides their tops. They run on to 486, past the sprite's 480 rows, so the rounded lower ends
    // and their line fall outside the picture.
    FillPolygon(legs, Spline({{108.0f, 396.0f},
                              {148.0f, 396.0f},
                              {147.0f, 440.0f},
                              {145.0f, 486.0f},
                              {115.0f, 486.0f},
                              {109.0f, 440.0f}},
                             true, 4));
    FillPolygon(legs, Spline({{152.0f, 396.0f},
                              {192.0f, 396.0f},
                              {191.0f, 440.0f},
                              {185.0f, 486.0f},
                              {155.0f, 486.0f},
                              {153.0f, 440.0f}},
                             true, 4));
    ink.Part(canvas, legs, kSkin, 8);
}

void PaintPleats(Canvas& canvas, const Mask& skirt, const Tone& tone) {
    Mask folds(kSpriteWidth, kSpriteHeight);
    for (int i = -6; i <= 6; ++i) {
        // Folds are 6 pixels apart at the waist and 12.3 at the hem, close to the spacing of the
        // hem's zigzag. The two numbers must change together with it, or the fold lines drift off
        // the corners.
        const float top = kMidX + float(i) * 6.0f, bottom = kMidX + float(i) * 12.3f;
        FillLimb(folds, {top, 292.0f}, {bottom, 407.0f}, 0.6f, 1.6f);
    }
    Keep(folds, skirt);
    canvas.Paint(folds, tone.line, 0.7f);
    // Every other pleat faces the light.
    Mask lit(kSpriteWidth, kSpriteHeight);
    for (int y = 288; y < 412; ++y)
        for (int x = 70; x < 230; ++x) {
            const float t = (float(y) - 292.0f) / 115.0f;
            // Measures the distance from the midline in pleats, using the same spacing as the
            // folds: 6 at y 292, where t is 0, and 12.3 at y 407, where t is 1.
            const float across = (float(x) - kMidX) / (6.0f + 6.3f * t);
            // Taking away the floor keeps the phase between 0 and 1 left of the midline too: -0.25
            // becomes 0.75. The first 45% of a pleat is lit, on its left, towards the light.
            const float phase = across - std::floor(across);
            lit.At(x, y) = phase < 0.45f ? 0.5f : 0.0f;
        }
    Keep(lit, skirt);
    canvas.Paint(lit, tone.light, 0.35f);
}

void PaintSkirt(Canvas& canvas, Inker& ink, const Mask& legs) {
    // The school's navy pleats, whatever she wears above them.
    const Mask skirt = Skirt();
    ink.Part(canvas, skirt, kNavy, 10);
    PaintPleats(canvas, skirt, kNavy);
    // Comes after the skirt, but CastShadow leaves out the skirt's own area, so what shows is a
    // band of darker skin below the hem.
    ink.CastShadow(canvas, legs, skirt, 2, 9, kSkin.shade, 2);
}

// The school's sailor collar over the shoulders, down to a V over a white
// throat, with its two stripes and the scarf knotted at the V. It lies on
// top of whatever she wears, so a cardigan shows the same uniform.
void PaintSailorCollar(Canvas& canvas, Inker& ink, const Mask& under) {
    Mask collar = Shape({{126.0f, 165.0f},
                         {98.0f, 184.0f},
                         {92.0f, 198.0f},
                         {150.0f, 248.0f},
                         {208.0f, 198.0f},
                         {202.0f, 184.0f},
                         {174.0f, 165.0f}},
                        3);
    Mask opening = ink.NewMask();
    FillPolygon(opening, {{134.0f, 160.0f}, {150.0f, 226.0f}, {166.0f, 160.0f}});
    // Cutting the V out of the collar's mask keeps its shading, line and cast shadow following the
    // neckline as well as the outer edge.
    collar.Subtract(opening);
    Mask throat = ink.NewMask();
    FillPolygon(throat, {{136.0f, 166.0f}, {150.0f, 222.0f}, {164.0f, 166.0f}});
    ink.Part(canvas, throat, kWhite, 4);
    // Cast before the collar is painted, onto the garment passed as `under`. The colour is the
    // blouse's shade even when that garment is the cardigan.
    ink.CastShadow(canvas, under, collar, 2, 5, kWhite.shade, 2);
    ink.Part(canvas, collar, kNavy, 8);
    Mask stripes = ink.NewMask();
    for (float inset : {6.0f, 10.0f}) {
        // A larger inset moves the stripe inwards and up. Inset 6 runs from (101.6, 191.2) to
        // (150, 236.2), inset 10 from (104, 192) to (150, 231), and the next line repeats it for
        // the right side.
        Stroke(stripes, {{98.0f + inset * 0.6f, 190.0f + inset * 0.2f}, {150.0f, 244.0f - inset * 1.3f}}, 1.4f, 1.4f);
        Stroke(stripes, {{202.0f - inset * 0.6f, 190.0f + inset * 0.2f}, {150.0f, 244.0f - inset * 1.3f}}, 1.4f, 1.4f);
    }
    Keep(stripes, collar);
    canvas.Paint(stripes, Hex(0xf4f4fa));
    Mask tails = Shape({{144.0f, 236.0f},
                        {156.0f, 236.0f},
                        {166.0f, 268.0f},
                        {161.0f, 284.0f},
                        {152.0f, 262.0f},
                        {148.0f, 262.0f},
                        {139.0f, 284.0f},
                        {134.0f, 268.0f}},
                       3);
    ink.Part(canvas, tails, kScarf, 5);
    // Painted after the tails, because it spans y 228 to 244 and covers their tops, which begin at
    // 236.
    Mask knot = Shape({{140.0f, 228.0f}, {160.0f, 228.0f}, {158.0f, 244.0f}, {142.0f, 244.0f}}, 3);
    ink.Part(canvas, knot, kScarf, 4);
}

// The white blouse, or a cardigan worn over it, under the collar.
void PaintTop(Canvas& canvas, Inker& ink, const GirlLook& look) {
    if (look.uniform == Uniform::Sailor) {
        const Mask torso = Torso();
        // The torso reaches y 296 while the skirt starts at 286. The skirt is already painted, so
        // the blouse covers the join at the waist.
        ink.Part(canvas, torso, kWhite, 10);
        // Folds where the blouse gathers at the waist.
        Mask folds = ink.NewMask();
        Stroke(folds, Spline({{128.0f, 292.0f}, {126.0f, 276.0f}, {122.0f, 262.0f}}, false), 1.6f, 0.4f);
        Stroke(folds, Spline({{172.0f, 292.0f}, {176.0f, 272.0f}, {178.0f, 258.0f}}, false), 1.6f, 0.4f);
        canvas.Paint(folds, kWhite.shade);
        PaintSailorCollar(canvas, ink, torso);
        return;
    }
    // Cardigan: long, its hem over the skirt's waist, buttoned below the
    // collar's V.
    Mask cardigan = Shape({{130.0f, 166.0f},
                           {106.0f, 180.0f},
                           {92.0f, 194.0f},
                           {90.0f, 222.0f},
                           {98.0f, 260.0f},
                           {104.0f, 306.0f},
                           {196.0f, 306.0f},
                           {202.0f, 260.0f},
                           {210.0f, 222.0f},
                           {208.0f, 194.0f},
                           {194.0f, 180.0f},
                           {170.0f, 166.0f}});
    ink.Part(canvas, cardigan, kCream, 10);
    // Ribbing at the hem.
    Mask rib = ink.NewMask();
    // Ribs stand at x 106, 111 and so on up to 191, and Keep then cuts off what passes the
    // cardigan's rounded corners.
    for (float x = 106.0f; x < 196.0f; x += 5.0f) FillLimb(rib, {x, 296.0f}, {x, 305.0f}, 0.8f, 0.8f);
    Keep(rib, cardigan);
    canvas.Paint(rib, kCream.shade);
    Mask placket = ink.NewMask();
    // The placket starts at y 240, above the collar's point at 248, so the collar and scarf
    // painted at the end cover its top and no gap shows.
    Stroke(placket, {{150.0f, 240.0f}, {150.0f, 304.0f}}, 1.0f, 1.0f);
    canvas.Paint(placket, kCream.line, 0.6f);
    // Above it the scarf hides the buttons; one shows below.
    Mask button = ink.NewMask();
    FillEllipse(button, {150.0f, 290.0f}, 3.2f, 3.2f);
    ink.Part(canvas, button, {Hex(0x9a7a5a), Hex(0x6a4a34), Hex(0xd8b894), Hex(0x4a3020)}, 2);
    // Comes last, so the collar and scarf lie over the placket.
    PaintSailorCollar(canvas, ink, cardigan);
}

// Joints in sprite pixels. PaintBody repeats a joint when it wants one segment shrunk to a point.
struct Arm {
    Point shoulder, elbow, wrist;
};

// A sleeved arm and its hand; the cuff's colour says which uniform.
void PaintArm(Canvas& canvas, Inker& ink, const GirlLook& look, const Arm& arm, bool hand) {
    const bool sailor = look.uniform == Uniform::Sailor;
    const Tone& cloth = sailor ? kWhite : kCream;
    Mask sleeve = ink.NewMask();
    FillLimb(sleeve, arm.shoulder, arm.elbow, 30.0f, 25.0f);
    // Both segments are 25 wide at the elbow, so they join without a step. The blouse sleeve then
    // narrows to 20 at the wrist, the cardigan's only to 24.
    FillLimb(sleeve, arm.elbow, arm.wrist, 25.0f, sailor ? 20.0f : 24.0f);
    ink.Part(canvas, sleeve, cloth, 8);
    if (sailor) {
        // A navy cuff with a white stripe.
        Mask cuff = ink.NewMask();
        // The cuff begins 86% of the way from elbow to wrist. For the left arm in front, (86, 280)
        // to (128, 318), that is about (122.1, 312.7).
        const Point a{arm.elbow.x + (arm.wrist.x - arm.elbow.x) * 0.86f,
                      arm.elbow.y + (arm.wrist.y - arm.elbow.y) * 0.86f};
        FillLimb(cuff, a, arm.wrist, 22.0f, 21.0f);
        // The cuff is drawn wider than the sleeve and trimmed to it, so it fills the sleeve's full
        // width with no white at its sides.
        Keep(cuff, sleeve);
        ink.Part(canvas, cuff, kNavy, 4);
        Mask stripe = ink.NewMask();
        const Point s{arm.elbow.x + (arm.wrist.x - arm.elbow.x) * 0.92f,
                      arm.elbow.y + (arm.wrist.y - arm.elbow.y) * 0.92f};
        const float dx = arm.wrist.x - arm.elbow.x, dy = arm.wrist.y - arm.elbow.y, len = std::hypot(dx, dy);
        FillLimb(stripe, {s.x - dy / len * 11.0f, s.y + dx / len * 11.0f},
                 {s.x + dy / len * 11.0f, s.y - dx / len * 11.0f}, 1.4f, 1.4f);
        Keep(stripe, cuff);
        canvas.Paint(stripe, Hex(0xf4f4fa));
    }
    if (hand) {
        // The hand comes out of the cuff, fingers together, turned in.
        const float dx = arm.wrist.x - arm.elbow.x, dy = arm.wrist.y - arm.elbow.y, len = std::hypot(dx, dy);
        // The palm's centre lies 11 pixels beyond the wrist along the forearm. For the left arm dx
        // is 42, dy 38 and len about 56.6, which gives about (136.2, 325.4).
        const Point c{arm.wrist.x + dx / len * 11.0f, arm.wrist.y + dy / len * 11.0f};
        Mask palm = ink.NewMask();
        FillEllipse(palm, c, 13.0f, 9.5f, std::atan2(dy, dx));
        FillEllipse(palm, {c.x + dx / len * 7.0f, c.y + dy / len * 7.0f + 3.0f}, 8.0f, 6.5f, std::atan2(dy, dx) + 0.4f);
        ink.Part(canvas, palm, kSkin, 4);
        // The lines between the fingers.
        Mask fingers = ink.NewMask();
        const float nx = -dy / len, ny = dx / len;
        for (float k : {-3.5f, 0.0f, 3.5f}) {
            const Point a{c.x + dx / len * 3.0f + nx * k, c.y + dy / len * 3.0f + ny * k};
            Stroke(fingers, {a, {a.x + dx / len * 8.0f, a.y + dy / len * 8.0f}}, 0.9f, 0.5f);
        }
        Keep(fingers, palm);
        canvas.Paint(fingers, kSkin.line, 0.55f);
    }
}

}  // namespace

// Paints from back to front: forearms if they are behind her, legs, skirt, neck, top, then the
// arms in front. Most steps rely on a later one to hide their raw edges, so moving a call uncovers
// them.
void PaintBody(Canvas& canvas, Inker& ink, const GirlLook& look) {
    const Arm left{{100.0f, 196.0f}, {86.0f, 280.0f}, {128.0f, 318.0f}},
        right{Mirror(left.shoulder), Mirror(left.elbow), {172.0f, 318.0f}};
    const Arm leftBack{{100.0f, 196.0f}, {90.0f, 292.0f}, {128.0f, 322.0f}},
        rightBack{Mirror(leftBack.shoulder), Mirror(leftBack.elbow), Mirror(leftBack.wrist)};
    if (look.arms == Arms::HandsBehind) {
        // The forearms go behind her back before anything else is drawn.
        PaintArm(canvas, ink, look, {leftBack.elbow, leftBack.elbow, leftBack.wrist}, false);
        PaintArm(canvas, ink, look, {rightBack.elbow, rightBack.elbow, rightBack.wrist}, false);
    }
    PaintLegs(canvas, ink);
    Mask legs = ink.NewMask();
    // A plain block over both legs, used just to receive the skirt's shadow. It also spans the gap
    // between them, but CastShadow claims nothing, so the silhouette does not change.
    FillPolygon(legs, {{108.0f, 396.0f}, {192.0f, 396.0f}, {192.0f, 480.0f}, {108.0f, 480.0f}});
    PaintSkirt(canvas, ink, legs);
    // The neck, shaded under the chin.
    Mask neck = ink.NewMask();
    // Made too long at both ends: the top covers its foot, and the face, painted after the body,
    // covers its start at y 140.
    FillPolygon(neck, Spline({{137.0f, 140.0f}, {163.0f, 140.0f}, {164.0f, 172.0f}, {150.0f, 180.0f}, {136.0f, 172.0f}},
                             true, 4));
    ink.Part(canvas, neck, kSkin, 5);
    Mask chinShadow = ink.NewMask();
    // The shadow's lowest key is at y 168 and the chin's in FaceShape at 163, so once the face is
    // painted a thin crescent stays visible under the jaw.
    FillPolygon(
        chinShadow,
        Spline({{136.0f, 146.0f}, {164.0f, 146.0f}, {164.0f, 160.0f}, {150.0f, 168.0f}, {136.0f, 158.0f}}, true, 4));
    Keep(chinShadow, neck);
    canvas.Paint(chinShadow, kSkin.shade);
    PaintTop(canvas, ink, look);
    if (look.arms == Arms::HandsBehind) {
        PaintArm(canvas, ink, look, {leftBack.shoulder, leftBack.elbow, leftBack.elbow}, false);
        PaintArm(canvas, ink, look, {rightBack.shoulder, rightBack.elbow, rightBack.elbow}, false);
    } else {
        // Painted after the top, so sleeves and hands lie over the garment and skirt. The right
        // arm comes second and covers the left wherever the hands overlap.
        PaintArm(canvas, ink, look, left, true);
        PaintArm(canvas, ink, look, right, true);
    }
}

}  // namespace datagen
