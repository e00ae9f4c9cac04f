#pragma once
// Out of focus: what lies beyond a rainy window, or a dream.
#include "gen/canvas.h"

namespace datagen {

// A blur close to a Gaussian of about `radius` pixels (three box passes);
// the picture's edges hold their colour rather than fading to black.
void BlurCanvas(Canvas& canvas, int radius);

}  // namespace datagen
