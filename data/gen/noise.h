#pragma once
// Deterministic randomness: the same seed paints the same picture on every
// machine, so nothing here goes through the standard library's
// distributions, whose results differ between implementations.
#include <cstdint>

namespace datagen {

// A uniform value in [0, 1) for a lattice point.
float HashUnit(int x, int y, uint32_t seed);

// Smooth value noise in [0, 1).
float ValueNoise(float x, float y, uint32_t seed);

// Octaves of value noise, each twice as fine and half as strong; [0, 1).
float Fbm(float x, float y, int octaves, uint32_t seed);

// A small splitmix64 generator for placing things.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next();
    float Unit();  // [0, 1)
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }

private:
    uint64_t state_;
};

}  // namespace datagen
