/*
 * Drives a TCPLink over a loopback socket against ZonePeer, a server played inside the test, and
 * checks connecting, sending, receiving, reconnecting and callback registration. Outgoing messages
 * either leave as frames that the peer decodes or wait in the link's queue until flushMsgs.
 * Incoming bytes are cut into frames, queued in the link's dispatcher and handed to the bound
 * receivers when the harness steps frames. Two kinds of progress are therefore kept apart: pump
 * moves socket traffic until a condition holds, while h.frame and h.stepFrames run scheduled work
 * such as reconnection attempts and message delivery.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/base/Module.h"
#include "core/net/TCPLink.h"
#include "support/LinkHarness.h"
#include "support/LogCapture.h"
#include "support/MessageRecorder.h"
#include "support/TestMessages.h"

using namespace vt;
using namespace vt::test;

namespace {

// Counts link events by kind. The callbacks refer to this object by pointer, so it must outlive
// the events the link raises.
struct EventCounter {
    int connected = 0, closed = 0, errors = 0;
    void onConnected(const net::SocketEvent&) { ++connected; }
    void onClosed(const net::SocketEvent&) { ++closed; }
    void onError(const net::SocketEvent&) { ++errors; }
    // Registers without a Binding, so nothing here takes the functions off again; tests about
    // removal use bindConnected and its siblings.
    void attach(TCPLink& l) {
        l.addConnectedCallback(LinkEventFn(this, &EventCounter::onConnected));
        l.addClosedCallback(LinkEventFn(this, &EventCounter::onClosed));
        l.addErrorCallback(LinkEventFn(this, &EventCounter::onError));
    }
};

// Gives each test a fresh link, a listening peer and a counter already attached to the link. The
// counts add up over all connections of a test, which is why later checks expect values such as
// connected == 2.
class TCPLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Message classes are registered before any frame can arrive, since the receiving tests
        // expect typed objects such as ShopBuyResponse from the decoder.
        registerTestMessages();
        link = std::make_shared<TCPLink>();
        events.attach(*link);
    }
    bool pump(const std::function<bool()>& done) { return LinkHarness::pump(*link, peer, done); }
    // Waits for both ends: the link's event and the peer's view of the client. Comparing with the
    // count taken beforehand lets a test call this again after a disconnect. A failed ASSERT_TRUE
    // returns from this helper only, not from the calling test.
    void connectLink() {
        int before = events.connected;
        link->connect("127.0.0.1", peer.port());
        ASSERT_TRUE(pump([&] { return events.connected == before + 1 && peer.clientConnected(); }));
    }
    static NetMessagePtr buy(int32_t goods) {
        auto m = std::make_shared<ShopBuyRequest>();
        m->goodsId = goods;
        return m;
    }
    static int32_t goodsOf(const ZonePeer::ClientFrame& f) { return f.value.as<ShopBuyRequest>()->goodsId; }
    // Lists what one connection brought, in order. A frame with another number appears negated, so
    // a stray 1022002 shows up as -1022002 in the comparison instead of being skipped.
    std::vector<int32_t> goodsAtPeer(int connection) {
        std::vector<int32_t> r;
        for (const auto& f : peer.framesOf(connection)) r.push_back(f.msgNum == 1022004 ? goodsOf(f) : -f.msgNum);
        return r;
    }
    // The first argument of serverObject names the class on the wire, the second fills the msgNum
    // field. They agree here; AFrameReachesOnlyTheHandlerOfItsOwnClass makes them differ.
    static std::vector<uint8_t> response(int32_t goods, const std::string& note = "") {
        return ZonePeer::encode(serverObject("1022005", 1022005, {{"goodsId", amf::Value(goods)}, {"note", amf::Value(note)}}));
    }
    // The cast is unchecked, so this suits only recorders bound to 1022005.
    static std::vector<int32_t> goodsOf(const MessageRecorder& r) {
        std::vector<int32_t> g;
        for (const auto& m : r.got) g.push_back(std::static_pointer_cast<ShopBuyResponse>(m)->goodsId);
        return g;
    }
    // Pumps until the link has taken `n` bytes of the current connection.
    void receive(size_t n) {
        // The count is cumulative, so a test that sends in pieces passes the running total: after
        // two frames and 3 more bytes it waits for two.size() + 3.
        ASSERT_TRUE(pump([&] { return link->bytesReceived() >= int64_t(n); })) << link->bytesReceived() << " of " << n;
    }

    // Members are destroyed in reverse order, so the harness and the peer outlive the link.
    LinkHarness h;
    ZonePeer peer;
    std::shared_ptr<TCPLink> link;
    EventCounter events;
};

}  // namespace

TEST_F(TCPLinkTest, ConnectsAfterTheHandshakeAndRefusesSecondConnects) {
    LogCapture log;
    link->connect("127.0.0.1", peer.port());
    EXPECT_TRUE(link->isPending());
    // A second connect while the first is pending is refused with a log line and leaves the
    // pending attempt alone. The third one below, on an open connection, is refused with a
    // different line.
    link->connect("127.0.0.1", peer.port());
    EXPECT_TRUE(log.has("Do not invoke connect() multiple times!"));
    ASSERT_TRUE(pump([&] { return events.connected == 1; }));
    EXPECT_TRUE(log.has("Socket connected."));
    EXPECT_TRUE(link->isConnected());
    EXPECT_FALSE(link->isPending());
    EXPECT_EQ(link->socket()->timeout(), 4000);
    EXPECT_EQ(link->serverIP(), "127.0.0.1");
    EXPECT_EQ(link->serverPort(), peer.port());
    link->connect("127.0.0.1", peer.port());
    EXPECT_TRUE(log.has("Socket already connnected!"));
    // Waiting until the peer has read from the client makes sure it has accepted, so the
    // connection count below is meaningful.
    ASSERT_TRUE(pump([&] { return peer.bytesFromClient() >= 20; }));
    EXPECT_EQ(peer.connections(), 1);
    EXPECT_EQ(events.connected, 1);
}

TEST_F(TCPLinkTest, MessagesLeaveAsSealedFramesTheServerDecodes) {
    connectLink();
    link->sendMsg(buy(42));
    link->sendMsg(buy(43));
    ASSERT_TRUE(pump([&] { return peer.frames.size() == 2; }));
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty vector.
    EXPECT_TRUE(peer.faults.empty()) << peer.faults.front();
    EXPECT_EQ(goodsAtPeer(1), (std::vector<int32_t>{42, 43}));
    EXPECT_EQ(peer.frames[0].counter, 0);
    EXPECT_EQ(peer.frames[1].counter, 1);
    // buy() sets nothing but goodsId, so the number and the id checked here were not supplied by
    // the test.
    auto sent = peer.frames[0].value.as<ShopBuyRequest>();
    EXPECT_EQ(sent->msgNum, 1022004);
    EXPECT_EQ(sent->getId(), "1022004");
}

TEST_F(TCPLinkTest, DisconnectClosesWithoutClosedCallbacksOrReconnection) {
    LogCapture log;
    // Without a connection, disconnect only logs.
    link->disconnect();
    EXPECT_TRUE(log.has("断开连接无效，连接尚未建立！"));
    connectLink();
    link->disconnect();
    // The state changes inside disconnect itself, before any polling; the peer notices later,
    // hence the pump that follows.
    EXPECT_FALSE(link->isConnected());
    EXPECT_TRUE(link->isClosed());
    ASSERT_TRUE(pump([&] { return !peer.clientConnected(); }));
    // 100 frames of 34 ms make 3,400 ms, longer than the 2,000 ms between reconnection attempts,
    // so a scheduled attempt would have shown itself by now.
    h.stepFrames(100);
    for (int i = 0; i < 20; ++i) {
        peer.poll(1);
        link->poll(1);
    }
    EXPECT_EQ(events.closed, 0);
    EXPECT_EQ(peer.connections(), 1) << "nothing reconnects";
    // Cleared because the same line was logged at the start of the test and would satisfy the next
    // check by itself.
    log.clear();
    link->disconnect();
    EXPECT_TRUE(log.has("断开连接无效，连接尚未建立！"));
}

TEST_F(TCPLinkTest, OfflineQueueWaitsForFlushMsgs) {
    LogCapture log;
    connectLink();
    link->disconnect();
    ASSERT_TRUE(pump([&] { return !peer.clientConnected(); }));
    // An empty queue gives nullopt rather than an empty set.
    EXPECT_EQ(link->flushMsgs(), std::nullopt);

    // Each offline send is queued, and the first also schedules a reconnection. The next two find
    // it scheduled and add none, so the counter stays at 1.
    for (int g : {1, 2, 3}) link->sendMsg(buy(g));
    EXPECT_EQ(link->queuedCount(), 3u);
    EXPECT_EQ(link->reconnectCounter(), 1) << "the sends share one attempt";
    EXPECT_EQ(log.count("正在试图重新连接服务器"), 1u);
    h.frame();  // the attempt runs on the next frame
    EXPECT_TRUE(link->isPending());
    ASSERT_TRUE(pump([&] { return events.connected == 2; }));
    EXPECT_EQ(link->reconnectCounter(), 0);
    // 60 frames are 2,040 ms, just past the 2,000 ms delay, so an attempt left over from the three
    // sends would run and log within this step.
    h.stepFrames(60);
    EXPECT_FALSE(log.has("Socket already connnected!")) << "no surplus attempt";
    EXPECT_EQ(peer.connections(), 2);
    EXPECT_EQ(link->queuedCount(), 3u) << "nothing leaves the queue on connection";

    // Sent while connected, this goes straight out and overtakes the three still queued, which is
    // why the peer sees 9, 1, 2, 3.
    link->sendMsg(buy(9));
    auto flushed = link->flushMsgs();
    ASSERT_TRUE(flushed);
    // The result holds the distinct message numbers, not the messages: three queued requests give
    // one entry.
    EXPECT_EQ(*flushed, (std::set<int32_t>{1022004}));
    EXPECT_EQ(link->queuedCount(), 0u);
    ASSERT_TRUE(pump([&] { return peer.framesOf(2).size() == 4; }));
    EXPECT_EQ(goodsAtPeer(2), (std::vector<int32_t>{9, 1, 2, 3}));
    EXPECT_EQ(peer.framesOf(2)[0].counter, 0) << "the counter starts over on the new connection";
    EXPECT_TRUE(peer.faults.empty()) << peer.faults.front();
}

TEST_F(TCPLinkTest, FlushedMessagesThatFindTheLinkOfflineGoBackToTheQueue) {
    connectLink();
    link->disconnect();
    // No frame is stepped in this test, so the attempt these sends schedule does not run and the
    // link is still offline at the flush.
    link->sendMsg(buy(1));
    link->sendMsg(std::make_shared<ShopError>());
    auto flushed = link->flushMsgs();
    ASSERT_TRUE(flushed);
    EXPECT_EQ(*flushed, (std::set<int32_t>{1022004, 1022002}));
    // The flush reports both numbers although nothing left. Each message returns to the queue
    // once, so the count is 2 again, neither 0 nor 4.
    EXPECT_EQ(link->queuedCount(), 2u);
    link->clearMsgQueue();
    EXPECT_EQ(link->queuedCount(), 0u);
}

TEST_F(TCPLinkTest, ThreeAttemptsThenTheErrorCallbacksOnce) {
    LogCapture log;
    peer.stopListening();
    link->connect("127.0.0.1", peer.port());
    // The comparison is exact, so a surplus failure that takes the count past n makes the wait
    // fail instead of passing unnoticed.
    auto failed = [&](int n) { return pump([&] { return log.count("Socket Error: ") == size_t(n); }); };
    // The direct connect is failure 1 and not one of the three attempts, so the series ends at
    // failure 4. The counter already reads 1 because the failure schedules attempt 1.
    ASSERT_TRUE(failed(1));
    EXPECT_EQ(link->reconnectCounter(), 1);
    h.frame();  // attempt 1: at once
    ASSERT_TRUE(failed(2));
    EXPECT_EQ(link->reconnectCounter(), 2);
    h.stepFrames(58);  // 1,972 ms: attempt 2 is not due yet
    EXPECT_FALSE(link->isPending());
    // The 59th frame brings the time to 2,006 ms, past the 2,000 ms delay, and the attempt starts.
    h.frame();
    EXPECT_TRUE(link->isPending());
    ASSERT_TRUE(failed(3));
    EXPECT_EQ(link->reconnectCounter(), 3);
    EXPECT_EQ(events.errors, 0);
    h.stepFrames(59);
    ASSERT_TRUE(failed(4));
    EXPECT_EQ(events.errors, 1);
    // 6,800 ms, room for three more delays if anything were still scheduled.
    h.stepFrames(200);
    for (int i = 0; i < 10; ++i) link->poll(1);
    EXPECT_EQ(events.errors, 1) << "nothing reconnects by itself after the third attempt";
    EXPECT_EQ(log.count("Socket Error: "), 4u);

    // With the counter used up, reconnect only logs. A direct connect is still allowed, but its
    // failure starts no new series and goes straight to the error callbacks.
    link->reconnect();
    EXPECT_TRUE(log.has("发生致命错误！无法连接服务器，重试次数已用尽。"));
    link->connect("127.0.0.1", peer.port());
    ASSERT_TRUE(failed(5));
    EXPECT_EQ(events.errors, 2) << "a direct connect that fails reports at once";

    // resetCounter lets a new series start, which succeeds once the server is back.
    link->resetCounter();
    peer.startListening();
    // reconnect takes no address, so the peer has to be back on the port given to the last
    // connect. The attempt itself runs on the next frame.
    link->reconnect();
    h.frame();
    ASSERT_TRUE(pump([&] { return events.connected == 1; }));
}

// An outage met by several sends: one series of three attempts 2000 ms apart, then the error callbacks once;
// the sends during the series only queue.
TEST_F(TCPLinkTest, SendsDuringAnOutageShareOneSeriesOfAttempts) {
    LogCapture log;
    connectLink();
    // Listening stops before the client is dropped, so no reconnection can slip through in
    // between.
    peer.stopListening();
    peer.closeClient();
    ASSERT_TRUE(pump([&] { return events.closed == 1; }));
    auto failed = [&](int n) { return pump([&] { return log.count("Socket Error: ") == size_t(n); }); };
    // This series starts from a send, not from a direct connect, so its first attempt is failure 1
    // and the series ends at failure 3, one fewer than in the test above.
    for (int g : {1, 2, 3}) link->sendMsg(buy(g));
    EXPECT_EQ(link->reconnectCounter(), 1);
    h.frame();  // attempt 1: on the next frame
    EXPECT_TRUE(link->isPending());
    link->sendMsg(buy(4));  // while the attempt is pending
    ASSERT_TRUE(failed(1));
    EXPECT_EQ(events.errors, 0) << "the first failure is not the end of the series";
    for (int attempt = 2; attempt <= 3; ++attempt) {
        EXPECT_EQ(link->reconnectCounter(), attempt);
        EXPECT_TRUE(link->isAttemptScheduled());
        // Attempts 2 and 3 add goods 6 and 7. With 1, 2, 3 and 4 from before that makes the 6
        // queued messages checked after the loop.
        link->sendMsg(buy(4 + attempt));  // while the next attempt waits
        h.stepFrames(58);                 // 1,972 ms: not due yet
        EXPECT_FALSE(link->isPending()) << attempt;
        h.frame();
        EXPECT_TRUE(link->isPending()) << attempt;
        ASSERT_TRUE(failed(attempt));
    }
    EXPECT_EQ(events.errors, 1);
    h.stepFrames(200);
    for (int i = 0; i < 10; ++i) link->poll(1);
    EXPECT_EQ(events.errors, 1) << "once per failed series";
    EXPECT_EQ(log.count("Socket Error: "), 3u);
    EXPECT_EQ(log.count("正在试图重新连接服务器"), 3u);
    EXPECT_EQ(link->queuedCount(), 6u) << "every send was kept";

    // After the series a send queues and only logs; resetCounter lets the next send start a new series.
    link->sendMsg(buy(8));
    EXPECT_TRUE(log.has("发生致命错误！无法连接服务器，重试次数已用尽。"));
    EXPECT_FALSE(link->isAttemptScheduled());
    link->resetCounter();
    peer.startListening();
    link->sendMsg(buy(9));
    h.frame();
    ASSERT_TRUE(pump([&] { return events.connected == 2; }));
    // The six from the series plus 8 and 9. Connecting empties nothing; that takes flushMsgs.
    EXPECT_EQ(link->queuedCount(), 8u);
}

TEST_F(TCPLinkTest, ServerFramesAreCutWhateverTheWrites) {
    MessageRecorder r;
    // The binding has to be kept, since dropping it ends the registration. Declared after the
    // recorder, it is destroyed first, so the link is not left pointing at a dead recorder.
    Binding heldR = link->bindCallback(1022005, &r);
    connectLink();
    // Two frames in one write.
    auto two = ZonePeer::frameOf(response(1));
    auto second = ZonePeer::frameOf(response(2));
    two.insert(two.end(), second.begin(), second.end());
    peer.sendRaw(two);
    receive(two.size());
    EXPECT_EQ(link->dispatcher().queued(), 2u);
    EXPECT_TRUE(r.got.empty()) << "delivery waits for the dispatcher's pass";
    // One frame over three writes: queued once, when its last byte arrives.
    auto f = ZonePeer::frameOf(response(3, std::string(50, 'x')));
    // The first cut falls inside the 4-byte length field and the second inside the body, so both
    // kinds of incomplete frame are met.
    size_t a = 3, b = 30;
    peer.sendRaw({f.begin(), f.begin() + a});
    receive(two.size() + a);
    peer.sendRaw({f.begin() + a, f.begin() + b});
    receive(two.size() + b);
    EXPECT_EQ(link->dispatcher().queued(), 2u);
    // All 30 bytes are held, length field included; nothing is consumed until the frame is
    // complete.
    EXPECT_EQ(link->bytesBuffered(), b);
    peer.sendRaw({f.begin() + b, f.end()});
    receive(two.size() + f.size());
    EXPECT_EQ(link->dispatcher().queued(), 3u);
    EXPECT_EQ(link->bytesBuffered(), 0u);
    // Exactly four bytes wait even when they are a whole length field (of an empty body).
    peer.sendRaw({0, 0, 0, 0});
    receive(two.size() + f.size() + 4);
    EXPECT_EQ(link->bytesBuffered(), 4u);
    // Delivery happens here, in arrival order. The four zero bytes add no message.
    h.stepFrames(2);
    EXPECT_EQ(goodsOf(r), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(std::static_pointer_cast<ShopBuyResponse>(r.got[2])->note, std::string(50, 'x'));
}

TEST_F(TCPLinkTest, UnregisteredAndUndecodableBodiesAreDroppedAndReadingGoesOn) {
    LogCapture log;
    MessageRecorder r;
    Binding heldR = link->bindCallback(1022005, &r);
    connectLink();
    std::vector<uint8_t> all;
    // Four bodies that yield no message, then a good one. Everything goes in one write, so goods 5
    // arrives only if each bad frame is skipped by exactly its own length. The empty body is cut
    // because more bytes follow its length field.
    for (const auto& body : {ZonePeer::encode(serverObject("1099001", 1099001)), std::vector<uint8_t>{0x0a, 0x0b, 0xff},
                             std::vector<uint8_t>{}, ZonePeer::encode(amf::Value(std::make_shared<ShopUserData>())),
                             response(5)}) {
        auto f = ZonePeer::frameOf(body);
        all.insert(all.end(), f.begin(), f.end());
    }
    peer.sendRaw(all);
    receive(all.size());
    h.stepFrames(2);
    EXPECT_TRUE(log.has("onReceiveData error! message isn't NetMessage:[object 1099001] msgNum:1099001"));
    EXPECT_EQ(log.count("does not decode"), 2u) << "the garbage body and the empty one";
    // ShopUserData decodes, but it is not a NetMessage and carries no msgNum, hence the undefined
    // in the log line.
    EXPECT_TRUE(log.has("message isn't NetMessage:[object vt.test::ShopUserData] msgNum:undefined"));
    EXPECT_EQ(goodsOf(r), (std::vector<int32_t>{5}));
    EXPECT_TRUE(link->isConnected());
}

TEST_F(TCPLinkTest, AFrameReachesOnlyTheHandlerOfItsOwnClass) {
    MessageRecorder responses, errors;
    Binding heldResponses = link->bindCallback(1022005, &responses);
    Binding heldErrors = link->bindCallback(1022002, &errors);
    connectLink();
    // A response whose bytes claim to be the error reply.
    peer.sendValue(serverObject("1022005", 1022002, {{"goodsId", amf::Value(8)}}));
    // The same mismatch again, now with the id field also claiming 1022002.
    auto o = amf::makeObject("1022005", {{"msgNum", amf::Value(1022002)}, {"id", amf::Value("1022002")}, {"goodsId", amf::Value(9)}});
    peer.sendValue(amf::Value(o));
    ASSERT_TRUE(pump([&] { return link->dispatcher().queued() == 2; }));
    h.stepFrames(2);
    EXPECT_TRUE(errors.got.empty());
    ASSERT_EQ(responses.got.size(), 2u);
    auto m = std::static_pointer_cast<ShopBuyResponse>(responses.got[1]);
    // The class decides both the receiver and the number: the 1022002 in the bytes is not kept in
    // the delivered message.
    EXPECT_EQ(m->msgNum, 1022005);
    EXPECT_EQ(m->getId(), "1022005");
    EXPECT_EQ(m->goodsId, 9);
}

TEST_F(TCPLinkTest, FrameLengthOutsideTheLimitBreaksTheConnection) {
    // A bad length is judged when its 4 bytes are there, whether or not anything follows it.
    struct Row {
        int32_t length;
        int32_t limit;
        std::vector<uint8_t> after;
    } rows[] = {{-1, LinkSettings::DEFAULT_MAX_FRAME_LENGTH, {1, 2, 3}},
                {-1, LinkSettings::DEFAULT_MAX_FRAME_LENGTH, {}},
                {LinkSettings::DEFAULT_MAX_FRAME_LENGTH + 1, LinkSettings::DEFAULT_MAX_FRAME_LENGTH, {1, 2, 3}},
                {1025, 1024, {1, 2, 3}},
                {1025, 1024, {}}};
    // The same link serves all rows. Each row breaks its connection, and the next connectLink
    // opens another.
    for (const auto& row : rows) {
        LogCapture log;
        LinkSettings::current().maxFrameLength = row.limit;
        MessageRecorder r;
        Binding heldR = link->bindCallback(1022005, &r);
        connectLink();
        // Closes add up over the rows, so each row waits for one more than before. A broken
        // connection raises the closed event, unlike a call to disconnect.
        int closedBefore = events.closed;
        auto bytes = ZonePeer::frameOf(response(1));
        // The length goes out in big-endian order: 1025 becomes 0, 0, 4, 1 and -1 becomes four
        // bytes of 255. Converting to unsigned first keeps the shifts free of sign extension.
        uint32_t u = uint32_t(row.length);
        bytes.insert(bytes.end(), {uint8_t(u >> 24), uint8_t(u >> 16), uint8_t(u >> 8), uint8_t(u)});
        bytes.insert(bytes.end(), row.after.begin(), row.after.end());
        peer.sendRaw(bytes);
        ASSERT_TRUE(pump([&] { return events.closed == closedBefore + 1; })) << row.length;
        EXPECT_TRUE(log.has("Socket Error: server frame length " + std::to_string(row.length)));
        EXPECT_FALSE(link->isConnected());
        EXPECT_TRUE(link->isClosed());
        // The bad length and whatever followed it are discarded, so the next connection starts
        // with an empty buffer.
        EXPECT_EQ(link->bytesBuffered(), 0u);
        ASSERT_TRUE(pump([&] { return !peer.clientConnected(); })) << "the server sees the close";
        h.stepFrames(2);
        EXPECT_EQ(goodsOf(r), (std::vector<int32_t>{1})) << "the frame before the bad one was delivered";
        // The limit is shared state, so it goes back to its default before the next row sets its
        // own.
        LinkSettings::reset();
    }
}

TEST_F(TCPLinkTest, ServerCloseRunsClosedCallbacksAndQueuedMessagesAreStillDelivered) {
    LogCapture log;
    MessageRecorder r;
    Binding heldR = link->bindCallback(1022005, &r);
    connectLink();
    link->sendMsg(buy(1));
    ASSERT_TRUE(pump([&] { return peer.frames.size() == 1; }));
    // Half a frame, then the server goes.
    auto whole = ZonePeer::frameOf(response(2));
    peer.sendBody(response(1));
    // Six bytes are the length field and two bytes of the body, so the link knows how much is
    // missing when the connection ends.
    peer.sendRaw({whole.begin(), whole.begin() + 6});
    peer.closeClient();
    ASSERT_TRUE(pump([&] { return events.closed == 1; }));
    EXPECT_TRUE(log.has("socket closed."));
    EXPECT_FALSE(link->isConnected());
    // The complete message sits in the dispatcher, which the close does not empty; the half frame
    // never got that far.
    EXPECT_EQ(link->dispatcher().queued(), 1u);
    h.stepFrames(100);
    EXPECT_EQ(peer.connections(), 1) << "a close starts no reconnection";
    EXPECT_EQ(goodsOf(r), (std::vector<int32_t>{1}));

    // The next send queues and reconnects; the half frame of the old connection is gone.
    link->sendMsg(buy(2));
    h.frame();
    ASSERT_TRUE(pump([&] { return events.connected == 2; }));
    // Had the 6 old bytes stayed, the start of response(3) would be read as the rest of
    // response(2).
    EXPECT_EQ(link->bytesBuffered(), 0u);
    peer.sendBody(response(3));
    ASSERT_TRUE(pump([&] { return link->dispatcher().queued() == 1; }));
    h.stepFrames(2);
    EXPECT_EQ(goodsOf(r), (std::vector<int32_t>{1, 3}));
    // The reconnection left goods 2 in the queue, so it has to be flushed before the peer can see
    // it.
    link->flushMsgs();
    ASSERT_TRUE(pump([&] { return peer.framesOf(2).size() == 1; }));
    EXPECT_EQ(peer.framesOf(2)[0].counter, 0);
    EXPECT_TRUE(peer.faults.empty()) << peer.faults.front();
}

// What a feature module's registration (BaseModule.addGameNetCallback) amounts to: the module is the link's
// receiver of the number, and its own table routes the message by its number to the handler.
TEST_F(TCPLinkTest, ModulesReceiveMessagesThroughTheirOwnHandlerTables) {
    struct ShopModule : Module {
        std::vector<int32_t> bought, refused;
        std::vector<Binding> held;
        // Two registrations are needed: the link learns that this module receives the number, and
        // the module's own table learns which handler gets it. The bindings are stored so that the
        // link's entry lasts as long as the module.
        void addGameNetCallback(TCPLink& l, int32_t num, const MessageFn& fn) {
            held.push_back(l.bindCallback(num, this));
            addNetCallback(num, fn);
        }
        void onBuy(const MessagePtr& m) { bought.push_back(std::static_pointer_cast<ShopBuyResponse>(m)->goodsId); }
        void onError(const MessagePtr& m) { refused.push_back(std::static_pointer_cast<ShopError>(m)->code); }
    } shop;
    shop.addGameNetCallback(*link, 1022005, MessageFn(&shop, &ShopModule::onBuy));
    shop.addGameNetCallback(*link, 1022002, MessageFn(&shop, &ShopModule::onError));
    EXPECT_EQ(link->getCallback(1022005), &shop);
    connectLink();
    peer.sendBody(response(4));
    peer.sendValue(serverObject("1022002", 1022002, {{"code", amf::Value(17)}}));
    ASSERT_TRUE(pump([&] { return link->dispatcher().queued() == 2; }));
    h.stepFrames(2);
    EXPECT_EQ(shop.bought, (std::vector<int32_t>{4}));
    EXPECT_EQ(shop.refused, (std::vector<int32_t>{17}));

    MessageRecorder other;
    // The module still holds its binding for this number, but the link keeps one receiver per
    // number. Dropping the newer one leaves none; the earlier receiver does not come back.
    Binding heldOther = link->bindCallback(1022005, &other);
    EXPECT_EQ(link->getCallback(1022005), &other) << "a later registration replaces the earlier";
    heldOther.reset();
    EXPECT_EQ(link->getCallback(1022005), nullptr) << "the replaced receiver's binding no longer answers for it";
}

TEST_F(TCPLinkTest, EventCallbackListsHoldEachFunctionOnce) {
    EventCounter second;
    // SetUp has already attached this function, so this is a duplicate, and one connection must
    // still count once.
    link->addConnectedCallback(LinkEventFn(&events, &EventCounter::onConnected));
    second.attach(*link);
    // Removal works with a newly built LinkEventFn, so functions are matched by object and method
    // rather than by instance.
    link->removeConnectedCallback(LinkEventFn(&second, &EventCounter::onConnected));
    connectLink();
    EXPECT_EQ(events.connected, 1);
    EXPECT_EQ(second.connected, 0);
}

TEST_F(TCPLinkTest, AFailingConnectionCallbackStopsNeitherTheOthersNorTheLink) {
    LogCapture log;
    MessageRecorder r;
    Binding heldR = link->bindCallback(1022005, &r);
    // Lambdas cannot be compared with each other, so keyed passes an owner and a number along with
    // this one. It is added before the counter below, which is therefore reached only if the list
    // goes on after the throw.
    link->addConnectedCallback(LinkEventFn::keyed(this, 1, [] { throw std::runtime_error("login callback broke"); }));
    EventCounter later;
    link->addConnectedCallback(LinkEventFn(&later, &EventCounter::onConnected));
    link->connect("127.0.0.1", peer.port());
    // Driven by frames only: the link's own scheduler entry polls the socket.
    for (int i = 0; i < 2000 && later.connected == 0; ++i) {
        peer.poll(1);
        h.frame(0);
    }
    EXPECT_EQ(later.connected, 1);
    EXPECT_EQ(log.count("login callback broke"), 1u);
    // A message received afterwards shows that the exception left the link reading and
    // dispatching.
    peer.sendBody(response(6));
    for (int i = 0; i < 2000 && link->dispatcher().queued() == 0; ++i) {
        peer.poll(1);
        h.frame(0);
    }
    h.stepFrames(2);
    EXPECT_EQ(goodsOf(r), (std::vector<int32_t>{6}));
}

TEST_F(TCPLinkTest, NullMessageIsOnlyLogged) {
    LogCapture log;
    link->sendMsg(nullptr);
    EXPECT_TRUE(log.has("msg is null."));
    EXPECT_EQ(link->queuedCount(), 0u);
    // The link is offline, so a real message would have been queued and moved the counter to 1;
    // null does neither.
    EXPECT_EQ(link->reconnectCounter(), 0);
}

// The other tests build their own TCPLink, so this shared one carries no state between them.
TEST_F(TCPLinkTest, TheProcessHasOneLink) {
    TCPLink& a = TCPLink::shared();
    EXPECT_EQ(&a, &TCPLink::shared());
}

TEST_F(TCPLinkTest, OwnedBindingsLeaveTheLinkWhenDroppedAndOnlyThen) {
    EventCounter owned;
    MessageRecorder shop("shop"), later("later");
    Binding connected = link->bindConnected(LinkEventFn(&owned, &EventCounter::onConnected));
    Binding closed = link->bindClosed(LinkEventFn(&owned, &EventCounter::onClosed));
    Binding receiver = link->bindCallback(1022005, &shop);
    EXPECT_EQ(link->getCallback(1022005), &shop);
    {
        // Given up, a binding leaves its registration in place; moved, the new holder answers for it.
        Binding given = link->bindCallback(1022003, &shop);
        given.release();
        Binding moved = std::move(connected);
        connectLink();
        EXPECT_EQ(owned.connected, 1);
    }
    EXPECT_EQ(link->getCallback(1022003), &shop);
    // A number another receiver has taken since stays with it when the first binding goes.
    Binding taken = link->bindCallback(1022005, &later);
    // The number now belongs to another receiver, so this reset must not clear it.
    receiver.reset();
    EXPECT_EQ(link->getCallback(1022005), &later);
    taken.reset();
    EXPECT_EQ(link->getCallback(1022005), nullptr);
    // The next connection's event no longer reaches the dropped function.
    link->disconnect();
    ASSERT_TRUE(pump([&] { return !peer.clientConnected(); }));
    connectLink();
    EXPECT_EQ(owned.connected, 1);
    // A binding that outlives its link lets go without touching it.
    Binding last = link->bindError(LinkEventFn(&owned, &EventCounter::onError));
    // The link is destroyed while two bindings still exist, and they are then dropped one after
    // the other.
    link.reset();
    last.reset();
    closed.reset();
}
