#pragma once
// Paired timing for a noisy shared machine. Google Benchmark times whole
// batches, so a burst of load from a neighbour lands on whichever kernel
// happened to run then. Here the two kernels alternate call by call and
// each call is timed on its own, so every pair of calls saw the same
// machine. The median over the pairs of their ratio is the figure: a
// neighbour's burst moves a few pairs, not the median, while the minimum
// of each series alone can pair a lucky run of one with an ordinary run of
// the other.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace bench {

struct Series {
    std::vector<double> ms;
    void Add(std::chrono::steady_clock::duration d) {
        ms.push_back(std::chrono::duration<double, std::milli>(d).count());
    }
    double Min() const { return ms.empty() ? 0 : *std::min_element(ms.begin(), ms.end()); }
    double Median() const { return MedianOf(ms); }

    static double MedianOf(std::vector<double> v) {
        if (v.empty()) return 0;
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    }
};

// Runs a and b alternately, swapping which goes first each round so that
// neither always finds the caches as the other left them.
template <class A, class B>
void RunPaired(benchmark::State& state, A&& a, B&& b, Series& sa, Series& sb) {
    using clock = std::chrono::steady_clock;
    bool aFirst = true;
    for (auto _ : state) {
        for (int k = 0; k < 2; ++k) {
            const bool runA = (k == 0) == aFirst;
            const auto t0 = clock::now();
            if (runA) a(); else b();
            benchmark::ClobberMemory();
            (runA ? sa : sb).Add(clock::now() - t0);
        }
        aFirst = !aFirst;
    }
}

// Counters run.sh reads: <prefix>_min_ms and <prefix>_med_ms for each
// series, "ratio" (the median over the pairs of a's time over b's) and
// "ratio_min" (a's minimum over b's).
inline void Report(benchmark::State& state, const std::string& a, const Series& sa,
                   const std::string& b, const Series& sb) {
    std::vector<double> ratios;
    for (size_t i = 0; i < sa.ms.size() && i < sb.ms.size(); ++i)
        if (sb.ms[i] > 0) ratios.push_back(sa.ms[i] / sb.ms[i]);
    state.counters["ratio"] = Series::MedianOf(std::move(ratios));
    state.counters[a + "_min_ms"] = sa.Min();
    state.counters[a + "_med_ms"] = sa.Median();
    state.counters[b + "_min_ms"] = sb.Min();
    state.counters[b + "_med_ms"] = sb.Median();
    state.counters["samples"] = double(sa.ms.size());
    if (sb.Min() > 0) state.counters["ratio_min"] = sa.Min() / sb.Min();
}

}  // namespace bench
