// The half-brightness copy under the text window, against the cheapest
// thing that touches the same bytes: a plain copy from BackBuffer to
// DimBuffer. RefreshDimmed runs on every change of the scene, so it should
// cost little more than moving the memory.
#include <cstring>

#include "cg/cg.h"
#include "sampling.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;

// Surfaces as the program has them on a display of the given depth, with a
// scene whose bytes are not all alike.
void SetUpScene(int depth) {
    CG::ScreenDepth = depth;
    platform::SetDefaultDepth(depth);
    CG::CreateSurfaces(kWidth, kHeight);
    uint8_t* p = CG::BackBuffer.Bits();
    const size_t n = size_t(CG::BackBuffer.Stride()) * size_t(CG::BackBuffer.Height());
    uint32_t x = 2463534242u;
    for (size_t i = 0; i < n; ++i) {
        x ^= x << 13; x ^= x >> 17; x ^= x << 5;
        p[i] = uint8_t(x);
    }
    if (depth == 16)  // 5-5-5 words keep bit 15 clear
        for (size_t i = 1; i < n; i += 2) p[i] &= 0x7F;
}

// A benchmark of a kernel that silently went down the slow path, or wrote
// the wrong thing, would measure nothing useful.
bool DimmedCorrectly(int depth) {
    const size_t n = size_t(CG::BackBuffer.Stride()) * size_t(CG::BackBuffer.Height());
    const uint8_t* s = CG::BackBuffer.Bits();
    const uint8_t* d = CG::DimBuffer.Bits();
    if (CG::DimBuffer.Depth() != depth) return false;
    if (depth != 16) {
        for (size_t i = 0; i < n; ++i)
            if (d[i] != (s[i] >> 1)) return false;
        return true;
    }
    for (size_t i = 0; i < n; i += 2) {
        const unsigned w = s[i] | (s[i + 1] << 8), v = d[i] | (d[i + 1] << 8);
        if (v != ((w >> 1) & 0x3DEF)) return false;
    }
    return true;
}

void BM_DimVsMemcpy(benchmark::State& state) {
    const int depth = int(state.range(0));
    SetUpScene(depth);
    CG::RefreshDimmed();
    if (!DimmedCorrectly(depth)) {
        state.SkipWithError("RefreshDimmed did not produce the halved scene");
        return;
    }
    const size_t bytes = size_t(CG::BackBuffer.Stride()) * size_t(CG::BackBuffer.Height());
    bench::Series dim, copy;
    bench::RunPaired(
        state, [] { CG::RefreshDimmed(); },
        [&] {
            std::memcpy(CG::DimBuffer.Bits(), CG::BackBuffer.Bits(), bytes);
            benchmark::DoNotOptimize(CG::DimBuffer.Bits());
        },
        dim, copy);
    bench::Report(state, "dim", dim, "memcpy", copy);
    state.counters["bytes"] = double(bytes);
    state.counters["width"] = kWidth;
    state.counters["height"] = kHeight;
    CG::ShutDown();
}
// Five repetitions show how far the figure moves from run to run on a
// shared machine, which the pairing inside one run cannot show.
BENCHMARK(BM_DimVsMemcpy)
    ->Arg(32)->Arg(24)->Arg(16)
    ->MinTime(0.5)->Repetitions(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
