// The fade kernels with AVX-512: VBMI's two-register byte permute looks up
// 128 table entries for 64 channels at once, so a 256-entry table takes two
// permutes and a blend on the index's top bit; BW's word permute looks up
// the 32-entry tables of the word form. The loops stay as plain as the
// portable ones, so both sets compute the same function.
//
// The fade-in's next-value table is not looked up by (target, current) —
// no vector instruction indexes 64 K entries. Its rows are all cut from
// one: coming from black, next[v][c] = min(c + d, v) = min(next[top][c], v);
// from white, next[v][c] = max(next[0][c], v). So one row is looked up by
// the current value and clamped at the target, which gives every entry of
// the table, including those beyond the target.
#include "cg/fade_kernels.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define KANARIE_AVX512 1
#endif

namespace CG::Fade {

#if KANARIE_AVX512
namespace {

#define VECTOR __attribute__((target("avx512f,avx512bw,avx512vbmi")))

// The lanes of a block of m (< 64) bytes at the end of a run.
VECTOR inline __mmask64 ByteLanes(size_t m) { return m >= 64 ? ~0ULL : (1ULL << m) - 1; }

struct ByteTable {
    __m512i q[4];
};
VECTOR inline ByteTable LoadByteTable(const uint8_t* t) {
    return {{_mm512_loadu_si512(t), _mm512_loadu_si512(t + 64), _mm512_loadu_si512(t + 128),
             _mm512_loadu_si512(t + 192)}};
}
VECTOR inline __m512i Look(const ByteTable& t, __m512i index) {
    const __m512i low = _mm512_permutex2var_epi8(t.q[0], index, t.q[1]);
    const __m512i high = _mm512_permutex2var_epi8(t.q[2], index, t.q[3]);
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(index), low, high);
}

// The first 32 entries of a byte table widened to words; a word permute
// uses only the low 5 bits of each index, which is the channel.
VECTOR inline __m512i LoadWordTable(const uint8_t* t) {
    return _mm512_cvtepu8_epi16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(t)));
}

// Each result goes back in place and, in the same pass, to the copy when
// there is one; that is fixed for the whole run.
template <bool kCopy>
VECTOR inline void PutBytes(const Run& run, size_t i, __mmask64 lanes, __m512i v) {
    _mm512_mask_storeu_epi8(run.pixels + i, lanes, v);
    if constexpr (kCopy) _mm512_mask_storeu_epi8(run.copy + i, lanes, v);
}

// Calls body.template operator()<kCopy>() as the run has a copy or not.
template <class Body>
VECTOR inline void WithCopy(const Run& run, Body&& body) {
    if (run.copy != nullptr)
        body.template operator()<true>();
    else
        body.template operator()<false>();
}

VECTOR void OutBytes(const Run& run, size_t n, const OutTables& t) {
    const ByteTable table = LoadByteTable(t.channel);
    WithCopy(run, [&]<bool kCopy>() VECTOR {
        for (size_t i = 0; i < n; i += 64) {
            const __mmask64 lanes = ByteLanes(n - i);
            const __m512i v = _mm512_maskz_loadu_epi8(lanes, run.pixels + i);
            PutBytes<kCopy>(run, i, lanes, Look(table, v));
        }
    });
}

VECTOR inline __m512i PackChannels(__m512i r, __m512i g, __m512i b) {
    return _mm512_or_si512(_mm512_or_si512(_mm512_slli_epi16(r, 10), _mm512_slli_epi16(g, 5)), b);
}

// Words are handled 32 at a time, as the 64 bytes they occupy.
VECTOR inline __mmask64 WordBytes(size_t m) { return ByteLanes(2 * (m >= 32 ? 32 : m)); }

