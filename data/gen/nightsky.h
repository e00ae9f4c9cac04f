#pragma once
// A clear night: deep blue overhead paling to the glow of the town at the
// horizon, a field of stars and, on a dark enough night, the Milky Way.
#include <cstdint>

#include "gen/canvas.h"
#include "gen/shapes.h"

namespace datagen {

struct NightSky {
    float horizon = 360;
    Rgb zenith = Hex(0x04061a);
    Rgb low = Hex(0x24406e);
    int stars = 700;
    bool milkyWay = false;
    Point bandFrom{60, 480}, bandTo{560, -40};  // the Milky Way's course
    uint32_t seed = 1;
};

Rgb NightSkyAt(const NightSky& sky, float y);
void PaintNightSky(Canvas& canvas, const NightSky& sky);

// The moon with its halo; `phase` 0 is full, towards 1 a thinning crescent
// lit from the right.
void PaintMoon(Canvas& canvas, Point centre, float radius, float phase);

}  // namespace datagen
