// The fade kernels with AVX-512 BW, 64 bytes at a time. No instruction
// looks up a 256-entry byte table, and the entries follow from the rules
// the tables are built from (fade_tables.cpp), so the kernels compute them:
// one step toward black takes d levels off a channel and stops at 0,
// toward white adds d and stops at the top; a fade-in channel with target
// v moves once its start step has come, that is once the steps left after
// this one are no more than the whole steps of d its distance from the
// colour holds, and then moves d toward v without passing it. The block at
// the end of a run takes only the lanes it has.
#include "cg/fade_kernels.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KANARIE_AVX512 1
#endif

namespace CG::Fade {

#if KANARIE_AVX512
namespace {

#define VECTOR __attribute__((target("avx512f,avx512bw")))

// The lanes of a block of m (< 64) bytes at the end of a run.
VECTOR inline __mmask64 ByteLanes(size_t m) { return m >= 64 ? ~0ULL : (1ULL << m) - 1; }

// Whole blocks go through plain loads and stores, which cost less than
// masked ones with every lane set; only the block at the end is masked.
VECTOR inline __m512i Load(const uint8_t* p, __mmask64 lanes) {
    return lanes == ~0ULL ? _mm512_loadu_si512(p) : _mm512_maskz_loadu_epi8(lanes, p);
}
// Each result goes back in place and, when the run has one, to the copy.
VECTOR inline void Put(const Run& run, size_t i, __mmask64 lanes, __m512i v) {
    if (lanes == ~0ULL) {
        _mm512_storeu_si512(run.pixels + i, v);
        if (run.copy != nullptr) _mm512_storeu_si512(run.copy + i, v);
        return;
    }
    _mm512_mask_storeu_epi8(run.pixels + i, lanes, v);
    if (run.copy != nullptr) _mm512_mask_storeu_epi8(run.copy + i, lanes, v);
}

// The whole steps of d still to come after step `step`.
int StepsLeft(const InTables& t, int step) { return t.steps > step ? t.steps - step : 0; }

VECTOR void OutBytes(const Run& run, size_t n, const OutTables& t) {
    const __m512i d = _mm512_set1_epi8(char(t.form.step));
    const bool black = t.toward == Toward::Black;
    for (size_t i = 0; i < n; i += 64) {
        const __mmask64 lanes = ByteLanes(n - i);
        const __m512i v = Load(run.pixels + i, lanes);
        Put(run, i, lanes, black ? _mm512_subs_epu8(v, d) : _mm512_adds_epu8(v, d));
    }
}

// The red, green and blue of 5-5-5 words, each in the low bits of a word.
struct Channels {
    __m512i r, g, b;
};
VECTOR inline Channels Unpack(__m512i w) {
    const __m512i five = _mm512_set1_epi16(31);
    return {_mm512_and_si512(_mm512_srli_epi16(w, 10), five), _mm512_and_si512(_mm512_srli_epi16(w, 5), five),
            _mm512_and_si512(w, five)};
}
VECTOR inline __m512i Pack(__m512i r, __m512i g, __m512i b) {
    return _mm512_or_si512(_mm512_or_si512(_mm512_slli_epi16(r, 10), _mm512_slli_epi16(g, 5)), b);
}

// Words go 32 at a time, as the 64 bytes they fill.
VECTOR void OutWords(const Run& run, size_t n, const OutTables& t) {
    const __m512i d = _mm512_set1_epi16(short(t.form.step)), top = _mm512_set1_epi16(short(t.form.top));
    const bool black = t.toward == Toward::Black;
    auto move = [&](__m512i c) VECTOR {
        return black ? _mm512_subs_epu16(c, d) : _mm512_min_epu16(_mm512_add_epi16(c, d), top);
    };
    for (size_t i = 0; i < 2 * n; i += 64) {
        const __mmask64 lanes = ByteLanes(2 * n - i);
        const Channels c = Unpack(Load(run.pixels + i, lanes));
        Put(run, i, lanes, Pack(move(c.r), move(c.g), move(c.b)));
    }
}

VECTOR void InBytes(const Run& run, const uint8_t* src, size_t n, const InTables& t, int step) {
    const bool black = t.toward == Toward::Black;
    const __m512i d = _mm512_set1_epi8(char(t.form.step));
    // Targets whose distance from the colour holds at least the steps left
    // move: from black v >= left d, from white v <= top - left d.
    const int left = StepsLeft(t, step) * t.form.step;
    const __m512i bound = _mm512_set1_epi8(char(black ? left : t.form.top - left));
    for (size_t i = 0; i < n; i += 64) {
        const __mmask64 lanes = ByteLanes(n - i);
        const __m512i v = Load(src + i, lanes), c = Load(run.pixels + i, lanes);
        const __mmask64 moving = black ? _mm512_cmpge_epu8_mask(v, bound) : _mm512_cmple_epu8_mask(v, bound);
        const __m512i moved = black ? _mm512_min_epu8(_mm512_adds_epu8(c, d), v)
                                    : _mm512_max_epu8(_mm512_subs_epu8(c, d), v);
        Put(run, i, lanes, _mm512_mask_blend_epi8(moving, c, moved));
    }
}

VECTOR void InWords(const Run& run, const uint8_t* src, size_t n, const InTables& t, int step) {
    const bool black = t.toward == Toward::Black;
    const __m512i d = _mm512_set1_epi16(short(t.form.step));
    const int left = StepsLeft(t, step) * t.form.step;
    const __m512i bound = _mm512_set1_epi16(short(black ? left : t.form.top - left));
    auto channel = [&](__m512i v, __m512i c) VECTOR {
        const __mmask32 moving = black ? _mm512_cmpge_epu16_mask(v, bound) : _mm512_cmple_epu16_mask(v, bound);
        const __m512i moved = black ? _mm512_min_epu16(_mm512_add_epi16(c, d), v)
                                    : _mm512_max_epu16(_mm512_subs_epu16(c, d), v);
        return _mm512_mask_blend_epi16(moving, c, moved);
    };
    for (size_t i = 0; i < 2 * n; i += 64) {
        const __mmask64 lanes = ByteLanes(2 * n - i);
        const Channels v = Unpack(Load(src + i, lanes)), c = Unpack(Load(run.pixels + i, lanes));
        Put(run, i, lanes, Pack(channel(v.r, c.r), channel(v.g, c.g), channel(v.b, c.b)));
    }
}

#undef VECTOR

}  // namespace

const Kernels* Avx512Kernels() {
    static const Kernels k{"AVX-512", OutBytes, OutWords, InBytes, InWords};
    static const bool usable = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return usable ? &k : nullptr;
}

#else

const Kernels* Avx512Kernels() { return nullptr; }

#endif

}  // namespace CG::Fade
