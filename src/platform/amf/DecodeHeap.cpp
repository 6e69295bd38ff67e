#include "platform/amf/DecodeHeap.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <mutex>

#include "platform/amf/DecodeHeapUse.h"
#include "platform/amf/NodeArena.h"

// Defined by NewDelete.cpp when its operator new is linked; true when it is the one the whole process uses.
extern "C" int vt_amf_new_delete_in_use() __attribute__((weak));

namespace vt::amf {

namespace {

constexpr size_t kHuge = size_t{2} << 20;

// A list of chunks in an array of malloc's (not operator new's, which may be carving right now).
struct ChunkList {
    void** items = nullptr;
    size_t count = 0, capacity = 0;
    bool push(void* c) noexcept {
        if (count == capacity) {
            const size_t grown = std::max<size_t>(64, capacity * 2);
            void** more = static_cast<void**>(std::realloc(items, grown * sizeof(void*)));
            if (!more) return false;
            items = more;
            capacity = grown;
        }
        items[count++] = c;
        return true;
    }
};

struct Range {
    std::mutex mutex;
    char* base = nullptr;
    char* next = nullptr;  // never carved yet from here on
    char* end = nullptr;
    // Free chunks whose pages are mapped (taken first: they cost no fault), and those given back to the
    // kernel, kept in falling address order so that the lowest is taken first and huge pages fill one by one.
    ChunkList mapped, unmapped;
    // The mapped free bytes past which a free trims (raised by what a trim had to keep).
    size_t trimAbove = DecodeHeap::kKeepFree;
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
    for (size_t size : {size_t{1} << 36, size_t{1} << 32, size_t{1} << 28}) {
        void* p = mmap(nullptr, size + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED) continue;
        char* base = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(p) + kHuge - 1) & ~(kHuge - 1));
        madvise(base, size, MADV_HUGEPAGE);
        Range& r = range();
        r.base = r.next = base;
        r.end = base + size;
        g_enabled = true;
        return;
    }
}

char* hugeDown(char* p) { return reinterpret_cast<char*>(reinterpret_cast<uintptr_t>(p) & ~(kHuge - 1)); }
char* hugeUp(char* p) { return hugeDown(p + kHuge - 1); }

// Gives back the huge pages that hold free chunks only (the part never carved counts as free). A huge page
// some block still lives in keeps all its pages: giving back a part of it would split it into small pages,
// and every later decode there would fault page by page. Under the lock.
void trimLocked(Range& r) {
    ChunkList& m = r.mapped;
    ChunkList& u = r.unmapped;
    std::sort(m.items, m.items + m.count);
    std::sort(u.items, u.items + u.count);
    // Both lists in address order at once: runs of neighbouring free chunks, whether mapped or not.
    size_t mi = 0, ui = 0;
    auto nextFree = [&](bool& isMapped) -> char* {
        if (mi < m.count && (ui >= u.count || m.items[mi] < u.items[ui])) {
            isMapped = true;
            return static_cast<char*>(m.items[mi++]);
        }
        isMapped = false;
        return ui < u.count ? static_cast<char*>(u.items[ui++]) : nullptr;
    };
    // Mapped chunks given back are marked in their low bit (chunks are aligned), then moved over.
    constexpr uintptr_t kGone = 1;
    bool isMapped = false;
    char* c = nextFree(isMapped);
    while (c) {
        const size_t runFirst = isMapped ? mi - 1 : mi;
        char* const from = c;
        char* to = c + DecodeHeap::kChunk;
        while ((c = nextFree(isMapped)) == to) to += DecodeHeap::kChunk;
        const size_t runEnd = c && isMapped ? mi - 1 : mi;
        char* const lo = hugeUp(from);
        char* const hi = to == r.next ? hugeUp(to) : hugeDown(to);
        if (lo >= hi) continue;
        madvise(lo, static_cast<size_t>(hi - lo), MADV_DONTNEED);
        for (size_t k = runFirst; k < runEnd; ++k) {
            char* const at = static_cast<char*>(m.items[k]);
            if (at >= lo && at < hi) m.items[k] = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(at) | kGone);
        }
    }
    size_t kept = 0;
    for (size_t k = 0; k < m.count; ++k) {
        const uintptr_t item = reinterpret_cast<uintptr_t>(m.items[k]);
        // A chunk the unmapped list has no room for stays listed as mapped: it only faults when taken.
        if (!(item & kGone) || !u.push(reinterpret_cast<void*>(item & ~kGone))) m.items[kept++] = reinterpret_cast<void*>(item & ~kGone);
    }
    m.count = kept;
    std::sort(u.items, u.items + u.count, std::greater<>());
    // What had to stay does not make every later free trim again.
    r.trimAbove = std::max(DecodeHeap::kKeepFree, kept * DecodeHeap::kChunk + DecodeHeap::kKeepFree / 2);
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
    if (r.mapped.count) return r.mapped.items[--r.mapped.count];
    if (r.unmapped.count) return r.unmapped.items[--r.unmapped.count];
    if (static_cast<size_t>(r.end - r.next) < kChunk) return nullptr;
    void* c = r.next;
    r.next += kChunk;
    return c;
}

void DecodeHeap::giveChunk(void* chunk) noexcept {
    Range& r = range();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (!r.mapped.push(chunk)) {
        // No room to list it: its pages go back, and its address range is not used again.
        madvise(chunk, kChunk, MADV_DONTNEED);
        return;
    }
    if (r.mapped.count * kChunk > r.trimAbove) trimLocked(r);
}

void DecodeHeap::trim() noexcept {
    if (!enabled()) return;
    Range& r = range();
    std::lock_guard<std::mutex> lock(r.mutex);
    trimLocked(r);
}

size_t decodeHeapBytesInUse() noexcept {
    if (!DecodeHeap::enabled()) return 0;
    Range& r = range();
    std::lock_guard<std::mutex> lock(r.mutex);
    return static_cast<size_t>(r.next - r.base) - (r.mapped.count + r.unmapped.count) * DecodeHeap::kChunk;
}

size_t DecodeHeap::freeBytes() noexcept {
    if (!enabled()) return 0;
    Range& r = range();
    std::lock_guard<std::mutex> lock(r.mutex);
    return r.mapped.count * kChunk;
}

}  // namespace vt::amf
