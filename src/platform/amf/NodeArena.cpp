#include "platform/amf/NodeArena.h"

#include <algorithm>
#include <cstdlib>

#include "platform/amf/DecodeHeap.h"
#include "platform/amf/Node.h"

namespace vt::amf {

NodeArena::NodeArena(size_t inputSize, Chunks chunks)
    : nextSize_(std::clamp<size_t>(inputSize, 1024, kMaxChunk)), chunks_(chunks) {}

NodeArena::~NodeArena() {
    retire();
    for (const auto& [c, carved] : full_) handOver(c, carved);
}

void NodeArena::refill() {
    if (chunks_ == Chunks::DecodeHeap && refillFromDecodeHeap()) return;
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

bool NodeArena::refillFromDecodeHeap() noexcept {
    static_assert(DecodeHeap::kChunk >= 2 * kMaxBlock + sizeof(Chunk) + 32, "a chunk holds the largest block");
    if (chunks_ != Chunks::DecodeHeap) return false;
    void* raw = DecodeHeap::takeChunk();
    if (!raw) return false;
    if (chunk_) {
        // The list of full chunks grows through operator new, which must not carve from this arena meanwhile.
        DecodeHeap::Pause pause;
        try {
            full_.emplace_back(chunk_, carved_);
        } catch (...) {
            DecodeHeap::giveChunk(raw);
            return false;
        }
    }
    chunk_ = new (raw) Chunk{{kHeld}};
    next_ = static_cast<char*>(raw) + sizeof(Chunk);
    end_ = static_cast<char*>(raw) + DecodeHeap::kChunk;
    carved_ = 0;
    return true;
}

void NodeArena::freeChunk(Chunk* c) noexcept {
    c->~Chunk();
    if (DecodeHeap::owns(c)) DecodeHeap::giveChunk(c);
    else ::operator delete(c);
}

void NodeArena::retire() noexcept {
    if (!chunk_) return;
    Chunk* c = std::exchange(chunk_, nullptr);
    next_ = end_ = nullptr;
    handOver(c, carved_);
}

void NodeArena::handOver(Chunk* c, int64_t carved) noexcept {
    // Hands over the blocks carved: the chunk now counts them alone.
    if (c->live.fetch_add(carved - kHeld, std::memory_order_acq_rel) + (carved - kHeld) == 0) freeChunk(c);
}

namespace {
// Gives a thread's counted frees to their chunk when the thread ends.
struct FlushAtExit {
    bool armed = false;
    ~FlushAtExit() { NodeArena::flushDrops(); }
};
thread_local FlushAtExit t_flushAtExit;
}  // namespace

void NodeArena::give(Chunk* c, int64_t count) noexcept {
    if (c && c->live.fetch_sub(count, std::memory_order_acq_rel) == count) freeChunk(c);
}

void NodeArena::dropOther(Chunk* c) noexcept {
    t_flushAtExit.armed = true;
    // The chunk counted longer ago gives way.
    Pending& p = pending_;
    Chunk* const old = p.chunk[1];
    const int64_t count = p.count[1];
    p.chunk[1] = p.chunk[0];
    p.count[1] = p.count[0];
    p.chunk[0] = c;
    p.count[0] = 1;
    give(old, count);
}

void NodeArena::flushDrops() noexcept {
    const Pending p = std::exchange(pending_, Pending{{nullptr, nullptr}, {0, 0}});
    give(p.chunk[0], p.count[0]);
    give(p.chunk[1], p.count[1]);
}

void DropBatch::flush() noexcept {
    // The destroys below gather into the batch again: it is given until it stays empty.
    State& s = state_;
    ++s.depth;
    for (bool gave = true; gave;) {
        gave = false;
        for (Entry& e : s.entries) {
            if (!e.node) continue;
            const Entry taken = std::exchange(e, Entry{});
            give(taken);
            gave = true;
        }
    }
    --s.depth;
}

}  // namespace vt::amf
