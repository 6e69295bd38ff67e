#pragma once
// The blocks of the tree one Reader decodes (its strings, its arrays and objects with their elements, the typed
// records and the other containers with their shared_ptr control blocks) are carved from chunks of that Reader
// instead of being a heap block each. A chunk goes back to the heap when the Reader is done with it and the
// last block carved from it is freed, on whatever thread that happens. The standard containers inside typed
// records get their small buffers from a second arena of the Reader whose chunks are the decode heap's
// (DecodeHeap.h): operator new carves them there while the Reader reads. Byte arrays, vectors and dictionaries
// are ordinary heap memory.
//
// Chunks grow with the input (a small message takes a small chunk), so that a value kept from a message holds
// on to little more than itself; decode-heap chunks are all DecodeHeap::kChunk bytes. The Reader of a large
// input takes its own chunks from the decode heap too (on its huge pages), the heap's when that has none. Every chunk stays until
// the arena ends, even when all its blocks were freed: a block's bytes are never reused while the arena lives,
// so its owner may look at a freed block (the Reader asks whether a string it made is still alive) until then.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/amf/DecodeHeap.h"

namespace vt::amf {

class NodeArena {
public:
    static constexpr size_t kMaxChunk = 64 * 1024;
    static constexpr size_t kMaxBlock = 256;  // larger ones are heap blocks of their own
    static constexpr size_t kAlign = 8;

    enum class Chunks : uint8_t { Heap, DecodeHeap };
    // `inputSize`: the bytes the Reader decodes, which bounds the first chunk.
    explicit NodeArena(size_t inputSize, Chunks chunks = Chunks::Heap);
    ~NodeArena();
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
    // A block of allocate() (its header lies beside what its owner has just destroyed).
    static void release(void* p) noexcept { drop(*(static_cast<Chunk**>(p) - 1)); }
    // A block of carve(): its decode-heap chunk is aligned to its size, so the free finds it from the address
    // alone and does not touch the block (a string's buffer is otherwise not read when it is freed).
    static void releaseCarved(void* p) noexcept {
        drop(reinterpret_cast<Chunk*>(reinterpret_cast<uintptr_t>(p) & ~uintptr_t{DecodeHeap::kChunk - 1}));
    }
    // A tree is freed block after block of the same chunk: a thread counts the blocks it frees of one chunk
    // itself and gives the count to the chunk when it frees a block of another one (or ends, or calls this).
    // So a chunk whose last block a thread freed waits for that thread's next free of another chunk.
    static void flushDrops() noexcept;

    // For operator new, in an arena of decode-heap chunks: a block of `bytes` aligned as a new'd block must be
    // for any type of that size (16 when the size is a multiple of 16, else 8), with no header (its free finds
    // the chunk from the address). Null when the decode heap has no chunk left or the block would not fit one.
    void* carve(size_t bytes) noexcept {
        if (bytes > kMaxBlock) return nullptr;
        const uintptr_t align = bytes % 16 == 0 ? 16 : kAlign;
        bytes = (bytes + kAlign - 1) & ~(kAlign - 1);
        for (;;) {
            const uintptr_t at = (reinterpret_cast<uintptr_t>(next_) + align - 1) & ~(align - 1);
            if (next_ && at <= reinterpret_cast<uintptr_t>(end_) && bytes <= reinterpret_cast<uintptr_t>(end_) - at) {
                char* p = reinterpret_cast<char*>(at);
                next_ = p + bytes;
                ++carved_;
                return p;
            }
            if (!refillFromDecodeHeap()) return nullptr;
        }
    }

    // Whether block() carves a block of `bytes` from the arena it is given (else it is a heap block).
    static constexpr bool carves(size_t bytes) { return bytes <= kMaxBlock; }
    // A block of any size that knows where it came from: carved from `arena` when one is given and the block
    // is small, else a heap block of its own. releaseBlock takes either kind back.
    static void* block(NodeArena* arena, size_t bytes) {
        if (arena && carves(bytes)) return arena->allocate(bytes);
        auto** p = static_cast<Chunk**>(::operator new(sizeof(Chunk*) + bytes));
        *p = nullptr;
        return p + 1;
    }
    static void releaseBlock(void* p) noexcept {
        Chunk** h = static_cast<Chunk**>(p) - 1;
        if (*h) drop(*h);
        else ::operator delete(h);
    }

private:
    struct Chunk {
        std::atomic<int64_t> live;  // blocks not yet freed, plus kHeld while the Reader carves from it
    };
    static constexpr int64_t kHeld = int64_t{1} << 40;

    void refill();
    bool refillFromDecodeHeap() noexcept;
    void retire() noexcept;
    static void freeChunk(Chunk* c) noexcept;
    static void handOver(Chunk* c, int64_t carved) noexcept;
    // Two chunks are counted at a time: a record's own block and its strings' are in two arenas.
    static void drop(Chunk* c) noexcept {
        Pending& p = pending_;
        if (p.chunk[0] == c) [[likely]] {
            ++p.count[0];
        } else if (p.chunk[1] == c) {
            ++p.count[1];
        } else {
            dropOther(c);
        }
    }
    static void dropOther(Chunk* c) noexcept;
    static void give(Chunk* c, int64_t count) noexcept;
    struct Pending {
        Chunk* chunk[2];
        int64_t count[2];
    };
    static inline thread_local Pending pending_ = {{nullptr, nullptr}, {0, 0}};

    std::vector<std::pair<Chunk*, int64_t>> full_;  // chunks carved out, with their blocks carved
    Chunk* chunk_ = nullptr;
    char* next_ = nullptr;
    char* end_ = nullptr;
    int64_t carved_ = 0;
    size_t nextSize_;
    Chunks chunks_;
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
