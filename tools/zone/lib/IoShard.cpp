#include "IoShard.h"

#include <linux/sockios.h>
#include <pthread.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>

#include "WaitStats.h"
#include "platform/amf/Codec.h"
#include "platform/digest/Digest.h"

namespace vt::zone {

namespace {
// The key of the shard's own wake descriptor in its epoll set; connections count from 1.
constexpr uint64_t kWakeKey = 0;

int32_t getInt(const uint8_t* p) {
    return static_cast<int32_t>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]);
}
int32_t numberOf(const std::string& name) {
    int32_t n = -1;
    auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    return ec == std::errc() && p == name.data() + name.size() && !name.empty() ? n : -1;
}
void drainEventFd(int fd) {
    uint64_t n;
    while (::read(fd, &n, sizeof n) > 0) {
    }
}
void signal(int fd) {
    const uint64_t one = 1;
    (void)!::write(fd, &one, sizeof one);
}
// No lingering: the peer gets a reset, not the end of a stream whose unsent bytes still follow.
void reset(int fd) {
    linger now{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
    ::close(fd);
}
}  // namespace

IoInbox::IoInbox() {
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake_ < 0) throw std::runtime_error(std::string("zone server: no event descriptor: ") + std::strerror(errno));
}

IoInbox::~IoInbox() { ::close(wake_); }

void IoInbox::put(std::vector<IoEvent>& events) {
    if (events.empty()) return;
    bool wake;
    {
        std::lock_guard lock(m_);
        wake = events_.empty();
        if (wake) events_.swap(events);
        else
            for (auto& e : events) events_.push_back(std::move(e));
    }
    events.clear();
    news_.store(true, std::memory_order_release);
    // Once per batch the loop has not taken yet: a loop busy with the last one finds these without a wake.
    if (wake) signal(wake_);
}

std::vector<IoEvent> IoInbox::take() {
    std::vector<IoEvent> out;
    // Cleared whatever the news: a wake whose events an earlier take() found already would keep the loop's
    // poll from ever waiting.
    drainEventFd(wake_);
    if (!news_.exchange(false, std::memory_order_acq_rel)) return out;
    std::lock_guard lock(m_);
    out.swap(events_);
    return out;
}

struct IoShard::Link {
    int id = 0;
    int fd = -1;
    std::vector<uint8_t> in;
    bool handshaken = false;
    // Made once at the handshake: a key's set-up costs more than checking one frame.
    std::unique_ptr<digest::HmacMd5> mac;
    int32_t counter = 0;
    std::vector<uint8_t> out;
    size_t sent = 0;
    bool busy = false;  // a request of it is with the loop
    bool backedUp = false;  // the socket refused bytes since its output was last empty
    uint32_t armed = 0;  // the events the epoll set asks of it now
    int64_t arrivedUs = 0;  // its last bytes' read
};

IoShard::IoShard(const IoLimits& limits, IoInbox& inbox, bool threaded)
    : limits_(limits), inbox_(inbox), threaded_(threaded) {
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    if (epoll_ < 0) throw std::runtime_error(std::string("zone server: no event set: ") + std::strerror(errno));
    if (!threaded_) return;
    wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.u64 = kWakeKey;
    if (wake_ < 0 || ::epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &ev) != 0) {
        const std::string why = std::strerror(errno);
        if (wake_ >= 0) ::close(wake_);
        ::close(epoll_);
        throw std::runtime_error("zone server: no event descriptor: " + why);
    }
    thread_ = std::thread([this] { run(); });
}

IoShard::~IoShard() {
    {
        std::lock_guard lock(m_);
        stopping_ = true;
    }
    if (thread_.joinable()) {
        signal(wake_);
        thread_.join();
    }
    for (auto& [id, l] : links_) ::close(l->fd);
    for (auto* list : {&queue_, &posted_})
        for (const auto& c : *list)
            if (c.kind == Command::Kind::Adopt) ::close(c.fd);
    if (wake_ >= 0) ::close(wake_);
    ::close(epoll_);
}

void IoShard::kill() {
    {
        std::lock_guard lock(m_);
        stopping_ = true;
    }
    if (thread_.joinable()) {
        signal(wake_);
        thread_.join();
    }
    synced_.notify_all();
    for (auto& [id, l] : links_) reset(l->fd);
    links_.clear();
    for (auto* list : {&queue_, &posted_}) {
        for (const auto& c : *list)
            if (c.kind == Command::Kind::Adopt) reset(c.fd);
        list->clear();
    }
    events_.clear();
}

void IoShard::adopt(int connection, int fd) {
    Command c{Command::Kind::Adopt, connection, fd, false, {}};
    if (threaded_) {
        posted_.push_back(std::move(c));
        return;
    }
    apply(c);
    publish();
}

void IoShard::send(int connection, std::vector<uint8_t> bytes, bool endsRequest) {
    Command c{Command::Kind::Send, connection, -1, endsRequest, std::move(bytes)};
    if (threaded_) {
        posted_.push_back(std::move(c));
        return;
    }
    apply(c);
    publish();
}

