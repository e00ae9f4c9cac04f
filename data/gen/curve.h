#pragma once
// Smooth outlines from a few key points: hair locks, folds, the line of a
// cheek. Painters place the points; the curve keeps the shape free of
// corners.
#include <vector>

#include "gen/mask.h"
#include "gen/shapes.h"

namespace datagen {

// A Catmull-Rom curve through every key, `steps` samples per span; a
// closed curve runs back to its first key.
std::vector<Point> Spline(const std::vector<Point>& keys, bool closed, int steps = 8);

// A brush stroke along `path` whose width runs from w0 to w1, the way a
// pen presses and lifts: lashes, brows, hair strands, wires.
void Stroke(Mask& mask, const std::vector<Point>& path, float w0, float w1);

}  // namespace datagen
