#pragma once
// The allocator settings of the whole client, in one place: main() calls tuneAllocator() before anything else,
// and the benchmarks call it too, so that they measure the heap the program really runs with.
//
// The client asks glibc's malloc for transparent huge pages (the tunable glibc.malloc.hugetlb=1). Most of the
// time of decoding a design table into a fresh heap goes to page faults for the records' memory; with 2 MB
// pages a table of some megabytes takes a handful of faults instead of thousands. Tunables are read when the
// program starts, so the first call sets the variable and starts the program again (same executable, same
// arguments); where that fails the program goes on with the allocator's defaults.
namespace vt::runtime {

void tuneAllocator(char** argv);

}  // namespace vt::runtime
