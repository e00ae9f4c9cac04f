#include "cg/fade_kernels.h"

namespace CG::Fade {

namespace {

void OutBytes(uint8_t* p, size_t n, const OutTables& t) {
    for (size_t i = 0; i < n; ++i) p[i] = t.channel[p[i]];
}

// One lookup per word: the word table folds unpacking, the three channel
// lookups and the repack into one entry.
void OutWords(uint16_t* p, size_t n, const OutTables& t) {
    const uint16_t* word = t.word.data();
    for (size_t i = 0; i < n; ++i) p[i] = word[p[i] & 0x7FFF];
}

// The start-step comparison is made once per target value and step: a
// target that has not started gets the identity row, so the loop over the
// channels is one lookup each, without a branch.
using Rows = const uint8_t* [256];
void RowsForStep(const InTables& t, int step, Rows& rows) {
    for (int v = 0; v <= t.top; ++v) rows[v] = step >= t.start[v] ? t.next[v] : t.same;
}

void InBytes(uint8_t* dst, const uint8_t* src, size_t n, const InTables& t, int step) {
    Rows rows;
    RowsForStep(t, step, rows);
    for (size_t i = 0; i < n; ++i) dst[i] = rows[src[i]][dst[i]];
}

void InWords(uint16_t* dst, const uint16_t* src, size_t n, const InTables& t, int step) {
    Rows rows;
    RowsForStep(t, step, rows);
    for (size_t i = 0; i < n; ++i) {
        const unsigned v = src[i], c = dst[i];
        const unsigned r = rows[(v >> 10) & 31][(c >> 10) & 31];
        const unsigned g = rows[(v >> 5) & 31][(c >> 5) & 31];
        const unsigned b = rows[v & 31][c & 31];
        dst[i] = uint16_t((r << 10) | (g << 5) | b);
    }
}

}  // namespace

const Kernels& PortableKernels() {
    static const Kernels k{"portable", OutBytes, OutWords, InBytes, InWords};
    return k;
}

const Kernels& ActiveKernels() {
    static const Kernels& k = VectorKernels() != nullptr ? *VectorKernels() : PortableKernels();
    return k;
}

}  // namespace CG::Fade
