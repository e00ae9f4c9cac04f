#pragma once
// Leaves and blossom painted the way a background artist dabs them: many
// round clumps, each shaded from its dark underside to a bright cap on
// the light's side, with ragged edges so the crowns read as leaves.
#include <cstdint>

#include "gen/canvas.h"
#include "gen/gradient.h"
#include "gen/shapes.h"

namespace datagen {

// Colours from the deepest shadow to the brightest sunlit cap.
struct Leafage {
    Rgb deep, shade, body, lit, glint;
};

inline constexpr Leafage kSakura{Hex(0x84688e), Hex(0xc492b0), Hex(0xecb6ca), Hex(0xfcdae4), Hex(0xfff6f8)};
inline constexpr Leafage kSummerLeaves{Hex(0x0e2a1c), Hex(0x23562e), Hex(0x4a8a36), Hex(0x8cc04a), Hex(0xd8f08a)};

// One clump, radii rx and ry round `centre`; `light` points towards the
// light (any length). `rough` is how torn its edge is, `fade` mixes it
// towards `air` for distance, and `shade` (negative) darkens a clump that
// lies in the shadow of others.
void PaintClump(Canvas& canvas, Point centre, float rx, float ry, const Leafage& leafage, Point light, float rough,
                uint32_t seed, float fade = 0.0f, Rgb air = {}, float shade = 0.0f);

}  // namespace datagen
