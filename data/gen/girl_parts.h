#pragma once
// Shared by the files that paint a girl's parts: how one part is inked
// and shaded, her skin, and where her body lies on the sprite.
#include "gen/girl.h"
#include "gen/shapes.h"

namespace datagen {

inline constexpr Tone kSkin{Hex(0xfde8dc), Hex(0xf2c0b0), Hex(0xffffff), Hex(0xb8745e)};
inline constexpr float kMidX = 150.0f;  // her middle line

// A shape on the sprite, kept with the whole figure's coverage.
class Inker {
public:
    Inker() : alpha_(kSpriteWidth, kSpriteHeight) {}
    Mask NewMask() const { return Mask(kSpriteWidth, kSpriteHeight); }
    // Fills `part` in its tone: base colour, a soft shadow along the
    // edges turned away from the light, and its line.
    void Part(Canvas& canvas, const Mask& part, const Tone& tone, int shadeWidth = 7, int line = 1);
    // The shadow `caster` throws on `onto`, moved by (dx, dy) and softened.
    void CastShadow(Canvas& canvas, const Mask& onto, const Mask& caster, int dx, int dy, Rgb shade,
                    int blur = 1) const;
    // Counts `part` into the figure without painting it (painted already).
    void Claim(const Mask& part);
    const Mask& Alpha() const { return alpha_; }

private:
    Mask alpha_;
};

// The mirror image of a point across her middle line.
inline Point Mirror(Point p) { return {2.0f * kMidX - p.x, p.y}; }

void PaintBody(Canvas& canvas, Inker& figure, const GirlLook& look);
void PaintFace(Canvas& canvas, Inker& figure, const GirlLook& look);
void PaintBackHair(Canvas& canvas, Inker& figure, const GirlLook& look);
void PaintFrontHair(Canvas& canvas, Inker& figure, const GirlLook& look);

// The face's outline: the bangs and the front hair must cover its top.
Mask FaceShape();

}  // namespace datagen
