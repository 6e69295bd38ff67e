#include "core/net/HeldRequest.h"

#include <utility>

#include "core/net/NetMessageHelper.h"

namespace vt {

void HeldRequest::send(const NetMessagePtr& msg, std::vector<int32_t> expected) {
    if (!msg) return;
    msg_ = msg;
    expected_ = std::move(expected);
    NetMessageHelper::sendMsg(msg_, expected_);
}

bool HeldRequest::flushedHas(const Flushed& flushed, int32_t msgNum) {
    if (!flushed) return false;
    auto it = flushed->find(msgNum);
    return it != flushed->end() && it->second;
}

bool HeldRequest::due(const Flushed& flushed) const { return msg_ && !flushedHas(flushed, msg_->msgNum); }

bool HeldRequest::resend(const Flushed& flushed) {
    if (!due(flushed)) return false;
    // Keep the request alive across the send: a handler run from it may settle this one.
    NetMessagePtr msg = msg_;
    NetMessageHelper::sendMsg(msg, expected_);
    return true;
}

void HeldRequest::settle() {
    msg_.reset();
    expected_.clear();
}

}  // namespace vt
