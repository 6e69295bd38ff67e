#pragma once
// The blocks of the containers one Reader decodes (each object, array, vector and dictionary together with its
// shared_ptr control block) are carved from chunks of that Reader instead of being a heap block each. A chunk
// goes back to the heap when the Reader is done with it and the last block carved from it is freed, on
// whatever thread that happens. Only the containers' own blocks come from here; their vectors and strings are
// ordinary heap memory (the public types use the standard allocator).
//
// Chunks grow with the input (a small message takes a small chunk), so that a value kept from a message holds
// on to little more than itself.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>

namespace vt::amf {

class NodeArena {
public:
    static constexpr size_t kMaxChunk = 64 * 1024;
    static constexpr size_t kMaxBlock = 256;  // larger ones are heap blocks of their own
    static constexpr size_t kAlign = 8;

    // `inputSize`: the bytes the Reader decodes, which bounds the first chunk.
    explicit NodeArena(size_t inputSize);
    ~NodeArena() { retire(); }
    NodeArena(const NodeArena&) = delete;
    NodeArena& operator=(const NodeArena&) = delete;

    // A block of at most kMaxBlock bytes, aligned to kAlign. Each block starts with its chunk's address.
    void* allocate(size_t bytes) {
        bytes = sizeof(Chunk*) + ((bytes + kAlign - 1) & ~(kAlign - 1));
        if (static_cast<size_t>(end_ - next_) < bytes) refill();
        char* p = next_;
        next_ += bytes;
        ++carved_;
        *reinterpret_cast<Chunk**>(p) = chunk_;
        return p + sizeof(Chunk*);
    }
    static void release(void* p) noexcept { drop(*(static_cast<Chunk**>(p) - 1)); }

private:
    struct Chunk {
        std::atomic<int64_t> live;  // blocks not yet freed, plus kHeld while the Reader carves from it
    };
    static constexpr int64_t kHeld = int64_t{1} << 40;

    void refill();
    void retire() noexcept;
    static void drop(Chunk* c) noexcept;

    Chunk* chunk_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    int64_t carved_ = 0;
    size_t nextSize_;
};

// std::allocate_shared with this puts a container and its control block in the Reader's chunk.
template <class T>
struct NodeAllocator {
    using value_type = T;
    NodeArena* arena;
    explicit NodeAllocator(NodeArena& a) : arena(&a) {}
    template <class U>
    NodeAllocator(const NodeAllocator<U>& o) : arena(o.arena) {}
    T* allocate(size_t n) {
        if (onHeap(n)) return std::allocator<T>().allocate(n);
        return static_cast<T*>(arena->allocate(n * sizeof(T)));
    }
    // Touches only the block's chunk: the Reader may be long gone.
    void deallocate(T* p, size_t n) noexcept {
        if (onHeap(n)) std::allocator<T>().deallocate(p, n);
        else NodeArena::release(p);
    }
    // Large or over-aligned blocks are heap blocks of their own.
    static bool onHeap(size_t n) { return alignof(T) > NodeArena::kAlign || n > NodeArena::kMaxBlock / sizeof(T); }
    template <class U>
    bool operator==(const NodeAllocator<U>& o) const {
        return arena == o.arena;
    }
};

}  // namespace vt::amf
