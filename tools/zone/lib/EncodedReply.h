#pragma once
// A reply encoded once and sent as those same bytes for as long as the holder keeps it: a page many players read
// unchanged (the arena's ranking, some 25 KB) costs its encoding once instead of once a read. The replies of a
// commit are encoded on several threads at once, so the first to reach it makes the body and the others wait
// for it. The message must not change once handed out.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "core/net/NetMessage.h"

namespace vt::zone {

class EncodedReply : public NetMessage {
public:
    explicit EncodedReply(NetMessagePtr message);
    const NetMessagePtr& message() const { return message_; }
    // The message's body as a fresh encoding of it gives it; throws as that encoding does (and tries again on
    // the next call).
    const std::vector<uint8_t>& body();

private:
    NetMessagePtr message_;
    std::mutex mutex_;
    bool made_ = false;
    std::vector<uint8_t> body_;
};

}  // namespace vt::zone
