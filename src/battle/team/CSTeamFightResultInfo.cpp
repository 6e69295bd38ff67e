/*
 * Packs fight records into a compressed byte array and unpacks them on demand, keeping the decoded
 * list; writing a new batch discards that list and both flags.
 */
#include "battle/team/CSTeamFightResultInfo.h"

#include <exception>

#include "battle/flow/msg/FightSequence.h"

namespace vt {

void CSTeamFightResultInfo::writeSequence(const std::vector<ResultInfoPtr>& records) {
    auto bytes = std::make_shared<amf::ByteArray>();
    bytes->data = FightSequence::zip(records);
    _zippedSequence = std::move(bytes);
    decoded_.clear();
    read_ = false;
    readFailed_ = false;
}

const std::vector<ResultInfoPtr>& CSTeamFightResultInfo::readSequence() {
    if (read_) return decoded_;
    // Set before decoding, so a batch that fails is not tried again on the next call.
    read_ = true;
    if (!_zippedSequence) return decoded_;
    try {
        decoded_ = FightSequence::unzip(_zippedSequence->data, MAX_INFLATED);
    } catch (const std::exception&) {
        decoded_.clear();
        readFailed_ = true;
    }
    return decoded_;
}

}  // namespace vt
