/*
 * Tests the polled TCP socket against a real listener on the loopback address, all in one thread.
 * The fixture's connectTo attaches a Recorder, connects and accepts, then pumps poll until the
 * Connect event arrives; from there a test acts as the remote end through Listener and reads the
 * recorded events. Since events come out of poll, each expectation is either pumped for with a
 * bounded number of rounds or preceded by a few idle polls that would have shown an unwanted
 * event. Time-outs run on a manual clock, while the waits inside the helpers use real time.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/net/TcpSocket.h"
#include "platform/runtime/Clock.h"

using namespace vt;
using net::EventType;

namespace {

// A bare listening socket on 127.0.0.1 whose accepted end the test drives by hand, with bounded waits.
class Listener {
public:
    explicit Listener(int backlog = 8) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port is left at zero, which lets the kernel choose a free one; getsockname reads it
        // back after bind. Test runs in parallel therefore do not compete for a fixed port.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        EXPECT_EQ(::listen(fd_, backlog), 0);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
    }
    ~Listener() {
        if (peer_ >= 0) ::close(peer_);
        ::close(fd_);
    }
    int port() const { return port_; }
    int listenFd() const { return fd_; }
    bool accept() {
        // Waits up to two seconds for a connection, so a client that never connects makes this
        // return false instead of blocking in accept.
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 2000) != 1) return false;
        peer_ = ::accept(fd_, nullptr, nullptr);
        return peer_ >= 0;
    }
    // MSG_NOSIGNAL turns a write to a closed connection into an error result; without it, SIGPIPE
    // would end the whole test process.
    void send(const std::vector<uint8_t>& b) { ASSERT_EQ(::send(peer_, b.data(), b.size(), MSG_NOSIGNAL), ssize_t(b.size())); }
    // Reads exactly n bytes, waiting at most two seconds in all.
    std::vector<uint8_t> recv(size_t n) {
        std::vector<uint8_t> out;
        // Each pass has its own two-second wait. A time-out, the end of the stream or an error
        // ends the loop early, so the caller may get fewer than n bytes and has to compare the
        // result.
        while (out.size() < n) {
            pollfd p{peer_, POLLIN, 0};
            if (::poll(&p, 1, 2000) != 1) break;
            uint8_t buf[65536];
            // The cap leaves anything beyond n in the kernel for the next read.
            ssize_t r = ::recv(peer_, buf, std::min(sizeof buf, n - out.size()), 0);
            if (r <= 0) break;
            out.insert(out.end(), buf, buf + r);
        }
        return out;
    }
    // Appends what has arrived, waiting at most 5 ms for the first byte.
    void recvSome(std::vector<uint8_t>& out) {
        // On a time-out the vector stays as it was, so a caller can simply alternate this with
        // polls of the client.
        pollfd p{peer_, POLLIN, 0};
        if (::poll(&p, 1, 5) != 1) return;
        uint8_t buf[1 << 16];
        ssize_t r = ::recv(peer_, buf, sizeof buf, MSG_DONTWAIT);
        if (r > 0) out.insert(out.end(), buf, buf + r);
    }
    // Bytes the client has sent so far, without waiting.
    size_t pendingAtPeer() {
        uint8_t buf[256];
        // MSG_PEEK leaves the bytes in place for a later recv. The result never exceeds the
        // 256-byte buffer, and a closed stream or an error also reads as 0.
        ssize_t r = ::recv(peer_, buf, sizeof buf, MSG_DONTWAIT | MSG_PEEK);
        return r > 0 ? size_t(r) : 0;
    }
    void closePeer() {
        ::close(peer_);
        // Keeps the destructor from closing the same number again, which by then could belong to
        // another descriptor.
        peer_ = -1;
    }

private:
    int fd_ = -1, peer_ = -1, port_ = 0;
};

// A port on which nothing listens.
int deadPort() {
    // The port is read before the listener is destroyed on return; after that, connecting to it is
    // refused.
    Listener l;
    return l.port();
}

// Keeps the events in the order they were raised, across all five types. The listeners write
// through this, so a recorder must stay where it is while the socket can still raise events.
struct Recorder {
    std::vector<net::SocketEvent> events;
    void attach(net::TcpSocket& s) {
        for (auto t : {EventType::Connect, EventType::Close, EventType::IOError, EventType::SecurityError,
                       EventType::SocketData})
            s.addEventListener(t, net::SocketListener::keyed(this, uint64_t(t), [this](const net::SocketEvent& e) {
                events.push_back(e);
            }));
    }
    int count(EventType t) const {
        int n = 0;
        for (const auto& e : events) n += e.type == t;
        return n;
    }
};

bool pumpUntil(net::TcpSocket& s, const std::function<bool()>& done, int rounds = 400) {
    // The condition is tested before each poll, so no extra poll runs once it holds. The bound
    // counts rounds and not clock time, because the manual clock stands still unless a test
    // advances it.
    for (int i = 0; i < rounds && !done(); ++i) s.poll(5);
    return done();
}

class TcpSocketTest : public ::testing::Test {
protected:
    // The socket is a member and so exists before the manual clock is installed; the time-out test
    // relies on it looking the clock up after construction.
    void SetUp() override { clock = runtime::Clock::installManual(); }
    void TearDown() override { runtime::Clock::install(nullptr); }
    void connectTo(Listener& l) {
        rec.attach(sock);
        sock.connect("127.0.0.1", l.port());
        // Works before the client has polled: the kernel completes the handshake through the
        // backlog, and only the client's own notice of it waits for poll.
        ASSERT_TRUE(l.accept());
        ASSERT_TRUE(pumpUntil(sock, [&] { return rec.count(EventType::Connect) == 1; }));
        ASSERT_TRUE(sock.connected());
    }
    std::shared_ptr<runtime::ManualClock> clock;
    net::TcpSocket sock;
    Recorder rec;
};

}  // namespace

TEST_F(TcpSocketTest, ConnectIsReportedByPollNotByConnect) {
    Listener l;
    rec.attach(sock);
    sock.connect("127.0.0.1", l.port());
    // connect only starts the attempt; not even a fast loopback connection may raise an event from
    // inside it.
    EXPECT_TRUE(rec.events.empty());
    EXPECT_TRUE(sock.connecting());
    ASSERT_TRUE(l.accept());
    ASSERT_TRUE(pumpUntil(sock, [&] { return sock.connected(); }));
    EXPECT_EQ(rec.count(EventType::Connect), 1);
    EXPECT_EQ(rec.events.size(), 1u);
}

TEST_F(TcpSocketTest, WritesWaitForFlushAndLeaveInOrder) {
    Listener l;
    connectTo(l);
    // Sent high byte first, as the bytes 1, 2, 3, 4 received below show.
    sock.writeInt(0x01020304);
    std::vector<uint8_t> body = {9, 8, 7, 6, 5};
    sock.writeBytes(body, 1, 2);  // 8 7
    sock.writeBytes(body, 3);     // 6 5
    sock.poll(20);                // polling alone does not send unflushed bytes
    EXPECT_EQ(l.pendingAtPeer(), 0u);
    // 4 bytes from the integer plus 2 from each slice.
    EXPECT_EQ(sock.pendingOutput(), 8u);
    sock.flush();
    EXPECT_EQ(l.recv(8), (std::vector<uint8_t>{1, 2, 3, 4, 8, 7, 6, 5}));
    EXPECT_EQ(sock.pendingOutput(), 0u);
}

TEST_F(TcpSocketTest, OutputLargerThanTheNetworkTakesIsSentByLaterPolls) {
    Listener l;
    connectTo(l);
    std::vector<uint8_t> big(8u << 20);
    // The product alone repeats every 256 bytes; the shifted part adds 1 every 8192 bytes, so a
    // block that is lost, repeated or out of place changes the comparison.
    for (size_t i = 0; i < big.size(); ++i) big[i] = uint8_t(i * 7 + (i >> 13));
    sock.writeBytes(big);
    sock.flush();
    // Precondition of the test: only if some output is left over do the later polls have anything
    // to send.
    EXPECT_GT(sock.pendingOutput(), 0u) << "the kernel took 8 MiB at once; the test proves nothing";
    std::vector<uint8_t> got;
    // Both ends share one thread, so sending and receiving take turns in small steps. If either
    // blocked until it was done, the other could never make room.
    for (int i = 0; i < 20000 && got.size() < big.size(); ++i) {
        sock.poll(0);
        l.recvSome(got);
    }
    EXPECT_EQ(got.size(), big.size());
    EXPECT_TRUE(got == big);
}

TEST_F(TcpSocketTest, ArrivedBytesRaiseDataAndAreReadable) {
    Listener l;
    connectTo(l);
    l.send({0, 0, 0, 7, 'a', 'b', 'c'});
    // TCP may deliver the seven bytes in several pieces, so the test waits for the total, and the
    // number of data events is only bounded from below.
    ASSERT_TRUE(pumpUntil(sock, [&] { return sock.bytesAvailable() == 7; }));
    EXPECT_GE(rec.count(EventType::SocketData), 1);
    EXPECT_EQ(sock.readInt(), 7);
    uint8_t two[2];
    sock.readBytes(two, 2);
    EXPECT_EQ(two[1], 'b');
    // One byte is left and two are asked for. The read throws without consuming anything: the
    // remaining 'c' is still there for the next call.
    EXPECT_THROW(sock.readBytes(two, 2), net::SocketError);
    std::vector<uint8_t> rest;
    EXPECT_EQ(sock.readBytes(rest), 1u);
    EXPECT_EQ(rest, (std::vector<uint8_t>{'c'}));
    EXPECT_EQ(sock.bytesAvailable(), 0u);
}

TEST_F(TcpSocketTest, PeerCloseRaisesCloseAfterTheLastData) {
    Listener l;
    connectTo(l);
    size_t seenAtData = 0;
    sock.addEventListener(EventType::SocketData, [&](const net::SocketEvent&) { seenAtData = sock.bytesAvailable(); });
    // Sent and closed back to back, so one poll may find both the data and the end of the stream.
    // The data has to be reported first and be readable by then.
    l.send({1, 2, 3});
    l.closePeer();
    ASSERT_TRUE(pumpUntil(sock, [&] { return rec.count(EventType::Close) == 1; }));
    EXPECT_EQ(seenAtData, 3u);
    EXPECT_EQ(rec.events.back().type, EventType::Close);
    EXPECT_FALSE(sock.connected());
    EXPECT_EQ(rec.count(EventType::IOError), 0);
    // The loss of the connection also shows in later writes, which throw instead of queueing bytes
    // that can never leave.
    EXPECT_THROW(sock.writeInt(1), net::SocketError);
}

TEST_F(TcpSocketTest, CloseByTheClientRaisesNothing) {
    Listener l;
    connectTo(l);
    // Drops the recorded Connect so that the final check sees only what close causes.
    rec.events.clear();
    sock.close();
    EXPECT_FALSE(sock.connected());
    for (int i = 0; i < 5; ++i) sock.poll(2);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_TRUE(l.recv(1).empty()) << "the peer sees the end of the stream";
}

TEST_F(TcpSocketTest, RefusedAndBadAddressesFailThroughEvents) {
    struct Row {
        std::string host;
        int port;
        EventType want;
    } rows[] = {
        {"127.0.0.1", deadPort(), EventType::IOError},
        {"no such host.invalid", 80, EventType::IOError},
        {"127.0.0.1", 0, EventType::SecurityError},
        {"127.0.0.1", 70000, EventType::SecurityError},
    };
    // A new socket for each row, so no state of an earlier failure can affect the next one. Ports
    // 0 and 70000 lie outside 1 to 65535 and are a SecurityError; a refused connection and an
    // unknown host are an IOError.
    for (const auto& r : rows) {
        net::TcpSocket s;
        Recorder rr;
        rr.attach(s);
        s.connect(r.host, r.port);
        // Even a port that can be rejected at once is reported from poll, so callers need just one
        // path for failures.
        EXPECT_TRUE(rr.events.empty());
        EXPECT_TRUE(pumpUntil(s, [&] { return !rr.events.empty(); })) << r.host << ":" << r.port;
        ASSERT_EQ(rr.events.size(), 1u);
        EXPECT_EQ(rr.events[0].type, r.want) << r.host << ":" << r.port;
        EXPECT_FALSE(s.connected());
        EXPECT_FALSE(s.connecting());
    }
}

// A listener whose accept queue is full leaves new connections unanswered, so only the time-out ends them.
TEST_F(TcpSocketTest, ConnectionThatNeverCompletesTimesOutOnTheClock) {
    Listener l(0);
    std::vector<int> fillers;
    // These connections take up the accept queue, which nobody empties. They are non-blocking
    // because connect would otherwise hang here as soon as the queue is full.
    for (int i = 0; i < 4; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(uint16_t(l.port()));
        ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        fillers.push_back(fd);
    }
    sock.setTimeout(4000);
    rec.attach(sock);
    sock.connect("127.0.0.1", l.port());
    // Gives the kernel real time to complete the connection if it is going to; the manual clock
    // does not move meanwhile, so no time-out can fire.
    for (int i = 0; i < 20; ++i) sock.poll(5);
    if (sock.connected()) {
        // The skip returns from the test, so the descriptors have to be closed before it.
        for (int fd : fillers) ::close(fd);
        GTEST_SKIP() << "this kernel completed the connection despite the full accept queue";
    }
    // One millisecond short of the 4000 set above: still connecting. The next single millisecond
    // reaches the limit and must raise exactly one error.
    clock->advance(3999);
    sock.poll(0);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_TRUE(sock.connecting());
    clock->advance(1);
    sock.poll(0);
    ASSERT_EQ(rec.events.size(), 1u);
    EXPECT_EQ(rec.events[0].type, EventType::IOError);
    EXPECT_NE(rec.events[0].text.find("timed out"), std::string::npos);
    EXPECT_FALSE(sock.connecting());
    for (int fd : fillers) ::close(fd);
}

TEST_F(TcpSocketTest, ListenersAreHeldOnceAndRemovedByIdentity) {
    Listener l;
    int calls = 0;
    struct Obj {
        int* calls;
        void onConnect(const net::SocketEvent&) { ++*calls; }
    } obj{&calls};
    sock.addEventListener(EventType::Connect, net::SocketListener(&obj, &Obj::onConnect));
    // Same object and same method make an equal listener, so this second add has no effect and one
    // connection gives one call.
    sock.addEventListener(EventType::Connect, net::SocketListener(&obj, &Obj::onConnect));
    sock.connect("127.0.0.1", l.port());
    ASSERT_TRUE(l.accept());
    ASSERT_TRUE(pumpUntil(sock, [&] { return sock.connected(); }));
    EXPECT_EQ(calls, 1);

    Listener l2;
    // Built anew instead of kept from the add: removal goes by object and method, so callers need
    // not store the listener.
    sock.removeEventListener(EventType::Connect, net::SocketListener(&obj, &Obj::onConnect));
    // Connecting again starts a second connection on the same socket; the count stays at 1 because
    // the listener is gone, although the connection succeeds.
    sock.connect("127.0.0.1", l2.port());
    ASSERT_TRUE(l2.accept());
    ASSERT_TRUE(pumpUntil(sock, [&] { return sock.connected(); }));
    EXPECT_EQ(calls, 1);
}

TEST_F(TcpSocketTest, WritingWithoutAConnectionIsRefused) {
    std::vector<uint8_t> b = {1, 2};
    EXPECT_THROW(sock.writeInt(1), net::SocketError);
    EXPECT_THROW(sock.writeBytes(b), net::SocketError);
    EXPECT_THROW(sock.flush(), net::SocketError);
    Listener l;
    connectTo(l);
    // With a connection in place the range is checked too: offset 3 lies past the 2 bytes, and
    // offset 1 with length 2 would end at 3.
    EXPECT_THROW(sock.writeBytes(b, 3), net::SocketError);
    EXPECT_THROW(sock.writeBytes(b, 1, 2), net::SocketError);
}

TEST_F(TcpSocketTest, AListenerThatClosesDuringDataStopsThePoll) {
    Listener l;
    connectTo(l);
    // Added after the recorder's listener, and it closes the socket while poll is still
    // dispatching.
    sock.addEventListener(EventType::SocketData, [&](const net::SocketEvent&) { sock.close(); });
    l.send({1});
    // The end of the stream is already waiting behind the data. Once the listener has closed the
    // socket, poll must not go on to report it as a Close event.
    l.closePeer();
    ASSERT_TRUE(pumpUntil(sock, [&] { return rec.count(EventType::SocketData) == 1; }));
    for (int i = 0; i < 5; ++i) sock.poll(2);
    EXPECT_EQ(rec.count(EventType::Close), 0);
}
