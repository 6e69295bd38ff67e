#include "RecordPack.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <utility>

#include "Sqlite.h"

namespace vt::zone {

namespace {

constexpr size_t kMinCopy = 4;
constexpr size_t kMaxCopy = 0x7f + kMinCopy;
constexpr size_t kMaxRun = 0x80;

uint32_t load32(const uint8_t* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <int Bits>
uint32_t hashOf(uint32_t fourBytes) {
    return (fourBytes * 2654435761u) >> (32 - Bits);
}

// How many bytes a and b share from their start, up to n: eight at a time, the first that differs found by
// the lowest differing bit (a record is mostly long copies out of the dictionary).
size_t matchLength(const uint8_t* a, const uint8_t* b, size_t n) {
    size_t len = 0;
    for (; len + 8 <= n; len += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + len, 8);
        std::memcpy(&y, b + len, 8);
        if (const uint64_t diff = x ^ y) {
            if constexpr (std::endian::native == std::endian::little) return len + size_t(std::countr_zero(diff)) / 8;
            else return len + size_t(std::countl_zero(diff)) / 8;
        }
    }
    while (len < n && a[len] == b[len]) ++len;
    return len;
}

uint8_t* putVarint(uint8_t* out, uint64_t v) {
    while (v >= 0x80) {
        *out++ = uint8_t(v) | 0x80;
        v >>= 7;
    }
    *out++ = uint8_t(v);
    return out;
}

StoreError damaged(const char* why) { return StoreError(std::string("the record does not unpack: ") + why); }

}  // namespace

RecordPack::RecordPack(std::vector<uint8_t> dictionary)
    : dictionary_(std::move(dictionary)), dictionaryTable_(size_t{1} << kHashBits, 0) {
    for (size_t i = 0; i + 4 <= dictionary_.size(); ++i)
        dictionaryTable_[hashOf<kHashBits>(load32(&dictionary_[i]))] = uint32_t(i + 1);
    own_.resize(dictionaryTable_.size());
}

std::vector<uint8_t> RecordPack::pack(std::span<const uint8_t> record) {
    const uint8_t* dict = dictionary_.data();
    const uint8_t* rec = record.data();
    const size_t d = dictionary_.size(), n = record.size();
    // Room for the most a record can take, so the tokens go in through a cursor with no check per byte: a
    // run adds one byte per 128, a copy of 4 at most 1 + 10 bytes.
    // The packer's own block, kept: a new one each time would be cleared byte by byte first.
    if (scratch_.size() < n * 3 + 32) scratch_.resize(n * 3 + 32);
    uint8_t* const start = scratch_.data();
    uint8_t* o = putVarint(start, n);
    if (++stamp_ == 0) {
        std::fill(own_.begin(), own_.end(), Slot{});
        stamp_ = 1;
    }
    size_t runStart = 0;
    auto runTo = [&](size_t end) {
        while (runStart < end) {
            const size_t k = std::min(kMaxRun, end - runStart);
            *o++ = uint8_t(k - 1);
            std::memcpy(o, rec + runStart, k);
            o += k;
            runStart += k;
        }
    };
    size_t i = 0;
    while (i + 4 <= n) {
        const uint32_t h = hashOf<kHashBits>(load32(rec + i));
        Slot& slot = own_[h];
        const size_t candidate = slot.stamp == stamp_ ? slot.position : dictionaryTable_[h];
        slot = {stamp_, uint32_t(d + i + 1)};
        if (candidate == 0) {
            ++i;
            continue;
        }
        // A copy out of the dictionary ends with it: the record's own bytes are found by their own positions.
        const size_t from = candidate - 1;
        const uint8_t* source = from < d ? dict + from : rec + (from - d);
        const size_t room = from < d ? std::min(d - from, n - i) : n - i;
        const size_t len = matchLength(source, rec + i, room);
        if (len < kMinCopy) {
            ++i;
            continue;
        }
        runTo(i);
        const size_t distance = d + i - from;
        for (size_t left = len; left > 0;) {
            size_t k = std::min(kMaxCopy, left);
            // What is left after a copy is never shorter than the shortest copy.
            if (left > k && left - k < kMinCopy) k = left - kMinCopy;
            *o++ = uint8_t(0x80 | (k - kMinCopy));
            o = putVarint(o, distance);
            left -= k;
        }
        i += len;
        runStart = i;
    }
    runTo(n);
    return std::vector<uint8_t>(start, o);
}

std::vector<uint8_t> RecordPack::unpack(std::span<const uint8_t> packed, size_t limit) const {
    const size_t d = dictionary_.size();
    size_t pos = 0;
    auto varint = [&] {
        uint64_t v = 0;
        for (int shift = 0;; shift += 7) {
            if (pos >= packed.size()) throw damaged("a count runs past the end");
            if (shift > 56) throw damaged("a count of more than 64 bits");
            const uint8_t b = packed[pos++];
            v |= uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
    };
    const uint64_t length = varint();
    if (length > limit) throw StoreError("the record unpacks to more than " + std::to_string(limit) + " bytes");
    std::vector<uint8_t> out;
    out.reserve(size_t(length));
    while (pos < packed.size()) {
        const uint8_t t = packed[pos++];
        if (t < 0x80) {
            const size_t k = size_t(t) + 1;
            if (k > packed.size() - pos) throw damaged("a run passes the end");
            if (k > length - out.size()) throw damaged("the record is longer than it says");
            out.insert(out.end(), packed.begin() + ptrdiff_t(pos), packed.begin() + ptrdiff_t(pos + k));
            pos += k;
            continue;
        }
        const size_t k = size_t(t & 0x7f) + kMinCopy;
        const uint64_t distance = varint();
        if (distance == 0 || distance > d + out.size()) throw damaged("a copy reaches before the dictionary");
        if (k > length - out.size()) throw damaged("the record is longer than it says");
        // Byte by byte: a copy may overlap what it makes.
        for (size_t from = d + out.size() - size_t(distance), j = 0; j < k; ++j, ++from) {
            const uint8_t b = from < d ? dictionary_[from] : out[from - d];
            out.push_back(b);
        }
    }
    if (out.size() != length) throw damaged("the record is shorter than it says");
    return out;
}

}  // namespace vt::zone
