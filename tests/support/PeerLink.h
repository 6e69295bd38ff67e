#pragma once
// The shared link connected to a zone peer on loopback, on hand-stepped frames: for tests of what a module
// sends (and sends again after a re-login), read back from the peer by message number.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/net/TCPLink.h"
#include "platform/amf/Codec.h"
#include "support/FakeAppFrame.h"
#include "support/LinkHarness.h"
#include "support/ZonePeer.h"

namespace vt::test {

class PeerLink {
public:
    PeerLink() {
        link = std::make_shared<TCPLink>();
        TCPLink::resetSharedForTests(link);
        ui = std::make_shared<FakeAppFrame>();
        AppFrame::install(ui);
        link->connect("127.0.0.1", peer.port());
        EXPECT_TRUE(LinkHarness::pump(*link, peer, [&] { return link->isConnected() && peer.clientConnected(); }));
    }

    size_t count(int32_t msgNum) const {
        size_t n = 0;
        for (const auto& f : peer.frames) n += f.msgNum == msgNum;
        return n;
    }
    // Lets the peer read what the link wrote, until it has seen `atLeast` frames of the number or a short bound
    // passes; answers how many it has seen (so a test also sees a frame too many).
    size_t seen(int32_t msgNum, size_t atLeast) {
        LinkHarness::pump(*link, peer, [&] { return count(msgNum) >= atLeast; }, 200);
        return count(msgNum);
    }
    // The last frame of the number, decoded as T.
    template <class T>
    std::shared_ptr<T> last(int32_t msgNum) const {
        for (auto it = peer.frames.rbegin(); it != peer.frames.rend(); ++it)
            if (it->msgNum == msgNum) return amf::decodeAs<T>(it->body);
        return nullptr;
    }

    LinkHarness h;  // first: the clock and the scheduler outlive the link
    ZonePeer peer;
    std::shared_ptr<TCPLink> link;
    std::shared_ptr<FakeAppFrame> ui;
};

}  // namespace vt::test
