#pragma once
// The last touches every full-screen picture of the set gets, so they read
// as one series, and the bytes that go into its file.
#include <cstdint>
#include <vector>

#include "gen/canvas.h"

namespace datagen {

// Darkens the corners by up to `amount`, holding the eye in the middle.
void Vignette(Canvas& canvas, float amount);

// Stretches the levels so the darkest channel value reaches 0 and the
// brightest 1, ignoring the extreme one in five thousand. The player's
// fades count their steps from those two extremes; a picture that stopped
// short of them would fade in fewer, coarser steps than the others.
void SpanLevels(Canvas& canvas);

// The picture as the player loads it: a baseline JPEG.
std::vector<uint8_t> EncodePicture(const Canvas& canvas);

}  // namespace datagen
