#pragma once
// A schoolgirl seen small in a scene, from behind: head, hair, blouse,
// skirt, arms and legs as separate coverage, so a painter can fill each in
// its colour or all of them in one dark for a figure against the light.
#include "gen/canvas.h"
#include "gen/mask.h"
#include "gen/shapes.h"

namespace datagen {

struct FigurePose {
    float hairLength = 0.5f;  // 0 a short bob, 1 down to the waist
    float wind = 0.0f;        // how far hair and skirt stream to the right (negative: left)
    float leftArm = 0.15f;    // angle of each arm from hanging straight down, outwards positive
    float rightArm = 0.15f;
    float turn = 0.0f;  // -1..1: the head turned to her left or right, a cheek showing
};

struct Figure {
    Mask hair, skin, top, skirt, legs;
    // Everything together, for silhouettes and glows.
    Mask Whole() const;
};

struct FigureColours {
    Rgb hair, skin, top, skirt, legs;
};

// Fills each part in its colour, darker towards the feet and lit along
// the edges that face `light` (a direction) by `rim`.
void PaintFigure(Canvas& canvas, const Figure& figure, const FigureColours& colours, Point light, Rgb rim,
                 float rimAmount);

// A girl `height` pixels tall standing with her feet at `feet`, drawn on
// masks of width x height `size`.
Figure DrawFigure(int width, int heightPx, Point feet, float height, const FigurePose& pose);

}  // namespace datagen
