/*
 * Eases between values and colours with the cubic 3t^2 - 2t^3, which is level at both ends.
 */
#include "gen/gradient.h"

#include <algorithm>

namespace datagen {

float SmoothStep(float a, float b, float x) {
    const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

Gradient::Gradient(std::initializer_list<Stop> stops) : stops_(stops) {}

Rgb Gradient::At(float t) const {
    if (t <= stops_.front().at) return stops_.front().colour;
    for (size_t i = 1; i < stops_.size(); ++i) {
        const Stop& a = stops_[i - 1];
        const Stop& b = stops_[i];
        if (t <= b.at) {
            // Earlier stops have already caught t <= a.at, so b.at is above a.at here and the
            // division is sound; two stops at one position make a hard step.
            const float u = (t - a.at) / (b.at - a.at);
            return Mix(a.colour, b.colour, u * u * (3.0f - 2.0f * u));
        }
    }
    return stops_.back().colour;
}

}  // namespace datagen
