#pragma once
// Cellular noise: the plane split into cells round scattered points. Each
// cell shaded as a little dome is the way leaves and blossom are dabbed in
// a painted background, in bunches rather than in grain.
#include <cstdint>

namespace datagen {

struct Cell {
    float dx, dy;    // from the nearest point to the sample, in cell units
    float distance;  // to the nearest point, 0 at its centre
    float id;        // [0, 1), the same for every sample in one cell
};

// The cell of the plane with points one unit apart that holds (x, y).
Cell NearestCell(float x, float y, uint32_t seed);

}  // namespace datagen
