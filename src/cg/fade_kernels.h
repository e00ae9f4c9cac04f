#pragma once
// The per-step work of the fades: every channel of the scene replaced by
// its table entry. Two sets compute the same function:
// portable loops, and AVX-512 versions that look the tables up 64 bytes at
// a time (chosen at run time when the processor has them).
#include <cstddef>
#include <cstdint>

#include "cg/fade_tables.h"

namespace CG::Fade {

// What one step works on: `pixels`, a run of bytes or of 5-5-5 words that
// the kernel changes in place, and `copy`, which when not null receives the
// same result in the same pass.
struct Run {
    uint8_t* pixels = nullptr;
    uint8_t* copy = nullptr;
};

struct Kernels {
    const char* name;
    // One fade-out step over n bytes or n words.
    void (*outBytes)(const Run& run, size_t n, const OutTables& t);
    void (*outWords)(const Run& run, size_t n, const OutTables& t);
    // Step `step` (1-based) of a fade-in of n bytes or words toward the
    // arriving picture's, src.
    void (*inBytes)(const Run& run, const uint8_t* src, size_t n, const InTables& t, int step);
    void (*inWords)(const Run& run, const uint8_t* src, size_t n, const InTables& t, int step);
};

const Kernels& PortableKernels();
// Null when the processor (or the build) has no AVX-512 BW.
const Kernels* Avx512Kernels();
// Null when the processor (or the build) has no AVX2.
const Kernels* Avx2Kernels();
// What the fades use: the fastest set the processor has, unless UseKernels
// chose another.
const Kernels& ActiveKernels();
// Makes ActiveKernels answer `set`; null goes back to the fastest. For
// tests, which run the fades on each set the processor has: the portable
// set is all that a processor without AVX2 ever runs.
void UseKernels(const Kernels* set);

}  // namespace CG::Fade
