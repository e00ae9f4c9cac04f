#include "cg/fade_kernels.h"

#include <cstring>

namespace CG::Fade {

namespace {

// The portable set computes in place, then copies the result.
void CopyOn(const Run& run, size_t bytes) {
    if (run.copy != nullptr) std::memcpy(run.copy, run.pixels, bytes);
}

uint16_t WordAt(const uint8_t* p, size_t i) {
    uint16_t w;
    std::memcpy(&w, p + 2 * i, 2);
    return w;
}
void PutWord(uint8_t* p, size_t i, uint16_t w) { std::memcpy(p + 2 * i, &w, 2); }

void OutBytes(const Run& run, size_t n, const OutTables& t) {
    uint8_t* p = run.pixels;
    for (size_t i = 0; i < n; ++i) p[i] = t.channel[p[i]];
    CopyOn(run, n);
}

// One lookup per word: the word table folds unpacking, the three channel
// lookups and the repack into one entry.
void OutWords(const Run& run, size_t n, const OutTables& t) {
    const uint16_t* word = t.word.data();
    for (size_t i = 0; i < n; ++i) PutWord(run.pixels, i, word[WordAt(run.pixels, i) & 0x7FFF]);
    CopyOn(run, 2 * n);
}

// The start-step comparison is made once per target value and step: a
// target that has not started gets the identity row, so the loop over the
// channels is one lookup each, without a branch.
using Rows = const uint8_t* [256];
void RowsForStep(const InTables& t, int step, Rows& rows) {
    for (int v = 0; v <= t.top; ++v) rows[v] = step >= t.start[v] ? t.next[v] : t.same;
}

void InBytes(const Run& run, const uint8_t* src, size_t n, const InTables& t, int step) {
    Rows rows;
    RowsForStep(t, step, rows);
    uint8_t* dst = run.pixels;
    for (size_t i = 0; i < n; ++i) dst[i] = rows[src[i]][dst[i]];
    CopyOn(run, n);
}

void InWords(const Run& run, const uint8_t* src, size_t n, const InTables& t, int step) {
    Rows rows;
    RowsForStep(t, step, rows);
    for (size_t i = 0; i < n; ++i) {
        const unsigned v = WordAt(src, i), c = WordAt(run.pixels, i);
        const unsigned r = rows[(v >> 10) & 31][(c >> 10) & 31];
        const unsigned g = rows[(v >> 5) & 31][(c >> 5) & 31];
        const unsigned b = rows[v & 31][c & 31];
        PutWord(run.pixels, i, uint16_t((r << 10) | (g << 5) | b));
    }
    CopyOn(run, 2 * n);
}

}  // namespace

const Kernels& PortableKernels() {
    static const Kernels k{"portable", OutBytes, OutWords, InBytes, InWords};
    return k;
}

namespace {
const Kernels* g_chosen = nullptr;
}  // namespace

const Kernels& ActiveKernels() {
    static const Kernels& fastest = Avx512Kernels() != nullptr ? *Avx512Kernels()
                                    : Avx2Kernels() != nullptr ? *Avx2Kernels()
                                                                : PortableKernels();
    return g_chosen != nullptr ? *g_chosen : fastest;
}

void UseKernels(const Kernels* set) { g_chosen = set; }

}  // namespace CG::Fade
