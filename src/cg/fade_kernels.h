#pragma once
// The per-step work of the fades: every channel of a pixel array replaced
// by its table entry. Two sets compute the same function: portable loops,
// and AVX-512 versions that look the tables up 64 bytes at a time (chosen
// at run time when the processor has them).
#include <cstddef>
#include <cstdint>

#include "cg/fade_tables.h"

namespace CG::Fade {

struct Kernels {
    const char* name;
    // One fade-out step over n bytes or n 5-5-5 words, in place.
    void (*outBytes)(uint8_t* p, size_t n, const OutTables& t);
    void (*outWords)(uint16_t* p, size_t n, const OutTables& t);
    // Step `step` (1-based) of a fade-in of n bytes or words of dst toward src.
    void (*inBytes)(uint8_t* dst, const uint8_t* src, size_t n, const InTables& t, int step);
    void (*inWords)(uint16_t* dst, const uint16_t* src, size_t n, const InTables& t, int step);
};

const Kernels& PortableKernels();
// Null when the processor (or the build) has no AVX-512 with VBMI.
const Kernels* VectorKernels();
// What the fades use: the vector set when there is one.
const Kernels& ActiveKernels();

}  // namespace CG::Fade
