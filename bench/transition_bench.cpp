// The per-step work of the fades and one frame of the wipe, each against a
// memcpy of the same bytes timed in the same run. A fade step replaces
// every channel of a 640 x 480 pixel array through its table, writes the
// array back into BackBuffer and draws BackBuffer on the window; a wipe
// frame copies 16 columns and one span of at most 225 columns.
#include <array>
#include <chrono>
#include <cstring>
#include <functional>
#include <vector>

#include "cg/cg.h"
#include "cg/fade.h"
#include "cg/fade_kernels.h"
#include "cg/wipe.h"
#include "sampling.h"

namespace {

using CG::Fade::Toward;
constexpr int kWidth = 640, kHeight = 480;

void FillNoise(platform::Surface& s, uint32_t seed) {
    uint8_t* p = s.Bits();
    const size_t n = size_t(s.Stride()) * size_t(s.Height());
    for (size_t i = 0; i < n; ++i) {
        seed ^= seed << 13, seed ^= seed >> 17, seed ^= seed << 5;
        p[i] = uint8_t(seed);
    }
    if (s.Depth() == 16)  // 5-5-5 words keep bit 15 clear
        for (size_t i = 1; i < n; i += 2) p[i] &= 0x7F;
    s.Touch();
}

// The surfaces as the program has them on a display of the given depth,
// holding pictures whose bytes are not all alike; `window` stands for the
// game window's canvas.
void SetUpScene(int depth, platform::Surface& window) {
    CG::ScreenDepth = depth;
    platform::SetDefaultDepth(depth);
    CG::CreateSurfaces(kWidth, kHeight);
    CG::LoadBuffer.SetSize(kWidth, kHeight);
    FillNoise(CG::BackBuffer, 2463534242u);
    FillNoise(CG::LoadBuffer, 88172645u);
    window = platform::Surface(depth);
    window.SetSize(kWidth, kHeight);
}

// Runs the timed things in turn, each call timed on its own and the order
// rotated every round, so that all of them see the same machine.
template <size_t N>
void RunRotating(benchmark::State& state, const std::array<std::function<void()>, N>& work,
                 std::array<bench::Series, N>& series) {
    using clock = std::chrono::steady_clock;
    size_t first = 0;
    for (auto _ : state) {
        for (size_t k = 0; k < N; ++k) {
            const size_t i = (first + k) % N;
            const auto t0 = clock::now();
            work[i]();
            benchmark::ClobberMemory();
            series[i].Add(clock::now() - t0);
        }
        first = (first + 1) % N;
    }
}

// <name>_med_ms, and <name>_ratio: the median over the rounds of the
// series' time over the memcpy's, as bench::Report figures "ratio".
void Counters(benchmark::State& state, const std::string& name, const bench::Series& s,
              const bench::Series& copy, double per = 1) {
    std::vector<double> ratios;
    for (size_t i = 0; i < s.ms.size() && i < copy.ms.size(); ++i)
        if (copy.ms[i] > 0) ratios.push_back(s.ms[i] / per / copy.ms[i]);
    state.counters[name + "_med_ms"] = s.Median() / per;
    state.counters[name + "_ratio"] = bench::Series::MedianOf(std::move(ratios));
}

// One step of a fade-out or fade-in, by the active kernels, the portable
// ones, and as the whole step (kernel, write-back, draw), against a memcpy
// of the pixel array.
void BM_FadeStep(benchmark::State& state) {
    const int depth = int(state.range(0));
    const bool fadeIn = state.range(1) != 0;
    const bool words = depth == 16;
    platform::Surface window;
    SetUpScene(depth, window);
    const CG::Fade::PixelForm& form = words ? CG::Fade::kWordForm : CG::Fade::kByteForm;

    CG::PixelBlock source, dest;
    if (!CG::GrabPixels(CG::LoadBuffer, source) || !CG::GrabPixels(CG::BackBuffer, dest)) {
        state.SkipWithError("GrabPixels failed");
        return;
    }
    const size_t bytes = dest.bits.size();
    const size_t n = words ? bytes / 2 : bytes;
    const CG::Fade::OutTables out = CG::Fade::BuildOutTables(form, Toward::Black);
    // A middle step of a 16-step fade-in: about half the channels move.
    const auto in = CG::Fade::BuildInTables(form, Toward::Black, 16);
    constexpr int kStep = 8;
    const CG::Fade::Kernels& active = CG::Fade::ActiveKernels();
    const CG::Fade::Kernels& portable = CG::Fade::PortableKernels();

    // The kernel alone, over the whole array as one run of channels.
    auto kernel = [&](const CG::Fade::Kernels& k, std::vector<uint8_t>& to) {
        const CG::Fade::Run row{to.data()};
        if (fadeIn && words) k.inWords(row, source.bits.data(), n, *in, kStep);
        if (fadeIn && !words) k.inBytes(row, source.bits.data(), n, *in, kStep);
        if (!fadeIn && words) k.outWords(row, n, out);
        if (!fadeIn && !words) k.outBytes(row, n, out);
    };
    // The whole step as the fade runs it: kernel, write-back and draw.
    CG::Fade::FadePixels px = CG::Fade::TakePixels(fadeIn);
    auto step = [&](const CG::Fade::Kernels& k) {
        if (fadeIn)
            CG::Fade::FadeInStep(window, px, *in, words, kStep, k);
        else
            CG::Fade::FadeOutStep(window, px, out, words, k);
    };
    // What a processor without AVX-512 gets; the AVX2 set itself when
    // there is one here, else the active set once more.
    const CG::Fade::Kernels& avx2 = CG::Fade::Avx2Kernels() != nullptr ? *CG::Fade::Avx2Kernels() : active;

    // A benchmark of a kernel that computes something else measures
    // nothing useful.
    std::vector<uint8_t> a = dest.bits, b = dest.bits;
    kernel(active, a);
    kernel(portable, b);
    if (a != b || a == dest.bits) {
        state.SkipWithError("the kernels disagree, or changed nothing");
        return;
    }

    std::vector<uint8_t> scratch = dest.bits, copy(bytes);
    std::array<bench::Series, 6> s;
    RunRotating<6>(state,
                   {[&] { kernel(active, scratch); },
                    [&] { kernel(portable, scratch); },
                    [&] { step(active); },
                    [&] {
                        std::memcpy(copy.data(), scratch.data(), bytes);
                        benchmark::DoNotOptimize(copy.data());
                    },
                    [&] { kernel(avx2, scratch); },
                    [&] { step(avx2); }},
                   s);
    bench::Report(state, "kernel", s[0], "memcpy", s[3]);
    Counters(state, "portable", s[1], s[3]);
    Counters(state, "step", s[2], s[3]);
    Counters(state, "avx2", s[4], s[3]);
    Counters(state, "avx2_step", s[5], s[3]);
    // 2 for the AVX-512 kernels, 1 for AVX2, 0 for the portable ones.
    state.counters["vector"] = &active == CG::Fade::Avx512Kernels() ? 2 : &active == CG::Fade::Avx2Kernels() ? 1 : 0;
    state.counters["bytes"] = double(bytes);
    state.counters["width"] = kWidth;
    state.counters["height"] = kHeight;
    CG::ShutDown();
}
BENCHMARK(BM_FadeStep)
    ->ArgsProduct({{32, 24, 16}, {0, 1}})
    ->MinTime(0.3)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);

