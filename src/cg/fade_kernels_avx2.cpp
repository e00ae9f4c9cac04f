// The fade kernels with AVX2, for processors without AVX-512. AVX2 has no
// byte permute wide enough to look up a 256-entry table, so these compute
// the entries the tables hold (fade_tables.cpp builds them from the same
// rules): one step toward black takes d levels off a channel and stops at
// 0, toward white adds d and stops at the top; a fade-in channel with
// target v moves once its start step has come, that is once the steps left
// after this one are no more than the whole steps of d its distance from
// the colour holds, and then moves d toward v without passing it. Whatever
// does not fill 32 bytes at the end goes through the portable loops.
#include "cg/fade_kernels.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KANARIE_AVX2 1
#endif

namespace CG::Fade {

#if KANARIE_AVX2
namespace {

#define VECTOR __attribute__((target("avx2")))

VECTOR inline __m256i Load(const uint8_t* p) { return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p)); }
VECTOR inline void Put(const Run& run, size_t i, __m256i v) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(run.pixels + i), v);
    if (run.copy != nullptr) _mm256_storeu_si256(reinterpret_cast<__m256i*>(run.copy + i), v);
}
Run From(const Run& run, size_t i) { return {run.pixels + i, run.copy != nullptr ? run.copy + i : nullptr}; }

// The whole steps of d still to come after step `step`.
int StepsLeft(const InTables& t, int step) { return t.steps > step ? t.steps - step : 0; }

VECTOR void OutBytes(const Run& run, size_t n, const OutTables& t) {
    const __m256i d = _mm256_set1_epi8(char(t.form.step));
    const bool black = t.toward == Toward::Black;
    size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        const __m256i v = Load(run.pixels + i);
        Put(run, i, black ? _mm256_subs_epu8(v, d) : _mm256_adds_epu8(v, d));
    }
    PortableKernels().outBytes(From(run, i), n - i, t);
}

// The red, green and blue of 5-5-5 words, each in the low bits of a word.
struct Channels {
    __m256i r, g, b;
};
VECTOR inline Channels Unpack(__m256i w) {
    const __m256i five = _mm256_set1_epi16(31);
    return {_mm256_and_si256(_mm256_srli_epi16(w, 10), five), _mm256_and_si256(_mm256_srli_epi16(w, 5), five),
            _mm256_and_si256(w, five)};
}
VECTOR inline __m256i Pack(__m256i r, __m256i g, __m256i b) {
    return _mm256_or_si256(_mm256_or_si256(_mm256_slli_epi16(r, 10), _mm256_slli_epi16(g, 5)), b);
}

VECTOR void OutWords(const Run& run, size_t n, const OutTables& t) {
    const __m256i d = _mm256_set1_epi16(short(t.form.step)), top = _mm256_set1_epi16(short(t.form.top));
    const bool black = t.toward == Toward::Black;
    auto move = [&](__m256i c) VECTOR {
        return black ? _mm256_subs_epu16(c, d) : _mm256_min_epu16(_mm256_add_epi16(c, d), top);
    };
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const Channels c = Unpack(Load(run.pixels + 2 * i));
        Put(run, 2 * i, Pack(move(c.r), move(c.g), move(c.b)));
    }
    PortableKernels().outWords(From(run, 2 * i), n - i, t);
}

VECTOR void InBytes(const Run& run, const uint8_t* src, size_t n, const InTables& t, int step) {
    const bool black = t.toward == Toward::Black;
    const __m256i d = _mm256_set1_epi8(char(t.form.step));
    // Targets whose distance from the colour holds at least `left` whole
    // steps move: from black v >= left d, from white v <= top - left d.
    const int left = StepsLeft(t, step) * t.form.step;
    const __m256i bound = _mm256_set1_epi8(char(black ? left : t.form.top - left));
    size_t i = 0;
    for (; i + 32 <= n; i += 32) {
        const __m256i v = Load(src + i), c = Load(run.pixels + i);
        const __m256i moving = black ? _mm256_cmpeq_epi8(_mm256_max_epu8(v, bound), v)
                                     : _mm256_cmpeq_epi8(_mm256_min_epu8(v, bound), v);
        const __m256i moved = black ? _mm256_min_epu8(_mm256_adds_epu8(c, d), v)
                                    : _mm256_max_epu8(_mm256_subs_epu8(c, d), v);
        Put(run, i, _mm256_blendv_epi8(c, moved, moving));
    }
    PortableKernels().inBytes(From(run, i), src + i, n - i, t, step);
}

VECTOR void InWords(const Run& run, const uint8_t* src, size_t n, const InTables& t, int step) {
    const bool black = t.toward == Toward::Black;
    const __m256i d = _mm256_set1_epi16(short(t.form.step));
    const int left = StepsLeft(t, step) * t.form.step;
    const __m256i bound = _mm256_set1_epi16(short(black ? left : t.form.top - left));
    auto channel = [&](__m256i v, __m256i c) VECTOR {
        const __m256i moving = black ? _mm256_cmpeq_epi16(_mm256_max_epu16(v, bound), v)
                                     : _mm256_cmpeq_epi16(_mm256_min_epu16(v, bound), v);
        const __m256i moved = black ? _mm256_min_epu16(_mm256_add_epi16(c, d), v)
                                    : _mm256_max_epu16(_mm256_subs_epu16(c, d), v);
        return _mm256_blendv_epi8(c, moved, moving);
    };
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const Channels v = Unpack(Load(src + 2 * i)), c = Unpack(Load(run.pixels + 2 * i));
        Put(run, 2 * i, Pack(channel(v.r, c.r), channel(v.g, c.g), channel(v.b, c.b)));
    }
    PortableKernels().inWords(From(run, 2 * i), src + 2 * i, n - i, t, step);
}

#undef VECTOR

}  // namespace

const Kernels* Avx2Kernels() {
    static const Kernels k{"AVX2", OutBytes, OutWords, InBytes, InWords};
    static const bool usable = __builtin_cpu_supports("avx2");
    return usable ? &k : nullptr;
}

#else

const Kernels* Avx2Kernels() { return nullptr; }

#endif

}  // namespace CG::Fade
