/*
 * Keeps the compressed form of the records beside them and rebuilds it on demand; unzip goes the
 * other way and checks the elements before returning them.
 */
#include "battle/flow/msg/FightSequence.h"

#include <stdexcept>

#include "platform/amf/Codec.h"
#include "platform/zip/Zip.h"

namespace vt {

void FightSequence::clear() {
    records_.clear();
    // Without this reset, a next battle reaching the old count, say 40 records again, would get
    // the previous battle's bytes.
    zipped_.reset();
    zippedCount_ = 0;
}

amf::ByteArrayPtr FightSequence::zipped() const {
    // The count is enough to spot stale bytes, as append only grows the list: bytes made at 3
    // records are rebuilt at 4.
    if (!zipped_ || zippedCount_ != records_.size()) {
        auto bytes = std::make_shared<amf::ByteArray>();
        bytes->data = zip(records_);
        zipped_ = std::move(bytes);
        zippedCount_ = records_.size();
    }
    return zipped_;
}

std::vector<uint8_t> FightSequence::zip(const std::vector<ResultInfoPtr>& records) {
    // The fastest level: it halves the compression time at the battle's end for about a third more bytes, far
    // inside what the server reads.
    return zip::compress(amf::encodeAs(records), 1);
}

std::vector<ResultInfoPtr> FightSequence::unzip(std::span<const uint8_t> bytes, size_t maxInflated) {
    const std::vector<uint8_t> plain = zip::uncompress(bytes, maxInflated);
    size_t end = 0;
    amf::Value v = amf::decode(plain, &end);
    if (!v.isArray()) throw std::runtime_error("fight sequence: not an array");
    std::vector<ResultInfoPtr> out;
    amf::fromValue(v, out);
    const auto& arr = v.asArray();
    if (out.size() != arr->dense.size()) throw std::runtime_error("fight sequence: element of another kind");
    // One null or alias-less element rejects the whole sequence; the index in the text counts from
    // 0.
    for (size_t i = 0; i < out.size(); ++i)
        if (!out[i] || out[i]->amfAlias().empty()) throw std::runtime_error("fight sequence: element " + std::to_string(i) + " is not a fight record");
    return out;
}

}  // namespace vt
