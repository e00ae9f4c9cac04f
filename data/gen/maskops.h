#pragma once
// Combining coverage: a shadow kept inside the part it falls on, parts
// gathered into one silhouette, the inked line along a shape's edge.
#include "gen/mask.h"
#include "gen/shapes.h"

namespace datagen {

// Coverage only where `within` covers too (multiplied).
void Keep(Mask& mask, const Mask& within);

// Adds `other`'s coverage, as overlapping paint.
void Merge(Mask& mask, const Mask& other);

// The band `radius` pixels wide just inside the shape's edge: the shape
// less its erosion. Drawn dark, it is the line of a drawing.
Mask InnerEdge(const Mask& mask, int radius);

// The smallest box holding every covered pixel, grown by `margin` and
// kept inside the mask; empty (w = 0) when nothing is covered. Work on a
// small shape then costs its own size, not the canvas's.
Box Bounds(const Mask& mask, int margin);

// The part of `mask` inside `box`, as a mask of the box's size.
Mask Crop(const Mask& mask, const Box& box);

}  // namespace datagen
