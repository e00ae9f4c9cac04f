#pragma once
// The title picture, "EVENT/start.eve": dusk over a quiet bay, a lone tree
// on the near hill with a canary on its lowest branch, and the name カナリエ
// set large in Mincho in the evening sky.
#include "gen/canvas.h"
#include "gen/dusk.h"

namespace datagen {

constexpr int kPictureWidth = 640;
constexpr int kPictureHeight = 480;

// Where the title lettering sits; the tests look for it there.
constexpr Box kTitleLettering{40, 64, 390, 150};

// Throws std::runtime_error when no Japanese font is installed.
Canvas PaintTitle();

}  // namespace datagen
