#pragma once
// Colour ramps: skies, water, shading down a hill.
#include <initializer_list>
#include <vector>

#include "gen/canvas.h"

namespace datagen {

struct Stop {
    float at;
    Rgb colour;
};

// 0 below a, 1 above b, easing in and out between.
float SmoothStep(float a, float b, float x);

class Gradient {
public:
    // Stops in rising order of `at`.
    Gradient(std::initializer_list<Stop> stops);

    // The colour at t; before the first stop and after the last the ramp
    // holds the end colour. Between stops it eases in and out, which reads
    // as a painted sky rather than straight bands meeting at corners.
    Rgb At(float t) const;

private:
    std::vector<Stop> stops_;
};

}  // namespace datagen
