// The tables are read into the heap the program itself runs with.
#include <benchmark/benchmark.h>

#include "platform/runtime/Allocator.h"

int main(int argc, char** argv) {
    vt::runtime::tuneAllocator(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
