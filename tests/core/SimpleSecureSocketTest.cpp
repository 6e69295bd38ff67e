#include <gtest/gtest.h>

#include "core/net/LinkSettings.h"
#include "core/net/SimpleSecureSocket.h"
#include "platform/digest/Digest.h"
#include "platform/runtime/Clock.h"
#include "support/TestMessages.h"
#include "support/ZonePeer.h"

using namespace vt;
using namespace vt::test;

namespace {

std::vector<uint8_t> be(int32_t v) {
    uint32_t u = uint32_t(v);
    return {uint8_t(u >> 24), uint8_t(u >> 16), uint8_t(u >> 8), uint8_t(u)};
}

// The frame the server expects, computed from the handshake by the protocol's own definition.
std::vector<uint8_t> expectedFrame(const std::vector<uint8_t>& handshake, const LinkSettings::KeyMapping& mapping,
                                   const std::vector<uint8_t>& body, int32_t counter) {
    std::vector<uint8_t> key(16);
    for (size_t i = 0; i < 16; ++i) key[i] = mapping[handshake[4 + i]];
    std::vector<uint8_t> input = body;
    auto c = be(counter);
    input.insert(input.end(), c.begin(), c.end());
    auto mac = digest::hmacMd5(key, input);
    std::vector<uint8_t> f = be(int32_t(body.size() + 16));
    f.insert(f.end(), body.begin(), body.end());
    f.insert(f.end(), mac.begin(), mac.end());
    return f;
}

class SimpleSecureSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = runtime::Clock::installManual();
        registerTestMessages();
    }
    void TearDown() override {
        LinkSettings::reset();
        runtime::Clock::install(nullptr);
    }
    bool pump(ZonePeer& peer, const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            peer.poll(1);
            sock.poll(1);
        }
        return done();
    }
    void connect(ZonePeer& peer) {
        int before = connects;
        sock.connect("127.0.0.1", peer.port());
        ASSERT_TRUE(pump(peer, [&] { return connects == before + 1 && peer.bytesFromClient() >= 20; }));
    }
    void send(const std::vector<uint8_t>& body, int32_t lengthWritten) {
        sock.writeInt(lengthWritten);
        sock.writeBytes(body);
        sock.flush();
    }
    static std::vector<uint8_t> body(int32_t goods) {
        return ZonePeer::encode(serverObject("1022004", 1022004, {{"goodsId", amf::Value(goods)}}));
    }

    std::shared_ptr<runtime::ManualClock> clock;
    SimpleSecureSocket sock;
    int connects = 0;
};

}  // namespace

TEST_F(SimpleSecureSocketTest, HandshakeIsTheFirstTwentyBytesAndNewForEachConnection) {
    ZonePeer peer;
    std::vector<size_t> seenByListener;
    sock.addEventListener(net::EventType::Connect, [&](const net::SocketEvent&) {
        ++connects;
        seenByListener.push_back(sock.frameCounter());
        send(body(1), 0);  // the link's first message goes out from here, after the handshake
    });
    connect(peer);
    ASSERT_TRUE(pump(peer, [&] { return peer.frames.size() == 1; }));
    ASSERT_GE(peer.rawFromClient.size(), 20u);
    EXPECT_EQ(std::vector<uint8_t>(peer.rawFromClient.begin(), peer.rawFromClient.begin() + 4), be(16));
    auto first = peer.handshakes[1];

    sock.close();
    connect(peer);
    ASSERT_TRUE(pump(peer, [&] { return peer.frames.size() == 2; }));
    auto second = peer.handshakes[2];
    EXPECT_NE(std::vector<uint8_t>(first.begin() + 4, first.end()), std::vector<uint8_t>(second.begin() + 4, second.end()))
        << "key material is drawn anew";
    EXPECT_TRUE(peer.faults.empty()) << peer.faults.front();
    EXPECT_EQ(seenByListener, (std::vector<size_t>{0, 0}));
}

TEST_F(SimpleSecureSocketTest, FramesAreSealedWithLengthTrailerAndCounter) {
    ZonePeer peer;
    sock.addEventListener(net::EventType::Connect, [&](const net::SocketEvent&) { ++connects; });
    connect(peer);
    auto b0 = body(7), b1 = body(8);
    send(b0, 12345);                       // whatever integer comes first is replaced
    send(b1, int32_t(b1.size()));
    ASSERT_TRUE(pump(peer, [&] { return peer.frames.size() == 2; }));
    EXPECT_TRUE(peer.faults.empty()) << peer.faults.front();
    std::vector<uint8_t> want(peer.rawFromClient.begin(), peer.rawFromClient.begin() + 20);
    auto f0 = expectedFrame(peer.handshakes[1], LinkSettings::defaultKeyMapping(), b0, 0);
    auto f1 = expectedFrame(peer.handshakes[1], LinkSettings::defaultKeyMapping(), b1, 1);
    EXPECT_EQ(f0.size(), b0.size() + 20);
    want.insert(want.end(), f0.begin(), f0.end());
    want.insert(want.end(), f1.begin(), f1.end());
    EXPECT_EQ(peer.rawFromClient, want);
    EXPECT_EQ(peer.frames[0].counter, 0);
    EXPECT_EQ(peer.frames[1].counter, 1);
    EXPECT_EQ(peer.frames[0].msgNum, 1022004);
    EXPECT_EQ(sock.frameCounter(), 2);
}

