#pragma once
// A Reader's table (its strings, its object slots, its lazy marks) in segments of one decode-heap chunk each,
// malloc blocks where the decode heap is off. Segments never move, so an entry's address holds while the table
// lives, and a table that grows copies nothing. A large decode's tables then lie on the decode heap's huge pages
// with its tree (kept mapped for the next decode) instead of on heap pages that a trimmed heap faults in one by
// one: a design table's object slots alone touch a megabyte.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

#include "platform/amf/DecodeHeap.h"

namespace vt::amf {

template <class T, uint32_t Shift>
class ChunkTable {
public:
    static constexpr uint32_t kPerSegment = uint32_t{1} << Shift;
    static_assert(sizeof(T) * kPerSegment <= DecodeHeap::kChunk, "a segment is one decode-heap chunk");

    ChunkTable() = default;
    ~ChunkTable() {
        if constexpr (!std::is_trivially_destructible_v<T>)
            for (uint32_t i = 0; i < size_; ++i) (*this)[i].~T();
        for (uint32_t k = 0; k < segmentCount_; ++k) {
            if (DecodeHeap::owns(segments_[k])) DecodeHeap::giveChunk(segments_[k]);
            else std::free(segments_[k]);
        }
        if (segments_ != inline_) std::free(segments_);
    }
    ChunkTable(const ChunkTable&) = delete;
    ChunkTable& operator=(const ChunkTable&) = delete;

    uint32_t size() const { return size_; }
    uint32_t capacity() const { return segmentCount_ << Shift; }
    T& operator[](uint32_t i) { return segments_[i >> Shift][i & (kPerSegment - 1)]; }
    const T& operator[](uint32_t i) const { return segments_[i >> Shift][i & (kPerSegment - 1)]; }

    // A new entry at the end (a trivial T is left uninitialised, as `new T` leaves it).
    template <class... A>
    T& emplace_back(A&&... args) {
        T* p = new (end()) T(std::forward<A>(args)...);
        ++size_;
        return *p;
    }
    T& emplace_back() {
        T* p = new (end()) T;
        ++size_;
        return *p;
    }
    // Room for kPerSegment more entries (throws std::bad_alloc, leaving the table as it was).
    void addSegment() {
        if (segmentCount_ == segmentRoom_) {
            const uint32_t room = segmentRoom_ * 2;
            void* grown = std::realloc(segments_ == inline_ ? nullptr : segments_, room * sizeof(*segments_));
            if (!grown) throw std::bad_alloc();
            if (segments_ == inline_) std::memcpy(grown, inline_, sizeof inline_);
            segments_ = static_cast<T**>(grown);
            segmentRoom_ = room;
        }
        void* segment = DecodeHeap::enabled() ? DecodeHeap::takeChunk() : nullptr;
        if (!segment) segment = std::malloc(DecodeHeap::kChunk);
        if (!segment) throw std::bad_alloc();
        segments_[segmentCount_++] = static_cast<T*>(segment);
    }

private:
    // Where the next entry goes (a new segment when the last is full).
    T* end() {
        if (size_ == capacity()) [[unlikely]]
            addSegment();
        return &(*this)[size_];
    }

    // The first segments' addresses lie in the table itself: a small message's Reader allocates no list.
    T* inline_[4];
    T** segments_ = inline_;
    uint32_t segmentCount_ = 0, segmentRoom_ = 4;
    uint32_t size_ = 0;
};

}  // namespace vt::amf
