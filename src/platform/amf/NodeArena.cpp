#include "platform/amf/NodeArena.h"

#include <algorithm>
#include <cstdlib>

namespace vt::amf {

NodeArena::NodeArena(size_t inputSize) : nextSize_(std::clamp<size_t>(inputSize, 1024, kMaxChunk)) {}

NodeArena::~NodeArena() {
    retire();
    for (const auto& [c, carved] : full_) handOver(c, carved);
}

void NodeArena::refill() {
    if (chunk_) {
        full_.emplace_back(chunk_, carved_);
        chunk_ = nullptr;
    }
    const size_t size = nextSize_;  // room for the header and a block of kMaxBlock at least
    void* raw = ::operator new(size);
    chunk_ = new (raw) Chunk{{kHeld}};
    next_ = static_cast<char*>(raw) + sizeof(Chunk);
    end_ = static_cast<char*>(raw) + size;
    carved_ = 0;
    nextSize_ = std::min(nextSize_ * 2, kMaxChunk);
}

void NodeArena::retire() noexcept {
    if (!chunk_) return;
    Chunk* c = std::exchange(chunk_, nullptr);
    next_ = end_ = nullptr;
    handOver(c, carved_);
}

void NodeArena::handOver(Chunk* c, int64_t carved) noexcept {
    // Hands over the blocks carved: the chunk now counts them alone.
    if (c->live.fetch_add(carved - kHeld, std::memory_order_acq_rel) + (carved - kHeld) == 0) {
        c->~Chunk();
        ::operator delete(c);
    }
}

void NodeArena::drop(Chunk* c) noexcept {
    if (c->live.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        c->~Chunk();
        ::operator delete(c);
    }
}

}  // namespace vt::amf
