// The tables are read into the heap the program itself runs with.
#include <benchmark/benchmark.h>

#include <cstring>

#include "platform/runtime/Allocator.h"

int runTablesChild(int argc, char** argv);  // TablesBench.cpp

int main(int argc, char** argv) {
    vt::runtime::tuneAllocator(argv);
    if (argc > 1 && std::strcmp(argv[1], "--tables-child") == 0) return runTablesChild(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
