#include "platform/runtime/Allocator.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace vt::runtime {

namespace {
constexpr const char* kTunable = "glibc.malloc.hugetlb";
}

void tuneAllocator(char** argv) {
    const char* now = std::getenv("GLIBC_TUNABLES");
    std::string tunables = now ? now : "";
    // Already set (by us, or by whoever started the program: their choice stands).
    if (tunables.find(kTunable) != std::string::npos || !argv || !argv[0]) return;
    if (!tunables.empty()) tunables += ':';
    tunables += kTunable;
    tunables += "=1";
    if (setenv("GLIBC_TUNABLES", tunables.c_str(), 1) != 0) return;
    execv("/proc/self/exe", argv);
    // Not restarted: go on as we are, and keep the variable out of the programs we start.
    if (now) setenv("GLIBC_TUNABLES", now, 1);
    else unsetenv("GLIBC_TUNABLES");
}

}  // namespace vt::runtime
