// The zone server's bounds: a client that does not read, a frame beyond the link's maximum, a connection that
// never logs in and one connection too many are let go, while the other clients are answered; with the sockets
// on the loop and on threads of their own alike.
#include <gtest/gtest.h>

#include "model/wire/DHeroInfo.h"
#include "support/ZoneFixture.h"

namespace vt::test {
namespace {

// The parameter: the server's I/O and encode threads.
class ZoneBoundsTest : public ZoneFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        tuneOptions = [io = GetParam()](zone::ZoneServerOptions& o) {
            o.maxOutputBytes = 64 * 1024;
            o.maxConnections = 4;
            o.ioThreads = o.encodeThreads = io;
        };
        ZoneFixture::SetUp();
    }
    // An answer to a client that stayed to the end.
    void stillAnswered(ZoneClient& c, const std::string& id) {
        auto a = login(c, id);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->state, SZoneLoginResponse::SUCCESS);
    }
};

TEST_P(ZoneBoundsTest, AClientThatDoesNotReadIsClosedAndTheOthersAreAnswered) {
    ZoneClient& other = connect();
    stillAnswered(other, "reader");
    // A player of a large record: each of its logins is answered with the whole of it, which piles up unread.
    auto account = server->store().create("slow");
    account->deviceId = loginOf("slow")->deviceId;
    account->user = std::make_shared<DUserInfo>();
    account->user->id = "u-slow";
    for (int h = 0; h < 300; ++h) {
        auto d = std::make_shared<DHeroInfo>();
        d->id = "hero-" + std::to_string(h);
        d->dataId = "h" + std::to_string(h % 60);
        account->user->allHeroes.push_back(d);
    }
    ASSERT_TRUE(server->store().save(account));
    clients.push_back(std::make_unique<ZoneClient>(server->port(), 4096));
    ZoneClient& slow = *clients.back();
    ASSERT_TRUE(pumpZone(*server, {}, [&] { return server->connectionCount() == 2; }));
    bool closed = false;
    for (int round = 0; round < 100 && !closed; ++round) {
        for (int i = 0; i < 10; ++i) slow.send(loginOf("slow"));
        pumpZone(*server, {&other}, [&] { return logHas("bytes unsent"); }, 50);
        closed = logHas("bytes unsent");
    }
    EXPECT_TRUE(closed) << "the slow reader was never let go";
    EXPECT_TRUE(pumpZone(*server, {&other}, [&] { return server->connectionCount() == 1; }));
    stillAnswered(other, "reader");
}

TEST_P(ZoneBoundsTest, AFrameBeyondTheMaximumClosesItsConnectionAtOnce) {
    ZoneClient& other = connect();
    const int32_t len = zone::ZoneServerOptions{}.maxFrameLength + 17;
    const std::vector<uint8_t> header{uint8_t(len >> 24), uint8_t(len >> 16), uint8_t(len >> 8), uint8_t(len)};
    // Alone, and behind a request of the same connection whose commit is held: not only once that is answered.
    for (bool behindARequest : {false, true}) {
        SCOPED_TRACE(behindARequest ? "behind a held request" : "alone");
        logLines.clear();
        ZoneClient& huge = connect();
        if (behindARequest) {
            server->store().holdCommits(true);
            const int64_t before = server->requestsHandled();
            huge.send(loginOf("huge"));
            ASSERT_TRUE(pumpZone(*server, {&huge}, [&] { return server->requestsHandled() > before; }));
        }
        huge.sendRaw(header);
        // An I/O thread closes the socket first and hands its log line to the loop after: both are waited for.
        ASSERT_TRUE(pumpZone(*server, {&huge}, [&] { return !huge.connected() && logHas("out of range"); }));
        server->store().holdCommits(false);
    }
    stillAnswered(other, "neighbour");
}

TEST_P(ZoneBoundsTest, AConnectionThatNeverLogsInIsClosedAfterTheTimeOut) {
    ZoneClient& idle = connect();
    ZoneClient& active = connect();
    stillAnswered(active, "active");
    clock->advance(zone::ZoneServerOptions{}.loginTimeoutMs - 1);
    server->poll(0);
    EXPECT_EQ(server->connectionCount(), 2u) << "not before its time";
    clock->advance(1);
    ASSERT_TRUE(pumpZone(*server, {&idle}, [&] { return !idle.connected(); }));
    EXPECT_TRUE(logHas("no login within"));
    EXPECT_EQ(server->connectionCount(), 1u) << "a logged-in connection has no such time-out";
}

TEST_P(ZoneBoundsTest, ConnectionsBeyondTheMaximumAreClosedWithALogLine) {
    std::vector<ZoneClient*> four;
    for (int i = 0; i < 4; ++i) four.push_back(&connect());
    ZoneClient& fifth = connect();
    ASSERT_TRUE(pumpZone(*server, {&fifth}, [&] { return !fifth.connected(); }));
    EXPECT_TRUE(logHas("maximum of 4 connections"));
    EXPECT_EQ(server->connectionCount(), 4u);
    four[0]->close();
    ASSERT_TRUE(pumpZone(*server, {}, [&] { return server->connectionCount() == 3; }));
    ZoneClient& next = connect();
    stillAnswered(next, "next");
}

INSTANTIATE_TEST_SUITE_P(IoThreads, ZoneBoundsTest, ::testing::Values(0, 2),
                         [](const auto& p) { return p.param ? "Threaded" : "OnTheLoop"; });

}  // namespace
}  // namespace vt::test
