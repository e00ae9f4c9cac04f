#include "gen/figure.h"

#include <cmath>

#include "gen/curve.h"
#include "gen/glow.h"
#include "gen/maskops.h"

namespace datagen {

Mask Figure::Whole() const {
    Mask all = hair;
    Merge(all, skin);
    Merge(all, top);
    Merge(all, skirt);
    Merge(all, legs);
    return all;
}

void PaintFigure(Canvas& canvas, const Figure& figure, const FigureColours& colours, Point light, Rgb rim,
                 float rimAmount) {
    const Mask* parts[] = {&figure.legs, &figure.skirt, &figure.top, &figure.skin, &figure.hair};
    const Rgb fills[] = {colours.legs, colours.skirt, colours.top, colours.skin, colours.hair};
    for (int i = 0; i < 5; ++i) {
        // Each part shades off on the side away from the light.
        const Box box = Bounds(*parts[i], 3);
        if (box.w == 0) continue;
        const Mask part = Crop(*parts[i], box);
        canvas.Paint(part, fills[i], 1.0f, box.x, box.y);
        canvas.Paint(InnerEdge(part, 2), fills[i] * 0.8f, 0.5f, box.x, box.y);
    }
    const Mask whole = figure.Whole();
    RimLight(canvas, whole, light.x, light.y, 2, rim, rimAmount);
}

Figure DrawFigure(int width, int heightPx, Point feet, float height, const FigurePose& pose) {
    Figure f{Mask(width, heightPx), Mask(width, heightPx), Mask(width, heightPx), Mask(width, heightPx),
             Mask(width, heightPx)};
    const float H = height;
    // Body coordinates: x to the right, y up from the feet, in heights.
    auto at = [&](float x, float y) { return Point{feet.x + x * H, feet.y - y * H}; };
    const float w = pose.wind;

    // Legs: thigh, knee, the swell of the calf, a slim ankle; loafers.
    for (float side : {-1.0f, 1.0f}) {
        FillLimb(f.legs, at(side * 0.04f, 0.46f), at(side * 0.034f, 0.25f), 0.062f * H, 0.04f * H);
        FillLimb(f.legs, at(side * 0.034f, 0.25f), at(side * 0.03f, 0.04f), 0.04f * H, 0.026f * H);
        FillEllipse(f.legs, at(side * 0.035f, 0.17f), 0.022f * H, 0.06f * H);
        FillEllipse(f.legs, at(side * 0.032f, 0.014f), 0.024f * H, 0.016f * H);
    }
    // Arms hang from the shoulders; the hand is bare.
    for (float side : {-1.0f, 1.0f}) {
        const float angle = side < 0.0f ? pose.leftArm : pose.rightArm;
        const Point shoulder = at(side * 0.095f, 0.8f);
        const float len = 0.32f * H;
        const Point hand{shoulder.x + side * std::sin(angle) * len, shoulder.y + std::cos(angle) * len};
        const Point elbow{shoulder.x + (hand.x - shoulder.x) * 0.5f + side * 0.01f * H,
                          shoulder.y + (hand.y - shoulder.y) * 0.5f};
        FillLimb(f.top, shoulder, elbow, 0.05f * H, 0.042f * H);
        FillLimb(f.top, elbow, {elbow.x + (hand.x - elbow.x) * 0.8f, elbow.y + (hand.y - elbow.y) * 0.8f}, 0.042f * H,
                 0.036f * H);
        FillEllipse(f.skin, hand, 0.02f * H, 0.026f * H, std::atan2(hand.x - elbow.x, elbow.y - hand.y));
    }
    // Blouse and the pleated skirt flaring from the waist, lifted by the wind.
    FillPolygon(f.top, Spline({at(-0.1f, 0.8f), at(-0.07f, 0.84f), at(0.07f, 0.84f), at(0.1f, 0.8f), at(0.088f, 0.72f),
                               at(0.07f, 0.6f), at(-0.07f, 0.6f), at(-0.088f, 0.72f)},
                              true, 6));
    FillPolygon(f.skirt, Spline({at(-0.075f, 0.63f), at(0.075f, 0.63f), at(0.13f + w * 0.05f, 0.43f + w * 0.025f),
                                 at(0.06f + w * 0.04f, 0.41f + w * 0.01f), at(0.0f + w * 0.03f, 0.415f),
                                 at(-0.065f + w * 0.02f, 0.41f), at(-0.13f + w * 0.02f, 0.425f - w * 0.01f)},
                                true, 5));
    // Neck, then the head.
    FillLimb(f.skin, at(0.0f, 0.83f), at(0.0f, 0.87f), 0.04f * H, 0.04f * H);
    const Point head = at(0.004f * pose.turn, 0.925f);
    if (pose.turn != 0.0f)  // a cheek and an ear past the hair
        FillEllipse(f.skin, {head.x + pose.turn * 0.04f * H, head.y + 0.012f * H}, 0.05f * H, 0.06f * H);
    // Hair: the crown, then a fall of locks whose ends stream with the wind.
    FillEllipse(f.hair, head, 0.074f * H, 0.08f * H);
    const float fall = 0.86f - 0.3f * pose.hairLength;  // height the ends reach down to
    const float spread = 0.08f + 0.015f * pose.hairLength;
    const float drift = w * (0.03f + 0.09f * pose.hairLength);  // how far the ends stream
    std::vector<Point> outline = {at(-spread, 0.93f), at(-spread - 0.012f, 0.85f),
                                  at(-spread * 0.95f + drift * 0.4f, (0.85f + fall) * 0.5f)};
    // The ends: locks of uneven length, narrower than the shoulders.
    constexpr int kLocks = 9;
    for (int i = 0; i <= kLocks; ++i) {
        const float u = float(i) / float(kLocks);
        const float x = -spread * 0.85f + u * 1.7f * spread + drift * (0.6f + 0.6f * u);
        const float notch = i % 2 == 0 ? 0.0f : 0.025f + 0.02f * pose.hairLength;
        const float y = fall + notch + 0.015f * std::sin(float(i) * 2.3f) * pose.hairLength + w * 0.03f * u;
        outline.push_back(at(x, y));
    }
    outline.push_back(at(spread + 0.012f + drift * 0.6f, (0.85f + fall) * 0.5f));
    outline.push_back(at(spread + 0.012f, 0.85f));
    outline.push_back(at(spread, 0.93f));
    FillPolygon(f.hair, Spline(outline, true, 5));
    // A few loose strands lifted by the wind.
    if (w != 0.0f)
        for (int i = 0; i < 2; ++i) {
            const float y = fall + 0.03f + 0.035f * float(i);
            Stroke(f.hair,
                   Spline({at(spread * (w > 0 ? 1.0f : -1.0f), y + 0.04f),
                           at((spread + 0.05f * std::abs(w)) * (w > 0 ? 1.0f : -1.0f), y + 0.02f),
                           at((spread + 0.07f * std::abs(w) + 0.015f * float(i)) * (w > 0 ? 1.0f : -1.0f), y)},
                          false, 6),
                   0.01f * H, 0.002f * H);
        }
    return f;
}

}  // namespace datagen
