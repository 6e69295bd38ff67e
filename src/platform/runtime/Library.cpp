/*
 * Opens a shared library in the constructor and resolves its functions by name, keeping the first
 * failure as text.
 */
#include "platform/runtime/Library.h"

#include <dlfcn.h>

namespace vt::runtime {

Library::Library(const char* soname) : soname_(soname) {
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = why ? why : "cannot load " + soname_;
    }
}

void* Library::find(const char* symbol) {
    if (!handle_) return nullptr;
    void* p = dlsym(handle_, symbol);
    // A later miss leaves the first error in place.
    if (!p && error_.empty()) error_ = soname_ + " has no " + symbol;
    return p;
}

}  // namespace vt::runtime
