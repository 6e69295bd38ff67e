// The link over loopback, 10,000 small messages per iteration each way: sealing and writing client frames, and
// reading, cutting and decoding server frames with the dispatch pass pumped directly.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <vector>

#include "core/events/GlobalTimer.h"
#include "core/net/AMFSerializer.h"
#include "core/net/TCPLink.h"
#include "platform/runtime/FrameSource.h"
#include "support/TestMessages.h"

using namespace vt;
using namespace vt::test;

namespace {

constexpr int kMessages = 10000;

// Puts a four-byte length before the body, high byte first. The length counts the body alone, not
// its own four bytes: a 300-byte body starts with 00 00 01 2C.
std::vector<uint8_t> serverFrame(const amf::Value& v) {
    auto body = AMFSerializer().serialize(v)->data;
    uint32_t n = uint32_t(body.size());
    std::vector<uint8_t> f = {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)};
    f.insert(f.end(), body.begin(), body.end());
    return f;
}

// A bare server end: accepts one connection, counts and drops what it reads, writes what it is given.
class RawServer {
public:
    // The address is zeroed, so the port asked for is 0 and the system picks a free one.
    // getsockname reads that port back, which is why it must follow the bind; Setup then connects
    // the link to it.
    RawServer() {
        listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 4) != 0)
            throw std::runtime_error("cannot listen");
        socklen_t len = sizeof a;
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
        port = ntohs(a.sin_port);
    }
    ~RawServer() {
        if (fd_ >= 0) ::close(fd_);
        ::close(listen_);
    }
    // One pass that never waits: take the connection if there is none yet, drain what has arrived,
    // then write what fits. It has to be called repeatedly, because both ends run on the same
    // thread and a blocking call here would stall the link too.
    void poll() {
        if (fd_ < 0) {
            fd_ = ::accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd_ < 0) return;
            int one = 1;
            ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        }
        uint8_t buf[1 << 16];
        ssize_t r;
        while ((r = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT)) > 0) received += size_t(r);
        // A full socket buffer ends the pass early. The offset stays in sent, so the next call
        // goes on from the first unwritten byte.
        while (sent < out.size()) {
            ssize_t w = ::send(fd_, out.data() + sent, out.size() - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
            if (w <= 0) break;
            sent += size_t(w);
        }
    }
    bool connected() const { return fd_ >= 0; }
    uint16_t port = 0;
    size_t received = 0;
    std::vector<uint8_t> out;
    size_t sent = 0;

private:
    int listen_ = -1, fd_ = -1;
};

// Connects a link to the raw server and gets past the handshake, so the benchmarks time message
// traffic only. The timer is given a pointer to frames, so the destructor drops the link and
// resets the timer while frames still exists.
struct Setup {
    runtime::ManualFrames frames{30};
    RawServer server;
    std::unique_ptr<TCPLink> link;
    int connects = 0;
    Setup() {
        registerTestMessages();
        GlobalTimer::instance().resetForTests();
        GlobalTimer::instance().initialize(&frames);
        link = std::make_unique<TCPLink>();
        link->addConnectedCallback(LinkEventFn::keyed(this, 1, [this] { ++connects; }));
        link->connect("127.0.0.1", server.port);
        // Each round pumps both ends until the link has reported its connection and the server has
        // accepted it. The bound of 100,000 rounds turns a failed connection into an exception
        // instead of an endless loop.
        for (int i = 0; i < 100000 && !(connects && server.connected()); ++i) {
            server.poll();
            link->poll(1);
        }
        if (!connects) throw std::runtime_error("no connection");
        // The handshake.
        while (server.received < 20) server.poll();
        // Counting starts again from zero, so the handshake is not taken for message bytes.
        server.received = 0;
    }
    ~Setup() {
        link.reset();
        GlobalTimer::instance().resetForTests();
    }
};

void BM_SealAndWrite(benchmark::State& state) {
    Setup s;
    auto msg = std::make_shared<ShopBuyRequest>();
    msg->goodsId = 1001;
    // What the server must receive per iteration: every body plus its length field and trailer.
    size_t expected = 0;
    // The encoded size may change with count, so the sum is taken over the same 10,000 values that
    // the timed loop sends, not from one message times 10,000.
    AMFSerializer ser;
    for (int i = 0; i < kMessages; ++i) {
        msg->count = i;
        expected += ser.serialize(amf::Value(std::static_pointer_cast<amf::Typed>(msg)))->data.size() + 20;
    }
    for (auto _ : state) {
        size_t before = s.server.received;
        for (int i = 0; i < kMessages; ++i) {
            msg->count = i;
            s.link->sendMsg(msg);
            // Pumping after every 256th message keeps the queues short without a poll per message.
            // With 10,000 messages this happens 39 times, up to message 9,984; the last 16 are
            // left to the loop below.
            if ((i & 255) == 255) {
                s.link->poll(0);
                s.server.poll();
            }
        }
        // The iteration ends only when the server has read every expected byte, so the time covers
        // delivery and not just queueing.
        while (s.server.received - before < expected) {
            s.link->poll(0);
            s.server.poll();
        }
        // The loop above cannot end with too few bytes, so a difference here means that more
        // arrived than was worked out.
        if (s.server.received - before != expected) state.SkipWithError("byte count differs");
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
    state.counters["bytes_per_frame"] = double(expected) / kMessages;
}
BENCHMARK(BM_SealAndWrite)->Unit(benchmark::kMillisecond);

void BM_ReadCutDecodeDispatch(benchmark::State& state) {
    Setup s;
    std::vector<uint8_t> burst;
    for (int i = 0; i < kMessages; ++i) {
        auto f = serverFrame(serverObject("1022005", 1022005, {{"goodsId", amf::Value(i)}, {"note", amf::Value("ok")}}));
        burst.insert(burst.end(), f.begin(), f.end());
    }
    struct Counter : ICallback {
        int64_t n = 0;
        void callback(const MessagePtr&) override { ++n; }
    } counter;
    // Declared after the counter and the setup, the binding is destroyed before both of them.
    Binding held = s.link->bindCallback(1022005, &counter);
    for (auto _ : state) {
        // The last pass ended with every message counted, so the old burst had been written in
        // full and the offset can go back to 0. The copy of the burst is part of the timed work.
        s.server.out = burst;
        s.server.sent = 0;
        int64_t want = counter.n + kMessages;
        while (counter.n < want) {
            s.server.poll();
            s.link->poll(0);
            s.link->dispatcher().dispatchPass();
        }
    }
    state.SetItemsProcessed(state.iterations() * kMessages);
    state.counters["bytes_per_frame"] = double(burst.size()) / kMessages;
}
BENCHMARK(BM_ReadCutDecodeDispatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
