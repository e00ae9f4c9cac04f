#pragma once
// Cherry petals drifting through the air or lying where they fell.
#include "gen/canvas.h"
#include "gen/noise.h"
#include "gen/shapes.h"

namespace datagen {

// `count` petals in `area`, `size` pixels long give or take a third; each
// is a small notched oval turned at random, paler on its lit face.
void ScatterPetals(Canvas& canvas, Rng& rng, int count, const Box& area, float size, float opacity = 1.0f);

// One petal, for painters that place their own (on the ground, in
// perspective).
void PaintPetal(Canvas& canvas, Point centre, float length, float angle, float opacity, float tone);

}  // namespace datagen
