#pragma once
// FightSequence: every fight record of one battle in the order applied; it travels to the zone server inside the
// fight result as one AMF3 array of typed records, zlib-compressed. The compressed bytes are kept and made again
// only when records were appended since, so a re-sent result with an unchanged sequence costs nothing.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "battle/flow/msg/ResultInfo.h"
#include "platform/amf/Value.h"

namespace vt {

class FightSequence {
public:
    void append(ResultInfoPtr record) {
        records_.push_back(std::move(record));
    }
    const std::vector<ResultInfoPtr>& records() const { return records_; }
    size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    void clear();

    // The compressed AMF3 array of the records held now.
    amf::ByteArrayPtr zipped() const;

    // The records of a compressed sequence: the inverse of zipped(). Inflating stops past maxInflated bytes and
    // a value that is not an array of fight records is refused; both raise std::runtime_error.
    static std::vector<ResultInfoPtr> unzip(std::span<const uint8_t> bytes, size_t maxInflated);
    // Encodes and compresses a list of records (what zipped() caches).
    static std::vector<uint8_t> zip(const std::vector<ResultInfoPtr>& records);

private:
    std::vector<ResultInfoPtr> records_;
    mutable amf::ByteArrayPtr zipped_;
    mutable size_t zippedCount_ = 0;
};

}  // namespace vt
