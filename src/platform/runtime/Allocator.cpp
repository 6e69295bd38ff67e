#include "platform/runtime/Allocator.h"

#include <stdlib.h>
#include <string.h>
#include <unistd.h>

namespace vt::runtime {

namespace {
constexpr const char* kTunable = "glibc.malloc.hugetlb";
constexpr const char* kSetting = "glibc.malloc.hugetlb=1";
}  // namespace

void execWithAllocatorTunable(const char* path, char** argv) {
    if (!path || !argv || !argv[0]) return;
    const char* now = getenv("GLIBC_TUNABLES");
    if (now && strstr(now, kTunable)) return;
    char* saved = now ? strdup(now) : nullptr;
    if (now && !saved) return;
    const size_t had = saved ? strlen(saved) : 0;
    char* tunables = static_cast<char*>(malloc(had + 1 + strlen(kSetting) + 1));
    if (!tunables) {
        free(saved);
        return;
    }
    tunables[0] = '\0';
    if (had) {
        strcpy(tunables, saved);
        strcat(tunables, ":");
    }
    strcat(tunables, kSetting);
    if (setenv("GLIBC_TUNABLES", tunables, 1) == 0) {
        execv(path, argv);
        // Not started: keep the variable out of what we start later.
        if (saved) setenv("GLIBC_TUNABLES", saved, 1);
        else unsetenv("GLIBC_TUNABLES");
    }
    free(tunables);
    free(saved);
}

void tuneAllocator(char** argv) { execWithAllocatorTunable("/proc/self/exe", argv); }

}  // namespace vt::runtime
