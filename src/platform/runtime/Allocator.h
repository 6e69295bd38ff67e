#pragma once
// The allocator settings of the whole client, in one place: the launcher (src/vantor/Launcher.cpp) starts the
// client with them, main() calls tuneAllocator() before anything else, and the benchmarks call it too, so that
// they measure the heap the program really runs with.
//
// The client asks glibc's malloc for transparent huge pages (the tunable glibc.malloc.hugetlb=1). Most of the
// time of decoding a design table into a fresh heap goes to page faults for the records' memory; with 2 MB
// pages a table of some megabytes takes a handful of faults instead of thousands. It also keeps freed memory
// mapped (glibc.malloc.trim_threshold and mmap_threshold), so that a large decode after another one
// reuses its pages instead of faulting them in again; the price is up to 64 MB of free heap kept by the
// process. Every thread allocates from that one heap (glibc.malloc.arena_max=1), where collectFreedMemory
// reaches all it freed. Tunables are read when a program starts, so they go into the environment of the program about to
// start.
//
// What the heap keeps free is handed back to the kernel where the program says a large piece of work is over
// (collectFreedMemory): the thresholds above let it keep whatever it freed, and the blocks of a picture or a
// battle's art, freed between blocks still in use, sit below the heap's top where no trim threshold reaches
// them, so a long session's resident memory would otherwise grow by every such hole.
//
// Only libc is used here: the launcher is built from this file too and loads nothing else.
namespace vt::runtime {

// Starts `path` (execv) with argv and the tunables added to GLIBC_TUNABLES, each one that is not set there yet
// (a tunable set by whoever started us stays: their choice stands). Returns, with the environment as it was,
// where every tunable is there already or the start failed.
void execWithAllocatorTunables(const char* path, char** argv);

// Started without the tunables (not through the launcher), the program starts itself again with them; where that
// fails it goes on with the allocator's defaults.
void tuneAllocator(char** argv);

// Gives the pages of the heap's free memory back to the kernel, at its top and between blocks in use
// (malloc_trim). A millisecond or two with tens of megabytes free; call it after a large piece of work has freed
// what it used, not per allocation.
void collectFreedMemory();

}  // namespace vt::runtime
