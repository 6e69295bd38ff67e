#include "platform/amf/DecodeHeap.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>

#include "platform/amf/NodeArena.h"

// Defined by NewDelete.cpp when its operator new is linked; true when it is the one the whole process uses.
extern "C" int vt_amf_new_delete_in_use() __attribute__((weak));

namespace vt::amf {

namespace {

struct Range {
    std::mutex mutex;
    char* next = nullptr;  // never carved yet from here on
    char* end = nullptr;
    // Free chunks, in an array of malloc's (not operator new's, which may be carving right now).
    void** free = nullptr;
    size_t freeCount = 0, freeCapacity = 0;
    // Bytes of the free chunks that may still have pages (freed since the last trim).
    size_t mappedFree = 0;
};

Range& range() {
    static Range* r = new Range();  // never destroyed: blocks may be freed during the program's exit
    return *r;
}

std::once_flag g_once;
bool g_enabled = false;

void reserve() {
    if (!vt_amf_new_delete_in_use || !vt_amf_new_delete_in_use()) return;
    // Address space only: pages come when touched (and go back on trim). Aligned to huge pages.
    constexpr size_t kHuge = size_t{2} << 20;
    for (size_t size : {size_t{1} << 36, size_t{1} << 32, size_t{1} << 28}) {
        void* p = mmap(nullptr, size + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED) continue;
        char* base = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(p) + kHuge - 1) & ~(kHuge - 1));
        madvise(base, size, MADV_HUGEPAGE);
        Range& r = range();
        r.next = base;
        r.end = base + size;
        g_enabled = true;
        return;
    }
}

// Gives back the pages of the free chunks, in runs of neighbouring chunks (one call for a run, whole huge pages
// where a run covers them). Under the lock.
void trimLocked(Range& r) {
    std::sort(r.free, r.free + r.freeCount);
    for (size_t i = 0; i < r.freeCount;) {
        char* const from = static_cast<char*>(r.free[i]);
        char* to = from + DecodeHeap::kChunk;
        for (++i; i < r.freeCount && r.free[i] == to; ++i) to += DecodeHeap::kChunk;
        madvise(from, static_cast<size_t>(to - from), MADV_DONTNEED);
    }
    r.mappedFree = 0;
}

}  // namespace

DecodeHeap::Scope::Scope(NodeArena& blocks, size_t inputSize) noexcept : outer_(current_) {
    current_ = inputSize >= kMinInput && enabled() ? &blocks : nullptr;
}

bool DecodeHeap::enabled() noexcept {
    std::call_once(g_once, [] {
        reserve();
        if (g_enabled) {
            size_.store(static_cast<size_t>(range().end - range().next), std::memory_order_relaxed);
            base_.store(reinterpret_cast<uintptr_t>(range().next), std::memory_order_release);
        }
    });
    return g_enabled;
}

void* DecodeHeap::takeChunk() noexcept {
    Range& r = range();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (r.freeCount) {
        r.mappedFree -= std::min(r.mappedFree, kChunk);
        return r.free[--r.freeCount];
    }
    if (static_cast<size_t>(r.end - r.next) < kChunk) return nullptr;
    void* c = r.next;
    r.next += kChunk;
    return c;
}

void DecodeHeap::giveChunk(void* chunk) noexcept {
    Range& r = range();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (r.freeCount == r.freeCapacity) {
        const size_t capacity = std::max<size_t>(64, r.freeCapacity * 2);
        void** free = static_cast<void**>(std::realloc(r.free, capacity * sizeof(void*)));
        if (!free) {
            // No room to list it: its pages go back, and its address range is not used again.
            madvise(chunk, kChunk, MADV_DONTNEED);
            return;
        }
        r.free = free;
        r.freeCapacity = capacity;
    }
    r.free[r.freeCount++] = chunk;
    r.mappedFree += kChunk;
    if (r.mappedFree > kKeepFree) trimLocked(r);
}

void DecodeHeap::trim() noexcept {
    if (!enabled()) return;
    Range& r = range();
    std::lock_guard<std::mutex> lock(r.mutex);
    trimLocked(r);
}

size_t DecodeHeap::freeBytes() noexcept {
    if (!enabled()) return 0;
    Range& r = range();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.mappedFree;
}

}  // namespace vt::amf
