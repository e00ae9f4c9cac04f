#pragma once
// Dusk over the sea, the light of the title picture and of the seaside
// backgrounds: where the horizon lies and where the sun is setting, so the
// sky, the water and everything lit by them agree.
#include "gen/canvas.h"
#include "gen/shapes.h"

namespace datagen {

struct Dusk {
    float horizon = 322;  // y of the far edge of the sea
    Point sun{226, 327};  // a little below the horizon: setting
    float sunRadius = 25;
};

// The bare evening sky at a point, without clouds or stars: the ramp from
// indigo overhead to gold at the horizon, warmer towards the sun. The sea
// mirrors it and the far shore takes its haze from it.
Rgb SkyAt(const Dusk& dusk, float x, float y);

// The sky down to the horizon: the evening ramp from indigo to gold, the
// sun's warmth, long thin clouds lit from below and the first stars. No
// star is set inside `keepClear`, where lettering goes.
void PaintSky(Canvas& canvas, const Dusk& dusk, const Box& keepClear);

// The sea below the horizon, mirroring the sky, with the sun's path of
// glitter running towards the viewer.
void PaintSea(Canvas& canvas, const Dusk& dusk);

// A low headland on the far side of the bay, blue with distance, with a
// small town whose windows are lighting up and a lighthouse at its tip.
// `tip` is the x where the land meets the horizon.
void PaintFarShore(Canvas& canvas, const Dusk& dusk, float tip);

}  // namespace datagen
