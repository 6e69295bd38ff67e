#pragma once
// The heap of the small blocks that typed records get while a Reader fills them: the buffers of their strings
// and vectors. They are carved one after another from chunks of the Reader (NodeArena), as its own nodes are,
// instead of being a malloc block each: a design table's rows then cost their bytes, not a malloc and a free
// per string. The chunks come from one reserved range of address space, so operator delete (NewDelete.cpp)
// tells such a block from a malloc block by its address alone, on any thread, long after the Reader is gone.
//
// Only the thread inside a Scope (a Reader's read of at least kMinInput bytes) carves, and only blocks of at
// most NodeArena::kMaxBlock bytes; everything else is malloc as before. A small message keeps malloc: a string
// kept from it would hold on to a whole chunk. The decode heap stays off where the program's operator new is
// not the one in NewDelete.cpp (a sanitizer's, a benchmark's counting one, a module that keeps its own copy)
// or the range cannot be reserved: a Scope then changes nothing.
//
// A Reader of such an input takes the chunks of its own nodes and records here too, and every Reader the
// segments of its tables (ChunkTable.h).
//
// Free chunks are kept for the next decode up to kKeepFree bytes, as the heap keeps its freed memory (up to
// 64 MB, runtime::tuneAllocator): a design table of 6 MB takes some 17 MB here with its Reader's tables. Past
// that, or on trim(), their pages go back to the kernel, but only in whole huge pages: a huge page some live
// block still holds keeps all its pages (given back in part, it would be split into small pages for good, and
// every later decode there would fault page by page). Chunks still mapped are taken first, then the lowest given
// back, so that a decode fills huge pages one by one.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace vt::amf {

class NodeArena;

class DecodeHeap {
public:
    static constexpr size_t kChunk = 64 * 1024;  // chunks are aligned to their size
    static constexpr size_t kMinInput = kChunk;
    static constexpr size_t kKeepFree = size_t{32} << 20;

    // While alive, the small blocks this thread's operator new hands out are carved from `blocks` (a Reader's
    // arena of DecodeHeap chunks) when the Reader's input has `inputSize` >= kMinInput bytes. Scopes nest; the
    // innermost one decides.
    class Scope {
    public:
        Scope(NodeArena& blocks, size_t inputSize) noexcept;
        ~Scope() { current_ = outer_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        NodeArena* outer_;
    };
    // Inside a scope, work that must not carve (the arena growing its own lists) runs under a Pause.
    class Pause {
    public:
        Pause() noexcept : outer_(current_) { current_ = nullptr; }
        ~Pause() { current_ = outer_; }
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        NodeArena* outer_;
    };

    // The arena this thread carves from; null outside a scope.
    static NodeArena* current() noexcept { return current_; }
    // Whether `p` lies in the decode heap's range (a block carved there, or a chunk).
    static bool owns(const void* p) noexcept {
        const uintptr_t base = base_.load(std::memory_order_acquire);
        return base && reinterpret_cast<uintptr_t>(p) - base < size_.load(std::memory_order_relaxed);
    }
    // Whether scopes carve in this program (worked out once, at the first scope).
    static bool enabled() noexcept;

    // For NodeArena: a chunk of kChunk bytes (null when the range is used up), and its return.
    static void* takeChunk() noexcept;
    static void giveChunk(void* chunk) noexcept;
    // Gives every huge page that holds free chunks only back to the kernel (for a caller that trims the heap too).
    static void trim() noexcept;
    // Bytes in free chunks whose pages are still mapped (after a trim: those of huge pages a live block holds).
    static size_t freeBytes() noexcept;

private:
    static inline thread_local NodeArena* current_ = nullptr;
    static inline std::atomic<uintptr_t> base_{0};
    static inline std::atomic<size_t> size_{0};
};

}  // namespace vt::amf
