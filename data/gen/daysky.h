#pragma once
// A clear daytime sky, morning or afternoon: the ramp from deep blue
// overhead to a pale horizon, the sun's glare, and heaped summer clouds
// lit from the sun's side with flat grey undersides.
#include <cstdint>

#include "gen/canvas.h"
#include "gen/shapes.h"

namespace datagen {

struct DaySky {
    float horizon = 300;                     // y where the sky meets the land
    Rgb zenith = Hex(0x3f7fd6);              // overhead
    Rgb low = Hex(0xd8ecfb);                 // at the horizon
    Point sun{100, -60};                     // may lie outside the picture
    float glare = 0.35f;                     // strength of the light round the sun
    int clouds = 7;                          // how many heaps
    float cloudTop = 20, cloudBottom = 200;  // band their bases stand in
    float cloudSize = 1.0f;
    Rgb cloudLit = Hex(0xffffff), cloudShade = Hex(0x9aa9c8);
    uint32_t seed = 1;
};

// The colour of the bare sky at a point, clouds left out.
Rgb DaySkyAt(const DaySky& sky, float x, float y);

// Paints the sky over the whole canvas; what stands in front comes later.
void PaintDaySky(Canvas& canvas, const DaySky& sky);

}  // namespace datagen
