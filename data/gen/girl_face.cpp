// Her face: the outline to a small chin, ears, big eyes with a dark lash
// line, a coloured iris with its pupil and catch-lights, brows, a hint of
// a nose, a small mouth and a blush.
#include <algorithm>
#include <cmath>

#include "gen/curve.h"
#include "gen/girl_parts.h"
#include "gen/gradient.h"
#include "gen/maskops.h"

namespace datagen {

Mask FaceShape() {
    Mask face(kSpriteWidth, kSpriteHeight);
    FillPolygon(face, Spline({{104.0f, 96.0f},
                              {105.0f, 124.0f},
                              {114.0f, 142.0f},
                              {132.0f, 157.0f},
                              {150.0f, 163.0f},
                              {168.0f, 157.0f},
                              {186.0f, 142.0f},
                              {195.0f, 124.0f},
                              {196.0f, 96.0f},
                              {190.0f, 62.0f},
                              {150.0f, 44.0f},
                              {110.0f, 62.0f}},
                             true, 8));
    return face;
}

namespace {

// One eye, drawn as her left-hand one (on our left) and mirrored for the
// other by `flip`.
void PaintEye(Canvas& canvas, Inker& ink, const GirlLook& look, bool flip) {
    auto p = [flip](float x, float y) { return flip ? Mirror({x, y}) : Point{x, y}; };
    const std::vector<Point> upper = Spline(
        {p(111.0f, 113.0f), p(117.0f, 102.0f), p(129.0f, 98.0f), p(139.0f, 102.0f), p(143.0f, 110.0f)}, false, 6);
    const std::vector<Point> lower =
        Spline({p(143.0f, 118.0f), p(136.0f, 126.0f), p(126.0f, 128.0f), p(115.0f, 121.0f)}, false, 6);
    Mask white = ink.NewMask();
    std::vector<Point> outline = upper;
    outline.insert(outline.end(), lower.begin(), lower.end());
    FillPolygon(white, outline);
    canvas.Paint(white,
                 [](int, int y) { return Mix(Hex(0xdde2f0), Hex(0xffffff), SmoothStep(100.0f, 114.0f, float(y))); });
    // The iris: darker at the top under the lid, glowing below.
    const Point centre = p(128.5f, 114.0f);
    Mask iris = ink.NewMask();
    FillEllipse(iris, centre, 10.5f, 13.5f);
    Keep(iris, white);
    const Rgb deep = look.eyes * 0.35f, bright = Mix(look.eyes, Hex(0xffffff), 0.25f);
    canvas.Paint(
        iris, [&](int, int y) { return Mix(deep, bright, SmoothStep(centre.y - 10.0f, centre.y + 12.0f, float(y))); });
    Mask ring = InnerEdge(iris, 1);
    canvas.Paint(ring, deep * 0.6f, 0.8f);
    Mask pupil = ink.NewMask();
    FillEllipse(pupil, {centre.x, centre.y + 0.5f}, 4.6f, 7.0f);
    Keep(pupil, white);
    canvas.Paint(pupil, deep * 0.3f);
    // Catch-lights: a big one on the light's side, a small one below.
    Mask lights = ink.NewMask();
    FillEllipse(lights, {centre.x - 4.0f, centre.y - 6.0f}, 3.6f, 4.4f, 0.3f);
    FillEllipse(lights, {centre.x + 4.0f, centre.y + 7.0f}, 1.8f, 1.6f);
    canvas.Paint(lights, Hex(0xffffff));
    // The upper lash line, thick with a flick at the outer corner, and a
    // light lower line.
    Mask lash = ink.NewMask();
    Stroke(lash, upper, 2.5f, 1.8f);
    std::vector<Point> thick(upper.begin(), upper.begin() + int(upper.size()) * 2 / 3);
    Stroke(lash, thick, 4.5f, 2.5f);
    Stroke(lash, {p(113.0f, 108.0f), p(107.0f, 113.0f)}, 3.0f, 0.8f);
    canvas.Paint(lash, look.hairTone.line * 0.7f);
    Mask lowerLash = ink.NewMask();
    Stroke(lowerLash, std::vector<Point>(lower.begin() + 4, lower.end() - 2), 0.5f, 1.2f);
    canvas.Paint(lowerLash, look.hairTone.line, 0.7f);
    // The shadow of the lid across the top of the eye.
    Mask lid = ink.NewMask();
    Stroke(lid, upper, 7.0f, 7.0f);
    Keep(lid, white);
    canvas.Paint(lid, Hex(0x6a5a7a), 0.35f);
}

void PaintMouth(Canvas& canvas, Inker& ink, const GirlLook& look) {
    if (look.mouth == Mouth::Open) {
        // A small happy open mouth.
        Mask mouth = ink.NewMask();
        FillPolygon(mouth,
                    Spline({{142.0f, 143.0f}, {158.0f, 143.0f}, {154.0f, 151.0f}, {150.0f, 153.0f}, {146.0f, 151.0f}},
                           true, 5));
        canvas.Paint(mouth, Hex(0xa83a48));
        Mask tongue = ink.NewMask();
        FillEllipse(tongue, {150.0f, 151.0f}, 4.0f, 2.5f);
        Keep(tongue, mouth);
        canvas.Paint(tongue, Hex(0xf08a90));
        canvas.Paint(InnerEdge(mouth, 1), Hex(0x6a2028), 0.8f);
        return;
    }
    Mask smile = ink.NewMask();
    Stroke(smile,
           Spline({{143.5f, 144.0f}, {147.0f, 146.5f}, {150.0f, 147.0f}, {153.0f, 146.5f}, {156.5f, 144.0f}}, false, 4),
           1.2f, 1.0f);
    canvas.Paint(smile, Hex(0x9a4a48));
}

}  // namespace

void PaintFace(Canvas& canvas, Inker& ink, const GirlLook& look) {
    // Ears first, half hidden by the face's edge and by the hair later.
    Mask ears = ink.NewMask();
    FillEllipse(ears, {103.0f, 116.0f}, 6.0f, 11.0f, 0.15f);
    FillEllipse(ears, {197.0f, 116.0f}, 6.0f, 11.0f, -0.15f);
    ink.Part(canvas, ears, kSkin, 3);
    const Mask face = FaceShape();
    canvas.Paint(face, kSkin.base);
    // Shade down the right cheek and under the jaw.
    Mask shade = face;
    shade.Subtract(face, -9, -4);
    shade.Blur(2);
    Keep(shade, face);
    canvas.Paint(shade, kSkin.shade, 0.7f);
    canvas.Paint(InnerEdge(face, 1), kSkin.line, 0.9f);
    ink.Claim(face);
    // Blush: a soft pink glow with three little strokes.
    Mask blush = ink.NewMask();
    FillEllipse(blush, {122.0f, 133.0f}, 12.0f, 5.5f);
    FillEllipse(blush, {178.0f, 133.0f}, 12.0f, 5.5f);
    blush.Blur(3);
    canvas.Paint(blush, Hex(0xff9aa8), 0.45f);
    Mask hatch = ink.NewMask();
    for (float x : {116.0f, 122.0f, 128.0f, 172.0f, 178.0f, 184.0f})
        Stroke(hatch, {{x + 2.0f, 130.0f}, {x - 1.0f, 135.0f}}, 1.0f, 0.6f);
    canvas.Paint(hatch, Hex(0xf07a8a), 0.5f);
    PaintEye(canvas, ink, look, false);
    PaintEye(canvas, ink, look, true);
    // The nose: a small shadow to one side and a point of light.
    Mask nose = ink.NewMask();
    Stroke(nose, {{151.0f, 127.0f}, {152.5f, 132.5f}, {150.0f, 134.0f}}, 1.0f, 1.3f);
    canvas.Paint(nose, kSkin.line, 0.55f);
    PaintMouth(canvas, ink, look);
}

}  // namespace datagen
