/*
 * Builds a heroine's sprite by layering back hair, body, face and front hair onto one canvas, so
 * later parts cover earlier ones. Inker::Part paints a solid shape's base, shade, sheen and line,
 * then merges its mask into alpha_, which PaintGirl returns beside the art. CastShadow and direct
 * canvas paints add colour but no alpha, so whatever widens the silhouette must go through Part or
 * Claim.
 */
#include "gen/girl.h"

#include <algorithm>

#include "gen/girl_parts.h"
#include "gen/maskops.h"

namespace datagen {

void Inker::Part(Canvas& canvas, const Mask& whole, const Tone& tone, int shadeWidth, int line) {
    const Box box = Bounds(whole, shadeWidth + 4);
    if (box.w == 0) return;
    const Mask part = Crop(whole, box);
    canvas.Paint(part, tone.base, 1.0f, box.x, box.y);
    // The side away from the light: what lies within shadeWidth of the
    // edge on the right and below.
    Mask shade = part;
    shade.Subtract(part, -shadeWidth, -shadeWidth / 2);
    shade.Blur(1);
    // Blurring spreads the shade past the outline, so it is trimmed back to the part.
    Keep(shade, part);
    canvas.Paint(shade, tone.shade, 0.9f, box.x, box.y);
    // A soft sheen near the lit edge.
    Mask sheen = part;
    sheen.Subtract(part, 3, 2);
    sheen.Blur(2);
    Keep(sheen, part);
    canvas.Paint(sheen, tone.light, 0.25f, box.x, box.y);
    if (line > 0) canvas.Paint(InnerEdge(part, line), tone.line, 0.9f, box.x, box.y);
    Claim(whole);
}

void Inker::Claim(const Mask& part) { Merge(alpha_, part); }

void Inker::CastShadow(Canvas& canvas, const Mask& onto, const Mask& caster, int dx, int dy, Rgb shade,
                       int blur) const {
    const Box box = Bounds(onto, blur + 2);
    if (box.w == 0) return;
    Mask shadow(box.w, box.h), cast(box.w, box.h);
    for (int y = 0; y < box.h; ++y)
        for (int x = 0; x < box.w; ++x) {
            // Reading at minus dx, dy moves the caster by plus dx, dy: with 2 and 9, pixel (100,
            // 410) takes its value from (98, 401).
            shadow.At(x, y) = caster.Get(box.x + x - dx, box.y + y - dy);
            cast.At(x, y) = caster.Get(box.x + x, box.y + y);
        }
    shadow.Blur(blur);
    // The caster's own area is taken out, so it may already be painted when its shadow is added.
    shadow.Subtract(cast);
    Keep(shadow, Crop(onto, box));
    canvas.Paint(shadow, shade, 0.85f, box.x, box.y);
}

Sprite PaintGirl(const GirlLook& look) {
    Canvas canvas(kSpriteWidth, kSpriteHeight);
    Inker figure;
    PaintBackHair(canvas, figure, look);
    PaintBody(canvas, figure, look);
    PaintFace(canvas, figure, look);
    PaintFrontHair(canvas, figure, look);
    return {canvas, figure.Alpha()};
}

}  // namespace datagen
