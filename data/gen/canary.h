#pragma once
// The canary the program is named after: a small bright yellow bird,
// perched, drawn in a handful of soft shapes.
#include "gen/canvas.h"
#include "gen/shapes.h"

namespace datagen {

// Paints the bird standing with its feet at `feet`, facing left; `scale` 1
// makes it about 24 pixels from beak to tail. Returns its coverage, for
// glows around it.
Mask PaintCanary(Canvas& canvas, Point feet, float scale);

}  // namespace datagen
