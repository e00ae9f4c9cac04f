/*
 * Draws a small bird from flat-coloured shapes, back to front, and returns the merged coverage of
 * its outer parts. Each shape gets its own mask, is painted at once and then, if it belongs to the
 * outline, is merged into the result.
 */
#include "gen/canary.h"

namespace datagen {

// Negative y is up. With feet at (100, 50) and scale 2, the beak tip (-13.8, -11.8) lands at
// (72.4, 26.4). Only positions are scaled here, so radii must be multiplied by scale at each call.
Mask PaintCanary(Canvas& canvas, Point feet, float scale) {
    // Shapes are given in the bird's own units, feet at the origin.
    auto at = [&](float x, float y) { return Point{feet.x + x * scale, feet.y + y * scale}; };
    // The mask matches the canvas size, so shapes use canvas coordinates with no offset.
    auto part = [&](auto draw, Rgb colour) {
        Mask m(canvas.Width(), canvas.Height());
        draw(m);
        canvas.Paint(m, colour);
        return m;
    };
    Mask whole(canvas.Width(), canvas.Height());
    auto keep = [&whole](const Mask& m) {
        for (int y = 0; y < m.Height(); ++y)
            for (int x = 0; x < m.Width(); ++x) whole.Cover(x, y, m.At(x, y));
    };

    keep(part([&](Mask& m) {
        FillLimb(m, at(-1.2f, -4.0f), at(-1.6f, 0.0f), 0.9f * scale, 0.7f * scale);
        FillLimb(m, at(1.4f, -4.0f), at(1.2f, 0.0f), 0.9f * scale, 0.7f * scale);
    }, Hex(0x8a5a3a)));
    keep(part([&](Mask& m) {
        FillPolygon(m, {at(5.0f, -7.5f), at(14.5f, -2.5f), at(15.0f, -0.5f), at(12.5f, -0.2f), at(4.0f, -4.5f)});
    }, Hex(0xc99a1e)));
    keep(part([&](Mask& m) {
        FillEllipse(m, at(0.5f, -7.0f), 8.0f * scale, 5.6f * scale, -0.32f);
        FillEllipse(m, at(-6.2f, -12.2f), 4.6f * scale, 4.3f * scale);
    }, Hex(0xffd43a)));
    // A paler breast where the last light falls.
    part([&](Mask& m) { FillEllipse(m, at(-3.0f, -6.8f), 4.2f * scale, 3.6f * scale, -0.5f); }, Hex(0xfff0a0));
    part([&](Mask& m) { FillEllipse(m, at(2.4f, -8.0f), 5.8f * scale, 3.2f * scale, -0.22f); }, Hex(0xd9a824));
    part([&](Mask& m) {
        FillEllipse(m, at(3.2f, -8.6f), 3.2f * scale, 1.0f * scale, -0.22f);
    }, Hex(0xb58414));
    // Kept because its tip at -13.8 reaches past the head, whose left edge is at -10.8.
    keep(part([&](Mask& m) { FillPolygon(m, {at(-9.8f, -13.2f), at(-13.8f, -11.8f), at(-9.6f, -10.6f)}); }, Hex(0xf08a2c)));
    part([&](Mask& m) { FillEllipse(m, at(-7.4f, -12.8f), 0.95f * scale, 0.95f * scale); }, Hex(0x1a1020));
    return whole;
}

}  // namespace datagen