TEST_F(SimpleSecureSocketTest, AFrameTooLongIsDroppedSoTheNextOneGoesOutAlone) {
    ZonePeer peer;
    sock.addEventListener(net::EventType::Connect, [&](const net::SocketEvent&) { ++connects; });
    connect(peer);
    auto small = body(7);
    sock.setMaxBodyForTests(small.size());
    std::vector<uint8_t> big(small.size() + 1, 0x01);
    EXPECT_THROW(send(big, 0), net::SocketError);
    send(small, 0);
    ASSERT_TRUE(pump(peer, [&] { return peer.frames.size() == 1; }));
    EXPECT_TRUE(peer.faults.empty()) << peer.faults.front();
    EXPECT_EQ(peer.frames[0].msgNum, 1022004);
    EXPECT_EQ(peer.frames[0].counter, 0);
}

TEST_F(SimpleSecureSocketTest, ReconnectionStartsOverWithCounterZeroAndANewKey) {
    ZonePeer peer;
    sock.addEventListener(net::EventType::Connect, [&](const net::SocketEvent&) { ++connects; });
    connect(peer);
    send(body(1), 0);
    send(body(2), 0);
    ASSERT_TRUE(pump(peer, [&] { return peer.frames.size() == 2; }));
    sock.close();
    connect(peer);
    EXPECT_EQ(sock.frameCounter(), 0);
    send(body(3), 0);
    ASSERT_TRUE(pump(peer, [&] { return peer.frames.size() == 3; }));
    EXPECT_TRUE(peer.faults.empty()) << peer.faults.front();
    auto second = peer.framesOf(2);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].counter, 0);
    // The trailer checked out under the key of the second handshake, not the first.
    auto f = expectedFrame(peer.handshakes[2], LinkSettings::defaultKeyMapping(), body(3), 0);
    EXPECT_EQ(std::vector<uint8_t>(peer.rawFromClient.begin() + 20, peer.rawFromClient.end()), f);
}

TEST_F(SimpleSecureSocketTest, KeyMappingIsTheSharedSetting) {
    LinkSettings::KeyMapping custom{};
    for (int b = 0; b < 256; ++b) custom[size_t(b)] = uint8_t(255 - b);
    struct Row {
        bool clientCustom, peerCustom;
        bool accepted;
    } rows[] = {{true, true, true}, {true, false, false}, {false, true, false}};
    for (const auto& r : rows) {
        LinkSettings::reset();
        if (r.clientCustom) LinkSettings::current().keyMapping = custom;
        ZonePeer peer(r.peerCustom ? custom : LinkSettings::defaultKeyMapping());
        SimpleSecureSocket s;
        int n = 0;
        s.addEventListener(net::EventType::Connect, [&](const net::SocketEvent&) { ++n; });
        s.connect("127.0.0.1", peer.port());
        for (int i = 0; i < 2000 && n == 0; ++i) {
            peer.poll(1);
            s.poll(1);
        }
        ASSERT_EQ(n, 1);
        s.writeInt(0);
        s.writeBytes(body(5));
        s.flush();
        for (int i = 0; i < 2000 && peer.frames.empty() && peer.faults.empty(); ++i) peer.poll(1);
        EXPECT_EQ(peer.frames.size(), r.accepted ? 1u : 0u);
        EXPECT_EQ(peer.faults.empty(), r.accepted);
    }
}

TEST_F(SimpleSecureSocketTest, OneConnectedListenerAndNoWritesBeforeAConnection) {
    EXPECT_THROW(sock.writeInt(1), net::SocketError);
    EXPECT_THROW(sock.flush(), net::SocketError);
    ZonePeer peer;
    int a = 0;
    sock.addEventListener(net::EventType::Connect, [&](const net::SocketEvent&) { ++a; });
    sock.addEventListener(net::EventType::Connect, [&](const net::SocketEvent&) { ++connects; });
    connect(peer);
    EXPECT_EQ(a, 0) << "a later registration replaces the earlier";
    EXPECT_EQ(connects, 1);
    EXPECT_THROW(sock.flush(), net::SocketError) << "a frame needs its length field";
}
