// The zone server's bounds: a client that does not read, a frame beyond the link's maximum, a connection that
// never logs in, a logged-in one that falls silent and one connection too many are let go, while the other
// clients are answered; with the sockets on the loop and on threads of their own alike.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>
#include <string>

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
            o.idleTimeoutMs = zone::ZoneServerOptions{}.idleTimeoutMs;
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

// Whether its socket takes in little or as much as the system gives: a client whose unread replies pass the bound
// is closed well before the kernel's buffers could hold megabytes of them.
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
    for (int receiveBuffer : {4096, 0}) {
        SCOPED_TRACE(receiveBuffer ? "a small receive buffer" : "the system's receive buffer");
        logLines.clear();
        clients.push_back(receiveBuffer ? std::make_unique<ZoneClient>(server->port(), receiveBuffer)
                                        : std::make_unique<ZoneClient>(server->port()));
        ZoneClient& slow = *clients.back();
        ASSERT_TRUE(pumpZone(*server, {}, [&] { return server->connectionCount() == 2; }));
        // The reply bytes sent to it so far, as the log counts them.
        auto answered = [&] {
            size_t bytes = 0;
            for (const auto& l : logLines)
                if (auto at = l.find("-> 1002002 ("); at != std::string::npos) bytes += std::stoul(l.substr(at + 12));
            return bytes;
        };
        bool closed = false;
        while (!closed && answered() < (2u << 20)) {
            slow.send(loginOf("slow"));
            pumpZone(*server, {&other}, [&] { return logHas("bytes unsent"); }, 20);
            closed = logHas("bytes unsent");
        }
        EXPECT_TRUE(closed) << "the slow reader was not let go after " << answered() << " bytes";
        EXPECT_TRUE(pumpZone(*server, {&other}, [&] { return server->connectionCount() == 1; }));
        stillAnswered(other, "reader");
    }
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

TEST_P(ZoneBoundsTest, ALoggedInConnectionThatSendsNothingIsClosedAfterTheIdleLimit) {
    ZoneClient& quiet = connect();
    ZoneClient& busy = connect();
    stillAnswered(quiet, "quiet");
    stillAnswered(busy, "busy");
    const int64_t limit = zone::ZoneServerOptions{}.idleTimeoutMs;
    clock->advance(limit - 1);
    stillAnswered(busy, "busy");  // a request starts its limit again
    server->poll(0);
    EXPECT_EQ(server->connectionCount(), 2u) << "not before its time";
    clock->advance(1);
    ASSERT_TRUE(pumpZone(*server, {&quiet}, [&] { return !quiet.connected(); }));
    EXPECT_TRUE(logHas("no request within"));
    EXPECT_EQ(server->connectionCount(), 1u);
    stillAnswered(busy, "busy");
}

// Sockets held open without a login, by one address or many, give their places to new clients: at the server's
// bound and at an address's alike. Only when every place is a logged-in player's is a new one refused.
TEST_P(ZoneBoundsTest, HeldSocketsWithoutALoginNeverLockANewClientOut) {
    const struct Case {
        const char* what;
        size_t perServer, perAddress;
        const char* refusal;
    } cases[] = {
        {"the server's bound", 4, 100, "maximum of 4 connections"},
        {"an address's bound", 100, 4, "maximum of 4 connections of that address"},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        clients.clear();
        server.reset();
        tuneOptions = [io = GetParam(), k](zone::ZoneServerOptions& o) {
            o.maxConnections = k.perServer;
            o.maxConnectionsPerAddress = k.perAddress;
            o.ioThreads = o.encodeThreads = io;
        };
        start();
        logLines.clear();
        std::vector<ZoneClient*> held;
        for (int i = 0; i < 4; ++i) held.push_back(&connect());  // the handshake only, never a login
        ZoneClient& next = connect();
        stillAnswered(next, "next");
        ASSERT_TRUE(pumpZone(*server, {held[0]}, [&] { return !held[0]->connected(); })) << "the oldest held socket";
        EXPECT_TRUE(logHas("needs its place"));
        EXPECT_TRUE(held[1]->connected());
        for (int i = 1; i < 4; ++i) stillAnswered(*held[size_t(i)], "p" + std::to_string(i));
        ZoneClient& fifth = connect();
        ASSERT_TRUE(pumpZone(*server, {&fifth}, [&] { return !fifth.connected(); }));
        EXPECT_TRUE(logHas(k.refusal));
        EXPECT_EQ(server->connectionCount(), 4u);
        held[1]->close();
        ASSERT_TRUE(pumpZone(*server, {}, [&] { return server->connectionCount() == 3; }));
        stillAnswered(connect(), "after");
    }
}

INSTANTIATE_TEST_SUITE_P(IoThreads, ZoneBoundsTest, ::testing::Values(0, 2),
                         [](const auto& p) { return p.param ? "Threaded" : "OnTheLoop"; });

// The kernel's descriptor table of the process, as /proc tells its size (0: not told).
size_t descriptorTableSize() {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("FDSize:", 0) == 0) return std::stoul(line.substr(7));
    return 0;
}

class ZoneDescriptorTableTest : public ZoneFixture {
protected:
    void SetUp() override {
        tuneOptions = [](zone::ZoneServerOptions& o) { o.maxConnections = 3000; };
        ZoneFixture::SetUp();
    }
};

// A burst of connections never waits for the table to grow (each step of a threaded process waits for the
// kernel's grace period): the server grows it at its start to what its connections may take.
TEST_F(ZoneDescriptorTableTest, TheServerGrowsTheDescriptorTableForItsConnectionsAtItsStart) {
    rlimit r{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &r), 0);
    if (r.rlim_max < 3064) GTEST_SKIP() << "the descriptor limit is below the connections";
    if (r.rlim_cur < 3064) {
        // Raised, as the program does, and the server started again under it.
        r.rlim_cur = r.rlim_max;
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &r), 0);
        server.reset();
        start();
    }
    EXPECT_GE(descriptorTableSize(), 3064u);
}

}  // namespace
}  // namespace vt::test
