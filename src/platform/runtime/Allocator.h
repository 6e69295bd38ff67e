#pragma once
// The allocator settings of the whole client, in one place: the launcher (src/vantor/Launcher.cpp) starts the
// client with them, main() calls tuneAllocator() before anything else, and the benchmarks call it too, so that
// they measure the heap the program really runs with.
//
// The client asks glibc's malloc for transparent huge pages (the tunable glibc.malloc.hugetlb=1). Most of the
// time of decoding a design table into a fresh heap goes to page faults for the records' memory; with 2 MB
// pages a table of some megabytes takes a handful of faults instead of thousands. Tunables are read when a
// program starts, so they go into the environment of the program about to start.
//
// Only libc is used here: the launcher is built from this file too and loads nothing else.
namespace vt::runtime {

// Starts `path` (execv) with argv and the tunable added to GLIBC_TUNABLES. Returns, with the environment as it
// was, where the tunable is already there (set by whoever started us: their choice stands) or the start failed.
void execWithAllocatorTunable(const char* path, char** argv);

// Started without the tunable (not through the launcher), the program starts itself again with it; where that
// fails it goes on with the allocator's defaults.
void tuneAllocator(char** argv);

}  // namespace vt::runtime