// The widest frame of the wipe (frames 15 to 40 draw a span of 225
// columns), and the average over a whole wipe, against a memcpy of the
// 640 x 480 surface and one of just the bytes the widest frame moves.
void BM_WipeFrame(benchmark::State& state) {
    const int depth = int(state.range(0));
    platform::Surface window;
    SetUpScene(depth, window);
    const int frames = CG::Wipe::Frames(kWidth);
    const size_t surface = size_t(CG::BackBuffer.Stride()) * kHeight;
    const size_t moved = size_t(16 + 225) * size_t(CG::BackBuffer.BytesPerPixel()) * kHeight;
    std::vector<uint8_t> copy(surface);

    std::array<bench::Series, 4> s;
    RunRotating<4>(state,
                   {[&] { CG::Wipe::DrawFrame(20, window); },
                    [&] {
                        for (int r = 0; r < frames; ++r) CG::Wipe::DrawFrame(r, window);
                    },
                    [&] {
                        std::memcpy(copy.data(), CG::BackBuffer.Bits(), surface);
                        benchmark::DoNotOptimize(copy.data());
                    },
                    [&] {
                        std::memcpy(copy.data(), CG::LoadBuffer.Bits(), moved);
                        benchmark::DoNotOptimize(copy.data());
                    }},
                   s);
    // Frame 20 copied its columns; the window now shows them.
    const int c = 16 * 20 - 15 * 3;
    if (window.ColorAt(c, 100) != CG::LoadBuffer.ColorAt(c, 100)) {
        state.SkipWithError("the frame did not reach the window");
        return;
    }
    bench::Report(state, "frame", s[0], "memcpy", s[2]);
    Counters(state, "average", s[1], s[2], frames);
    Counters(state, "moved", s[0], s[3]);
    state.counters["moved_bytes"] = double(moved);
    state.counters["width"] = kWidth;
    state.counters["height"] = kHeight;
    CG::ShutDown();
}
BENCHMARK(BM_WipeFrame)
    ->Arg(32)->Arg(24)->Arg(16)
    ->MinTime(0.3)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
