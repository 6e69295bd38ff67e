// The one main of the battle benchmarks: the folder's benchmark files define none of their own.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
