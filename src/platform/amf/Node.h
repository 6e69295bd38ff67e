#pragma once
// The counted blocks of a generic value tree (strings, arrays, objects, and boxes for the other reference kinds).
// A block starts with its count; Ref<T> owns one count and frees the block with the last one. Blocks come from a
// Reader's chunks or from the heap (NodeArena::block) and go back to where they came from, on whatever thread
// drops the last count. Counts are atomic: a decoded tree may be handed to another thread.
//
// A Ref is one pointer, so a value that holds one stays 16 bytes. Cycles are not collected (as with shared_ptr):
// whoever builds one breaks it.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/amf/NodeArena.h"

namespace vt::amf {

struct Node {
    Node() = default;
    // A copy is a new block: it starts with its own count.
    Node(const Node&) {}
    Node& operator=(const Node&) { return *this; }

    void retain() const { refs_.fetch_add(1, std::memory_order_relaxed); }
    // True when the count just dropped was the last one.
    bool drop() const { return refs_.fetch_sub(1, std::memory_order_acq_rel) == 1; }
    uint32_t useCount() const { return refs_.load(std::memory_order_relaxed); }
    // Drops the caller's count when it is the only one (true), without a locked step: the caller holds it, so no
    // other can appear meanwhile. Acquire, as the drop that made it the only one may have been another thread's.
    bool dropSole() const {
        if (refs_.load(std::memory_order_acquire) != 1) return false;
        refs_.store(0, std::memory_order_relaxed);  // as a drop leaves it, for whoever looks at a freed block
        return true;
    }
    bool shared() const { return refs_.load(std::memory_order_relaxed) > 1; }
    // Drops k counts at once; true when they were the last.
    bool dropMany(uint32_t k) const { return refs_.fetch_sub(k, std::memory_order_acq_rel) == k; }
    // The retain and drop for a block that no other thread can reach (a Reader's tree before it is handed out): a
    // plain load and store, without the locked instruction that waits for every store of the decode before it.
    void retainAlone(uint32_t k = 1) const {
        refs_.store(refs_.load(std::memory_order_relaxed) + k, std::memory_order_relaxed);
    }
    bool dropAlone(uint32_t k = 1) const {
        const uint32_t n = refs_.load(std::memory_order_relaxed);
        refs_.store(n - k, std::memory_order_relaxed);
        return n == k;
    }
    // A count more unless the last one was dropped already (the block is then left to its end).
    bool retainIfAliveAlone() const {
        const uint32_t n = refs_.load(std::memory_order_relaxed);
        if (!n) return false;
        refs_.store(n + 1, std::memory_order_relaxed);
        return true;
    }

private:
    mutable std::atomic<uint32_t> refs_{1};
};

struct StringNode;

// While a block that holds others is destroyed (a tree being freed), the drops of blocks that others hold too (a
// table's repeated names and texts, its layouts) are gathered on this thread, per block, and given in one locked
// step each when the outermost destroy ends, instead of a locked step per holder. Outside a destroy every drop is
// given at once, so no caller sees a count its own drops have not reached yet.
class DropBatch {
public:
    using Destroy = void (*)(const Node*) noexcept;
    // Takes the drop of one count of `n` (true), or leaves it to the caller outside a destroy (false).
    static bool take(const Node* n, Destroy destroy) noexcept {
        State& s = state_;
        if (!s.depth) return false;
        Entry& e = s.entries[(reinterpret_cast<uintptr_t>(n) * 0x9e3779b97f4a7c15ull) >> 58];
        if (e.node == n) [[likely]] {
            ++e.count;
            return true;
        }
        const Entry old = e;
        e = Entry{n, 1, destroy};
        if (old.node) give(old);  // after the slot is taken: its destroy may come back here
        return true;
    }
    // Around the destroy of a block that holds others.
    class Scope {
    public:
        Scope() noexcept { ++state_.depth; }
        ~Scope() {
            if (--state_.depth == 0) flush();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

private:
    struct Entry {
        const Node* node;
        uint32_t count;
        Destroy destroy;
    };
    static constexpr size_t kEntries = 64;  // the index is the top 6 bits of the block's address hashed
    struct State {
        Entry entries[kEntries];
        uint32_t depth;
    };
    static void give(const Entry& e) noexcept {
        if (e.node->dropMany(e.count)) e.destroy(e.node);
    }
    static void flush() noexcept;
    static inline thread_local State state_ = {};
};

template <class T>
class Ref {
public:
    using element_type = T;
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Takes over the one count a freshly made block starts with.
    static Ref adopt(T* p) {
        Ref r;
        r.p_ = p;
        return r;
    }
    Ref(const Ref& o) : p_(o.p_) {
        if (p_) p_->retain();
    }
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    Ref& operator=(const Ref& o) {
        Ref(o).swap(*this);
        return *this;
    }
    Ref& operator=(Ref&& o) noexcept {
        Ref(std::move(o)).swap(*this);
        return *this;
    }
    ~Ref() { reset(); }

