#include "platform/runtime/Allocator.h"

#include <malloc.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace vt::runtime {

namespace {

struct Tunable {
    const char* name;
    const char* setting;
};
// Huge pages: a decode into fresh memory takes a handful of page faults instead of thousands. The other two
// keep what a large decode freed mapped for the next one: glibc's own thresholds follow the largest block freed
// so far (about a megabyte for a table's row list), so the tens of megabytes of a design table went back to the
// kernel after every read and the next read faulted them in again. The heap now keeps up to 64 MB free at its
// top and serves blocks up to 32 MB (the most it allows) itself. (A larger top_pad, the heap's growth beyond
// each request, cut a few more faults but slowed the start-up by some 30 ms.)
constexpr Tunable kTunables[] = {
    {"glibc.malloc.hugetlb", "glibc.malloc.hugetlb=1"},
    {"glibc.malloc.trim_threshold", "glibc.malloc.trim_threshold=67108864"},
    {"glibc.malloc.mmap_threshold", "glibc.malloc.mmap_threshold=33554432"},
    // One heap for every thread: a thread's own heap gives memory back only from its top and only past the trim
    // threshold, which the one above never lets a 64 MB thread heap reach, and malloc_trim leaves that top
    // alone; so each picture decoded ahead on a thread stayed resident once freed (some 5 MB for every thread
    // heap made on the way, 17 MB for the start-up's). The threads that allocate are few and brief.
    {"glibc.malloc.arena_max", "glibc.malloc.arena_max=1"},
};

// Whether `list` (name=value entries joined by ':') sets `name`.
bool sets(const char* list, const char* name) {
    const size_t n = strlen(name);
    for (const char* p = list; (p = strstr(p, name)) != nullptr; p += n)
        if ((p == list || p[-1] == ':') && p[n] == '=') return true;
    return false;
}

}  // namespace

void execWithAllocatorTunables(const char* path, char** argv) {
    if (!path || !argv || !argv[0]) return;
    const char* now = getenv("GLIBC_TUNABLES");
    const size_t had = now ? strlen(now) : 0;
    size_t room = had + 1;
    bool missing = false;
    for (const Tunable& t : kTunables)
        if (!now || !sets(now, t.name)) {
            room += 1 + strlen(t.setting);
            missing = true;
        }
    // Everything there already (set by whoever started us, whose choice stands, or by our own start).
    if (!missing) return;
    char* saved = now ? strdup(now) : nullptr;
    char* tunables = static_cast<char*>(malloc(room));
    if ((now && !saved) || !tunables) {
        free(saved);
        free(tunables);
        return;
    }
    tunables[0] = '\0';
    if (saved) strcpy(tunables, saved);
    for (const Tunable& t : kTunables)
        if (!saved || !sets(saved, t.name)) {
            if (tunables[0]) strcat(tunables, ":");
            strcat(tunables, t.setting);
        }
    if (setenv("GLIBC_TUNABLES", tunables, 1) == 0) {
        execv(path, argv);
        // Not started: keep the variable out of what we start later.
        if (saved) setenv("GLIBC_TUNABLES", saved, 1);
        else unsetenv("GLIBC_TUNABLES");
    }
    free(tunables);
    free(saved);
}

void tuneAllocator(char** argv) { execWithAllocatorTunables("/proc/self/exe", argv); }

void collectFreedMemory() { malloc_trim(0); }

}  // namespace vt::runtime
