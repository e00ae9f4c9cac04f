// kanarie_bench: the measured kernels. bench/run.sh runs it with JSON
// output and turns the counters into its summary lines.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
