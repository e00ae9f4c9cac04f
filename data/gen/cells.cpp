/*
 * Finds the scattered point nearest to a sample by hashing the unit square around the sample and
 * its eight neighbours; nothing is stored, so equal inputs give equal cells.
 */
#include "gen/cells.h"

#include <cmath>

namespace datagen {

Cell NearestCell(float x, float y, uint32_t seed) {
    const int ix = int(std::floor(x)), iy = int(std::floor(y));
    Cell best{0, 0, 1e9f, 0};
    for (int j = -1; j <= 1; ++j)
        for (int i = -1; i <= 1; ++i) {
            const int cx = ix + i, cy = iy + j;
            // One hash per cell gives its point and its id.
            uint32_t h = uint32_t(cx) * 0x9E3779B1U ^ uint32_t(cy) * 0x85EBCA77U ^ seed * 0xC2B2AE3DU;
            h ^= h >> 16;
            h *= 0x7feb352dU;
            h ^= h >> 15;
            h *= 0x846ca68bU;
            h ^= h >> 16;
            // The low ten bits place x and the next ten y, from 0.15 to just under 0.85 of the
            // square, leaving the top twelve for the id.
            const float px = float(cx) + 0.15f + 0.7f * float(h & 0x3FF) / 1024.0f;
            const float py = float(cy) + 0.15f + 0.7f * float((h >> 10) & 0x3FF) / 1024.0f;
            const float dx = x - px, dy = y - py;
            const float d2 = dx * dx + dy * dy;
            if (d2 < best.distance) best = {dx, dy, d2, float(h >> 20) / 4096.0f};
        }
    best.distance = std::sqrt(best.distance);
    return best;
}

}  // namespace datagen
