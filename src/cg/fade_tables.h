#pragma once
// What a fade computes before its first step: the lookup tables that say
// where each channel value goes next, and the number of steps the picture
// needs. Everything here is rebuilt at the start of every fade.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace CG::Fade {

enum class Toward { Black, White };  // the colour faded to, or faded in from

// A pixel form's channel range 0..top and the levels one step moves.
struct PixelForm {
    int top, step, shift;  // shift: log2(step)
};
constexpr PixelForm kByteForm{255, 16, 4};
constexpr PixelForm kWordForm{31, 2, 1};

// Fading out: the value each channel value takes in the next step.
struct OutTables {
    // What the tables were built from; the vector kernels compute from it.
    Toward toward = Toward::Black;
    PixelForm form = kByteForm;
    uint8_t channel[256] = {};
    // Word form only: the whole 5-5-5 word's next value, indexed by its low
    // 15 bits (bit 15 is not a channel and never survives a repack).
    std::vector<uint16_t> word;
};
OutTables BuildOutTables(const PixelForm& form, Toward toward);

// Fading in. A channel moves once the step number reaches the start step of
// its target value, and then takes next[target][current].
struct InTables {
    // What the tables were built from; the vector kernels compute from it.
    Toward toward = Toward::Black;
    int top = 255;
    PixelForm form = kByteForm;
    int steps = 1;  // of the whole fade
    // 0 for a target that starts with the first step whatever its place,
    // so that an unsigned comparison with the step number stays exact.
    uint8_t start[256] = {};
    uint8_t next[256][256] = {};
    uint8_t same[256] = {};  // the row of a channel that does not move yet
};
std::unique_ptr<InTables> BuildInTables(const PixelForm& form, Toward toward, int steps);

// The steps (1 to 16) that take the farthest channel of n bytes, or of the
// red, green and blue of n 5-5-5 words, all the way to or from the colour.
int ByteSteps(const uint8_t* p, size_t n, Toward toward);
int WordSteps(const uint16_t* p, size_t n, Toward toward);

}  // namespace CG::Fade