void IoShard::close(int connection) {
    Command c{Command::Kind::Close, connection, -1, false, {}};
    if (threaded_) {
        posted_.push_back(std::move(c));
        return;
    }
    apply(c);
    publish();
}

void IoShard::flush() {
    if (!threaded_ || posted_.empty()) return;
    bool wake;
    {
        std::lock_guard lock(m_);
        if (stopping_) return;
        if (queue_.empty()) queue_.swap(posted_);
        else
            for (auto& c : posted_) queue_.push_back(std::move(c));
        // Only a thread asleep is woken: a busy one takes the queue at its next pass.
        wake = asleep_;
        asleep_ = false;
    }
    posted_.clear();
    if (wake) signal(wake_);
}

void IoShard::step() {
    pass(0);
    publish();
}

void IoShard::sync() {
    if (!threaded_) {
        step();
        return;
    }
    flush();
    std::unique_lock lock(m_);
    if (stopping_) return;
    const uint64_t want = ++syncWanted_;
    if (asleep_) {
        asleep_ = false;
        signal(wake_);
    }
    synced_.wait(lock, [&] { return syncDone_ >= want || stopping_; });
}

void IoShard::run() {
    pthread_setname_np(pthread_self(), "zone-io");  // apart in a profile
    std::vector<Command> commands;
    for (;;) {
        uint64_t syncing;
        bool idle;
        {
            std::lock_guard lock(m_);
            if (stopping_) return;
            commands.swap(queue_);
            syncing = syncWanted_;
            idle = commands.empty() && syncing == syncDone_;
            asleep_ = idle;
        }
        for (auto& c : commands) apply(c);
        commands.clear();
        pass(idle ? -1 : 0);
        publish();
        if (syncing != syncDone_) {
            {
                std::lock_guard lock(m_);
                syncDone_ = syncing;
            }
            synced_.notify_all();
        }
    }
}

void IoShard::publish() { inbox_.put(events_); }

void IoShard::log(const std::string& line) {
    IoEvent e;
    e.kind = IoEvent::Kind::Log;
    e.text = line;
    events_.push_back(std::move(e));
}

void IoShard::apply(Command& c) {
    if (c.kind == Command::Kind::Adopt) {
        auto l = std::make_unique<Link>();
        l->id = c.connection;
        l->fd = c.fd;
        // A send buffer of its own size: grown by the kernel, it would take megabytes from a client that does
        // not read before the server saw its replies back up.
        const int sendBuffer = int(std::min<size_t>(limits_.maxOutputBytes / 2, 256u << 10));
        ::setsockopt(c.fd, SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
        epoll_event ev{};
        ev.events = l->armed = EPOLLIN;
        ev.data.u64 = uint64_t(c.connection);
        if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, c.fd, &ev) != 0) {
            IoEvent e;
            e.kind = IoEvent::Kind::Closed;
            e.connection = c.connection;
            e.text = std::strerror(errno);
            events_.push_back(std::move(e));
            ::close(c.fd);
            return;
        }
        links_[c.connection] = std::move(l);
        return;
    }
    auto it = links_.find(c.connection);
    if (it == links_.end()) return;  // let go meanwhile
    Link& l = *it->second;
    if (c.kind == Command::Kind::Close) {
        ::close(l.fd);  // which also takes it out of the epoll set
        links_.erase(it);
        return;
    }
    if (l.sent == l.out.size()) {
        l.out.clear();
        l.sent = 0;
    }
    if (l.out.empty()) l.out.swap(c.bytes);
    else l.out.insert(l.out.end(), c.bytes.begin(), c.bytes.end());
    // What the client has not taken: the bytes held here and, once they back up, those the socket still holds.
    size_t unsent = l.out.size() - l.sent;
    if (l.backedUp) {
        int queued = 0;
        if (::ioctl(l.fd, SIOCOUTQ, &queued) == 0 && queued > 0) unsent += size_t(queued);
    }
    if (unsent > limits_.maxOutputBytes) {
        // A client that does not read would hold the server's memory: it is let go.
        log("#" + std::to_string(l.id) + " closed: " + std::to_string(unsent) +
            " bytes unsent, above the limit of " + std::to_string(limits_.maxOutputBytes));
        drop(l, "closed by the server");
        return;
    }
    if (!flushOut(l)) return;
    if (c.endsRequest) {
        l.busy = false;
        // The next request may already be here.
        if (!cut(l)) return;
    }
    rearm(l);
}

void IoShard::pass(int waitMs) {
    epoll_event ready[256];
    int n;
    do {
        n = ::epoll_wait(epoll_, ready, int(std::size(ready)), waitMs);
    } while (n < 0 && errno == EINTR);
    for (int k = 0; k < n; ++k) {
        const uint64_t key = ready[k].data.u64;
        if (key == kWakeKey) {
            drainEventFd(wake_);
            continue;
        }
        // By id: one let go earlier in the pass is passed over.
        auto it = links_.find(int(key));
        if (it == links_.end()) continue;
        Link& l = *it->second;
        const uint32_t ev = ready[k].events;
        if ((ev & EPOLLOUT) && !flushOut(l)) continue;
        if (ev & (EPOLLIN | EPOLLHUP | EPOLLERR)) readFrom(l);
    }
}

