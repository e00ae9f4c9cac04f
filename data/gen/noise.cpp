/*
 * Supplies repeatable noise and random draws built on integer mixing. HashUnit gives each lattice
 * point a value, ValueNoise blends the four around a position, and Fbm sums octaves of that; these
 * keep no state, while Rng advances its own with each draw.
 */
#include "gen/noise.h"

#include <cmath>

namespace datagen {

namespace {

uint32_t Mix32(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

}  // namespace

float HashUnit(int x, int y, uint32_t seed) {
    const uint32_t h = Mix32(uint32_t(x) * 0x9E3779B1U ^ Mix32(uint32_t(y) * 0x85EBCA77U ^ Mix32(seed)));
    // 24 bits fit a float exactly, so the largest result is 16777215/16777216 and never rounds up
    // to 1.
    return float(h >> 8) / 16777216.0f;
}

float ValueNoise(float x, float y, uint32_t seed) {
    // floor, unlike a plain cast, keeps cells continuous below zero: -0.25 lies in cell -1 at
    // fraction 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = int(fx), iy = int(fy);
    const float tx = Smooth(x - fx), ty = Smooth(y - fy);
    const float a = HashUnit(ix, iy, seed), b = HashUnit(ix + 1, iy, seed);
    const float c = HashUnit(ix, iy + 1, seed), d = HashUnit(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) * (1.0f - ty) + (c + (d - c) * tx) * ty;
}

float Fbm(float x, float y, int octaves, uint32_t seed) {
    float sum = 0.0f, weight = 0.5f, total = 0.0f;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(x, y, seed + uint32_t(i) * 101U) * weight;
        total += weight;
        x *= 2.0f;
        y *= 2.0f;
        weight *= 0.5f;
    }
    // Dividing by the weights used restores the range: three octaves add up to 0.875. `octaves`
    // must be at least 1, or this is 0/0.
    return sum / total;
}

uint64_t Rng::Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

float Rng::Unit() { return float(Next() >> 40) / 16777216.0f; }

}  // namespace datagen
