#pragma once
// A request whose answer settles something on the server (a fight's finish), kept from its send until that
// answer. A connection lost before the answer loses the request with it, so after the silent re-login the owner
// sends it again, unless the link's offline queue has just sent it (its number true in the flushed map).
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/net/NetMessage.h"

namespace vt {

class HeldRequest {
public:
    using Flushed = std::optional<std::map<int32_t, bool>>;

    // Keeps the request and sends it through the request sender, waiting for the given answers.
    void send(const NetMessagePtr& msg, std::vector<int32_t> expected);
    // True when a request is held and the flushed map does not name its number as sent.
    bool due(const Flushed& flushed) const;
    // Sends the held request again when it is due; answers whether it did.
    bool resend(const Flushed& flushed);
    // The settling answer has come: nothing is held any more.
    void settle();

    bool held() const { return static_cast<bool>(msg_); }
    const NetMessagePtr& request() const { return msg_; }
    const std::vector<int32_t>& expected() const { return expected_; }

    // Whether a flushed map names a message number as sent (a null map names nothing).
    static bool flushedHas(const Flushed& flushed, int32_t msgNum);

private:
    NetMessagePtr msg_;
    std::vector<int32_t> expected_;
};

}  // namespace vt