size_t IoShard::inputLimit() const { return size_t(limits_.maxFrameLength) + 16 + 4 + 65536; }

void IoShard::readFrom(Link& l) {
    uint8_t buf[65536];
    while (l.in.size() < inputLimit()) {
        const ssize_t r = ::recv(l.fd, buf, sizeof buf, MSG_DONTWAIT);
        if (r > 0) {
            l.arrivedUs = WaitStats::nowUs();
            l.in.insert(l.in.end(), buf, buf + r);
            // A short read has emptied the socket: asking again would only hear "would block".
            if (size_t(r) < sizeof buf) break;
            continue;
        }
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        const std::string why = r == 0 ? "by the client" : std::strerror(errno);
        // What came before the end is still a request.
        if (cut(l)) drop(l, why);
        return;
    }
    if (cut(l)) rearm(l);
}

bool IoShard::cut(Link& l) {
    const std::string tag = "#" + std::to_string(l.id) + " ";
    auto refuse = [&](const std::string& why) {
        log(tag + "refused: " + why);
        drop(l, "closed by the server");
        return false;
    };
    size_t pos = 0;
    if (!l.handshaken) {
        if (l.in.size() < 20) return true;
        if (getInt(l.in.data()) != 16) return refuse("the handshake does not start with 16");
        std::array<uint8_t, 16> key{};
        for (size_t i = 0; i < 16; ++i) key[i] = limits_.keyMapping[l.in[4 + i]];
        l.mac = std::make_unique<digest::HmacMd5>(key);
        l.handshaken = true;
        pos = 20;
    }
    while (l.in.size() - pos >= 4) {
        const int32_t len = getInt(l.in.data() + pos);
        // Told as soon as its length is here, even while the request before it is answered.
        if (len < 16 || len > limits_.maxFrameLength + 16)
            return refuse("frame length " + std::to_string(len) + " out of range");
        if (l.busy || l.in.size() - pos - 4 < size_t(len)) break;
        const uint8_t* body = l.in.data() + pos + 4;
        const size_t bodyLen = size_t(len) - 16;
        l.mac->update(std::span(body, bodyLen));
        const auto n = static_cast<uint32_t>(l.counter);
        const uint8_t ctr[4] = {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)};
        l.mac->update(ctr);
        const digest::Md5Digest want = l.mac->final();
        l.counter = static_cast<int32_t>(n + 1u);
        // A frame that is not the client's own is never answered, and the stream is not trusted after it.
        if (std::memcmp(want.data(), body + bodyLen, 16) != 0)
            return refuse("frame " + std::to_string(n) + " fails its check");
        pos += 4 + size_t(len);
        amf::Value v;
        try {
            v = amf::decode(std::span(body, bodyLen));
        } catch (const std::exception& e) {
            log(tag + "<- a body that does not read: " + e.what());
            continue;
        }
        std::string name;
        if (v.isTyped()) name = v.asTyped()->amfAlias();
        else if (v.isObject()) name = v.asObject()->className();
        const int32_t num = numberOf(name);
        if (num < 0) {
            log(tag + "<- an object that is no message (class '" + name + "')");
            continue;
        }
        IoEvent e;
        e.kind = IoEvent::Kind::Request;
        e.connection = l.id;
        e.msgNum = num;
        e.value = std::move(v);
        e.arrivedUs = l.arrivedUs;
        e.decodedUs = WaitStats::nowUs();
        events_.push_back(std::move(e));
        l.busy = true;
    }
    l.in.erase(l.in.begin(), l.in.begin() + static_cast<std::ptrdiff_t>(pos));
    return true;
}

bool IoShard::flushOut(Link& l) {
    while (l.sent < l.out.size()) {
        const ssize_t r = ::send(l.fd, l.out.data() + l.sent, l.out.size() - l.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            l.backedUp = true;
            break;
        }
        if (r <= 0) {
            drop(l, "closed by the server");
            return false;
        }
        l.sent += size_t(r);
    }
    if (l.sent == l.out.size()) {
        l.out.clear();
        l.sent = 0;
        l.backedUp = false;
    }
    rearm(l);
    return true;
}

void IoShard::rearm(Link& l) {
    // A connection with a full input is not read: the client's own socket buffer then holds what it sends.
    uint32_t want = l.in.size() < inputLimit() ? uint32_t(EPOLLIN) : 0u;
    if (l.sent < l.out.size()) want |= EPOLLOUT;
    if (want == l.armed) return;
    epoll_event ev{};
    ev.events = want;
    ev.data.u64 = uint64_t(l.id);
    ::epoll_ctl(epoll_, EPOLL_CTL_MOD, l.fd, &ev);
    l.armed = want;
}

void IoShard::drop(Link& l, const std::string& why) {
    IoEvent e;
    e.kind = IoEvent::Kind::Closed;
    e.connection = l.id;
    e.text = why;
    events_.push_back(std::move(e));
    ::close(l.fd);
    links_.erase(l.id);  // l is gone from here
}

}  // namespace vt::zone