VECTOR void OutWords(const Run& run, size_t n, const OutTables& t) {
    const __m512i table = LoadWordTable(t.channel);
    WithCopy(run, [&]<bool kCopy>() VECTOR {
        for (size_t i = 0; i < n; i += 32) {
            const __mmask64 lanes = WordBytes(n - i);
            const __m512i w = _mm512_maskz_loadu_epi8(lanes, run.pixels + 2 * i);
            const __m512i r = _mm512_permutexvar_epi16(_mm512_srli_epi16(w, 10), table);
            const __m512i g = _mm512_permutexvar_epi16(_mm512_srli_epi16(w, 5), table);
            const __m512i b = _mm512_permutexvar_epi16(w, table);
            PutBytes<kCopy>(run, 2 * i, lanes, PackChannels(r, g, b));
        }
    });
}

// The fade-in writes every lane, moved or not, so that the copy receives
// every pixel.
VECTOR void InBytes(const Run& run, const uint8_t* src, size_t n, const InTables& t, int step) {
    const ByteTable start = LoadByteTable(t.start);
    const bool black = t.toward == Toward::Black;
    const ByteTable next = LoadByteTable(t.next[black ? 255 : 0]);
    const __m512i s = _mm512_set1_epi8(char(step));
    WithCopy(run, [&]<bool kCopy>() VECTOR {
        for (size_t i = 0; i < n; i += 64) {
            const __mmask64 lanes = ByteLanes(n - i);
            const __m512i v = _mm512_maskz_loadu_epi8(lanes, src + i);
            const __m512i c = _mm512_maskz_loadu_epi8(lanes, run.pixels + i);
            const __mmask64 moving = _mm512_cmple_epu8_mask(Look(start, v), s);
            const __m512i looked = Look(next, c);
            const __m512i moved = black ? _mm512_min_epu8(looked, v) : _mm512_max_epu8(looked, v);
            PutBytes<kCopy>(run, i, lanes, _mm512_mask_blend_epi8(moving, c, moved));
        }
    });
}

VECTOR inline __m512i InChannel(__m512i v, __m512i c, int shift, __m512i start, __m512i next, __m512i s,
                                bool black) {
    const __m512i mask = _mm512_set1_epi16(31);
    const __m512i vi = _mm512_srli_epi16(v, unsigned(shift)), ci = _mm512_srli_epi16(c, unsigned(shift));
    const __m512i target = _mm512_and_si512(vi, mask), current = _mm512_and_si512(ci, mask);
    const __mmask32 moving = _mm512_cmple_epu16_mask(_mm512_permutexvar_epi16(vi, start), s);
    const __m512i looked = _mm512_permutexvar_epi16(ci, next);
    const __m512i moved = black ? _mm512_min_epu16(looked, target) : _mm512_max_epu16(looked, target);
    return _mm512_mask_blend_epi16(moving, current, moved);
}

VECTOR void InWords(const Run& run, const uint8_t* src, size_t n, const InTables& t, int step) {
    const __m512i start = LoadWordTable(t.start);
    const bool black = t.toward == Toward::Black;
    const __m512i next = LoadWordTable(t.next[black ? 31 : 0]);
    const __m512i s = _mm512_set1_epi16(short(step));
    WithCopy(run, [&]<bool kCopy>() VECTOR {
        for (size_t i = 0; i < n; i += 32) {
            const __mmask64 lanes = WordBytes(n - i);
            const __m512i v = _mm512_maskz_loadu_epi8(lanes, src + 2 * i);
            const __m512i c = _mm512_maskz_loadu_epi8(lanes, run.pixels + 2 * i);
            const __m512i r = InChannel(v, c, 10, start, next, s, black);
            const __m512i g = InChannel(v, c, 5, start, next, s, black);
            const __m512i b = InChannel(v, c, 0, start, next, s, black);
            PutBytes<kCopy>(run, 2 * i, lanes, PackChannels(r, g, b));
        }
    });
}

#undef VECTOR

}  // namespace

const Kernels* Avx512Kernels() {
    static const Kernels k{"AVX-512", OutBytes, OutWords, InBytes, InWords};
    static const bool usable = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                               __builtin_cpu_supports("avx512vbmi");
    return usable ? &k : nullptr;
}

#else

const Kernels* Avx512Kernels() { return nullptr; }

#endif

}  // namespace CG::Fade
