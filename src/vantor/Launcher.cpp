// The program as it is started: puts the client's allocator settings into the environment and starts the
// client beside it with the same arguments. glibc reads its settings when a program starts; the client setting
// them itself means starting its hundred-odd shared libraries twice, this costs a program with only libc.
#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

#include "platform/runtime/Allocator.h"

#ifndef VT_LAUNCH_CLIENT
#error "VT_LAUNCH_CLIENT names the client's executable"
#endif

int main(int, char** argv) {
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    const bool whole = n > 0 && n < static_cast<ssize_t>(sizeof path - 1);  // a full buffer may be cut short
    char* slash = whole ? static_cast<char*>(memrchr(path, '/', static_cast<size_t>(n))) : nullptr;
    const size_t dir = slash ? static_cast<size_t>(slash - path) + 1 : 0;
    if (!slash || dir + strlen(VT_LAUNCH_CLIENT) >= sizeof path) {
        fprintf(stderr, "vantor: cannot find the folder of this program\n");
        return 127;
    }
    strcpy(path + dir, VT_LAUNCH_CLIENT);
    vt::runtime::execWithAllocatorTunables(path, argv);
    // The tunables were set already, or the start with them failed: the client still starts, with what it has.
    execv(path, argv);
    fprintf(stderr, "vantor: cannot start %s: %s\n", path, strerror(errno));
    return 127;
}
