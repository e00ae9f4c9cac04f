#pragma once
// Light laid over a painting: round glows, bloom around shapes, and the
// bright rim a low sun draws along a silhouette.
#include "gen/canvas.h"
#include "gen/shapes.h"

namespace datagen {

// A soft round light: full `strength` at the centre, half at `radius`, and
// a long tail that fades to nothing by five radii.
void AddGlow(Canvas& canvas, Point centre, float radius, Rgb colour, float strength);

// The shape's coverage blurred by `radius` and added as light.
void Bloom(Canvas& canvas, const Mask& shape, int radius, Rgb colour, float amount, int ox = 0, int oy = 0);

// Lights the edge of a silhouette that faces the light: the pixels of the
// shape whose neighbour `depth` pixels towards (dx, dy) lies outside it.
void RimLight(Canvas& canvas, const Mask& shape, float dx, float dy, int depth, Rgb colour, float amount);

}  // namespace datagen
