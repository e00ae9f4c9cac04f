#pragma once
// Antialiased shapes, drawn as coverage into a mask; colour comes later.
#include <vector>

#include "gen/mask.h"

namespace datagen {

struct Point {
    float x = 0, y = 0;
};

// A pixel rectangle: corner, width, height.
struct Box {
    int x, y, w, h;
    bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

// An ellipse with radii rx, ry, turned by `angle` radians.
void FillEllipse(Mask& mask, Point centre, float rx, float ry, float angle = 0.0f);

// Any simple or self-crossing outline, filled even-odd.
void FillPolygon(Mask& mask, const std::vector<Point>& outline);

// A stroke that tapers from width wa at a to wb at b with round ends:
// trunks, branches, blades of grass.
void FillLimb(Mask& mask, Point a, Point b, float wa, float wb);

}  // namespace datagen
