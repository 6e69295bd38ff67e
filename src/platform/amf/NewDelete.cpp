// The program's operator new and delete: malloc and free, but for the small blocks carved inside a decode
// (DecodeHeap.h), which delete gives back to their chunk. The other forms (arrays, nothrow, sized, aligned) are
// the library's, which call these or never meet a carved block.
//
// This file defines nothing else, so the linker takes it only where nothing defines these two already (a
// benchmark's counting allocator keeps its own, and the decode heap then stays off). Sanitizers keep theirs.
#include <dlfcn.h>

#include <cstdlib>
#include <new>

#include "platform/amf/DecodeHeap.h"
#include "platform/amf/NodeArena.h"

#if defined(__SANITIZE_ADDRESS__)
#define VT_AMF_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define VT_AMF_SANITIZED 1
#endif
#endif

#ifndef VT_AMF_SANITIZED

void* operator new(std::size_t n) {
    if (vt::amf::NodeArena* blocks = vt::amf::DecodeHeap::current(); blocks && n <= vt::amf::NodeArena::kMaxBlock)
        if (void* p = blocks->carve(n)) return p;
    for (;;) {
        if (void* p = std::malloc(n ? n : 1)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void operator delete(void* p) noexcept {
    if (vt::amf::DecodeHeap::owns(p)) vt::amf::NodeArena::releaseCarved(p);
    else std::free(p);
}

void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }

// Whether these are the operator new of the whole process: not so in a module that keeps its own copy of the
// libraries (the shared library's code would free carved blocks with another delete).
extern "C" int vt_amf_new_delete_in_use() {
    void* global = dlsym(RTLD_DEFAULT, "_Znwm");
    return global == reinterpret_cast<void*>(static_cast<void* (*)(std::size_t)>(&::operator new));
}

#endif
