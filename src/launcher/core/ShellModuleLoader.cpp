#include "launcher/core/ShellModuleLoader.h"

#include <dlfcn.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vt {

LoadedModule ShellModuleLoader::load(std::span<const uint8_t> module, std::string* why) {
    auto fail = [why](std::string text) {
        if (why) *why = std::move(text);
        return LoadedModule{};
    };
    const int fd = memfd_create("Vantor", MFD_CLOEXEC);
    if (fd < 0) return fail(std::string("memfd_create: ") + std::strerror(errno));
    size_t done = 0;
    while (done < module.size()) {
        const ssize_t n = ::write(fd, module.data() + done, module.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            return fail(std::string("writing the module: ") + std::strerror(errno));
        }
        done += static_cast<size_t>(n);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(fd);
    // Local symbols: the module keeps its own copy of every library and must not bind to the launcher's.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* e = dlerror();
        ::close(fd);
        return fail(std::string("dlopen: ") + (e ? e : "unknown error"));
    }
    // The loader knows a loaded object by the name it was opened by and answers a later open of that name with
    // it: the descriptor stays open with the module, so no later load gets this number, and with it the name.
    auto entry = reinterpret_cast<VtLogicEntryFn>(dlsym(handle, VT_LOGIC_ENTRY_SYMBOL));
    if (!entry) return fail(std::string("the module has no entry ") + VT_LOGIC_ENTRY_SYMBOL);
    const VtLogicApi* api = entry();
    if (!api || api->abiVersion != VT_LOGIC_ABI_VERSION || !api->open || !api->step || !api->run || !api->stop ||
        !api->close)
        return fail("the module's entry table is of another version");
    return LoadedModule{handle, api};
}

}  // namespace vt