    void reset() noexcept {
        T* p = std::exchange(p_, nullptr);
        if (!p) return;
        if (p->dropSole()) {
            destroy(p);
            return;
        }
        if (p->shared() && DropBatch::take(p, &destroyNode)) return;
        if (p->drop()) destroy(p);
    }
    void swap(Ref& o) noexcept { std::swap(p_, o.p_); }
    // Hands the count over to the caller.
    T* release() noexcept { return std::exchange(p_, nullptr); }
    T* get() const { return p_; }
    T& operator*() const { return *p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    long use_count() const { return p_ ? static_cast<long>(p_->useCount()) : 0; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.p_ == b.p_; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.p_ == nullptr; }

    static void destroy(T* p) noexcept {
        if constexpr (kString) {
            p->~T();
        } else {
            DropBatch::Scope batch;
            p->~T();
        }
        NodeArena::releaseBlock(const_cast<std::remove_const_t<T>*>(p));
    }

private:
    static constexpr bool kString = std::is_same_v<std::remove_const_t<T>, StringNode>;
    static void destroyNode(const Node* n) noexcept { destroy(static_cast<T*>(const_cast<Node*>(n))); }
    T* p_ = nullptr;
};

// A block made in `arena` (a Reader's chunks) or, without one, on the heap.
template <class T, class... Args>
Ref<T> makeNodeIn(NodeArena* arena, Args&&... args) {
    static_assert(std::is_base_of_v<Node, T>);
    static_assert(alignof(T) <= NodeArena::kAlign);
    void* p = NodeArena::block(arena, sizeof(T));
    try {
        return Ref<T>::adopt(new (p) T(std::forward<Args>(args)...));
    } catch (...) {
        NodeArena::releaseBlock(p);
        throw;
    }
}

// The same with `room` more bytes after the block (for its elements, Seq::useRoom), at roomOf(block).
template <class T, class... Args>
Ref<T> makeNodeWithRoom(NodeArena* arena, size_t room, Args&&... args) {
    static_assert(std::is_base_of_v<Node, T>);
    static_assert(alignof(T) <= NodeArena::kAlign && sizeof(T) % NodeArena::kAlign == 0);
    void* p = NodeArena::block(arena, sizeof(T) + room);
    try {
        return Ref<T>::adopt(new (p) T(std::forward<Args>(args)...));
    } catch (...) {
        NodeArena::releaseBlock(p);
        throw;
    }
}
template <class E, class T>
E* roomOf(T* node) {
    return reinterpret_cast<E*>(reinterpret_cast<char*>(node) + sizeof(T));
}

// A counted holder for a reference kind that the rest of the client keeps in a std::shared_ptr (records, byte
// buffers, typed vectors, dictionaries) or for a rare kind (XML text), so that a value holding it stays 16 bytes.
template <class T>
struct Box : Node {
    T item;
    explicit Box(T i) : item(std::move(i)) {}
};

}  // namespace vt::amf
