#include "cg/fade_tables.h"

#include <algorithm>

namespace CG::Fade {

OutTables BuildOutTables(const PixelForm& form, Toward toward) {
    OutTables t;
    t.toward = toward;
    t.form = form;
    for (int v = 0; v <= form.top; ++v) {
        const int next = toward == Toward::Black ? v - form.step : v + form.step;
        t.channel[v] = uint8_t(std::clamp(next, 0, form.top));
    }
    if (form.top == kWordForm.top) {
        t.word.resize(0x8000);
        for (unsigned w = 0; w < 0x8000; ++w)
            t.word[w] = uint16_t((t.channel[(w >> 10) & 31] << 10) | (t.channel[(w >> 5) & 31] << 5) |
                                 t.channel[w & 31]);
    }
    return t;
}

std::unique_ptr<InTables> BuildInTables(const PixelForm& form, Toward toward, int steps) {
    auto t = std::make_unique<InTables>();
    t->toward = toward;
    t->top = form.top;
    t->form = form;
    t->steps = steps;
    for (int v = 0; v <= form.top; ++v) {
        // A target that holds k whole steps of levels starts k steps before
        // the last, so that every channel arrives with the last step.
        const int whole = (toward == Toward::Black ? v : form.top - v) >> form.shift;
        t->start[v] = uint8_t(std::max(0, steps - whole));
        // Entries beyond the target (a channel already past it) follow the
        // same rule and land on the target; nothing relies on them.
        for (int c = 0; c <= form.top; ++c)
            t->next[v][c] = uint8_t(toward == Toward::Black ? std::min(c + form.step, v)
                                                           : std::max(c - form.step, v));
        t->same[v] = uint8_t(v);
    }
    return t;
}

namespace {
// Chunks of fixed length let the compiler turn the reductions into vector
// code without a run-time trip count.
constexpr size_t kChunk = 64;

template <class T, class F>
void Reduce(const T* p, size_t n, F&& fold) {
    size_t i = 0;
    for (; i + kChunk <= n; i += kChunk) fold(p + i, kChunk);
    if (i < n) fold(p + i, n - i);
}

int StepsFor(int distance, const PixelForm& form) { return (distance >> form.shift) + 1; }
}  // namespace

int ByteSteps(const uint8_t* p, size_t n, Toward toward) {
    uint8_t lo = 255, hi = 0;
    Reduce(p, n, [&](const uint8_t* q, size_t m) {
        uint8_t l = 255, h = 0;
        for (size_t k = 0; k < m; ++k) {
            l = std::min(l, q[k]);
            h = std::max(h, q[k]);
        }
        lo = std::min(lo, l);
        hi = std::max(hi, h);
    });
    return StepsFor(toward == Toward::Black ? hi : 255 - lo, kByteForm);
}

int WordSteps(const uint16_t* p, size_t n, Toward toward) {
    // Each channel is compared in place, masked out of the word.
    uint16_t hiR = 0, hiG = 0, hiB = 0, loR = 0x7C00, loG = 0x03E0, loB = 0x001F;
    Reduce(p, n, [&](const uint16_t* q, size_t m) {
        for (size_t k = 0; k < m; ++k) {
            const uint16_t r = q[k] & 0x7C00, g = q[k] & 0x03E0, b = q[k] & 0x001F;
            hiR = std::max(hiR, r), hiG = std::max(hiG, g), hiB = std::max(hiB, b);
            loR = std::min(loR, r), loG = std::min(loG, g), loB = std::min(loB, b);
        }
    });
    if (toward == Toward::Black)
        return StepsFor(std::max({hiR >> 10, hiG >> 5, int(hiB)}), kWordForm);
    return StepsFor(31 - std::min({loR >> 10, loG >> 5, int(loB)}), kWordForm);
}

}  // namespace CG::Fade
