#include "ZoneServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "EnergyRegen.h"
#include "TaskCounters.h"
#include "core/base/ISingletonManager.h"
#include "model/wire/ModelTypes.h"
#include "platform/amf/Codec.h"
#include "platform/digest/Digest.h"
#include "platform/runtime/Clock.h"

namespace vt::zone {

namespace {
int32_t getInt(const uint8_t* p) {
    return static_cast<int32_t>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]);
}
int32_t numberOf(const std::string& name) {
    int32_t n = -1;
    auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    return ec == std::errc() && p == name.data() + name.size() && !name.empty() ? n : -1;
}
std::string readWhole(const std::filesystem::path& p, bool& ok) {
    std::ifstream in(p, std::ios::binary);
    ok = bool(in);
    return ok ? std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()) : std::string();
}
}  // namespace

struct ZoneServer::Connection {
    int id = 0;
    int fd = -1;
    std::vector<uint8_t> in;
    bool handshaken = false;
    std::array<uint8_t, 16> key{};
    int32_t counter = 0;
    // Made once at the handshake: a key's set-up costs more than checking one frame.
    std::unique_ptr<digest::HmacMd5> mac;
    std::vector<uint8_t> out;
    size_t sent = 0;
    ZoneSession session;
    int64_t openedMs = 0;
    // Requests whose commit is not yet durable; the next frame waits for them.
    int waiting = 0;
    // The events the loop's epoll set asks of this connection now.
    uint32_t armed = 0;
};

namespace {
// Keys of the epoll set besides connection ids (which count from 1).
constexpr uint64_t kListenKey = 0;
constexpr uint64_t kWakeKey = ~uint64_t(0);
}  // namespace

ZoneServer::ZoneServer(ZoneServerOptions options)
    : options_(std::move(options)),
      store_(options_.dataFolder, options_.writerThread),
      handlers_(HandlerTable::all()) {
    ModelTypes::registerAll();
    loadDesignTables();
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(options_.port);
    if (::inet_pton(AF_INET, options_.host.c_str(), &a.sin_addr) != 1) {
        ::close(listen_);
        throw std::runtime_error("zone server: " + options_.host + " is not an IPv4 address");
    }
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, int(std::min<size_t>(options_.maxConnections, 65535))) != 0) {
        std::string why = std::strerror(errno);
        ::close(listen_);
        throw std::runtime_error("zone server: cannot listen on " + options_.host + ":" +
                                 std::to_string(options_.port) + ": " + why);
    }
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    // One set the kernel keeps: a pass costs what is ready, not a scan of every connection.
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.u64 = kListenKey;
    bool added = epoll_ >= 0 && ::epoll_ctl(epoll_, EPOLL_CTL_ADD, listen_, &ev) == 0;
    ev.data.u64 = kWakeKey;
    added = added && ::epoll_ctl(epoll_, EPOLL_CTL_ADD, store_.wakeFd(), &ev) == 0;
    if (!added) {
        std::string why = std::strerror(errno);
        if (epoll_ >= 0) ::close(epoll_);
        ::close(listen_);
        throw std::runtime_error("zone server: no event set: " + why);
    }
    log("listening on " + options_.host + ":" + std::to_string(port_) + ", store " + store_.folder() + " (" +
        std::to_string(store_.size()) + " accounts)");
}

ZoneServer::~ZoneServer() {
    for (auto& [id, c] : connections_) ::close(c->fd);
    if (listen_ >= 0) ::close(listen_);
    if (epoll_ >= 0) ::close(epoll_);
}

void ZoneServer::log(const std::string& line) {
    if (options_.log) {
        options_.log(line);
        return;
    }
    std::fprintf(stdout, "vantor-zone: %s\n", line.c_str());
    std::fflush(stdout);
}

int64_t ZoneServer::nowMs() const { return runtime::Clock::deviceMs(); }

void ZoneServer::loadDesignTables() {
    if (options_.assetsFolder.empty()) return;
    namespace fs = std::filesystem;
    fs::path base = fs::path(options_.assetsFolder) / "data_bin";
    bool ok = false;
    std::string list = readWhole(base / "list.txt", ok);
    if (!ok) {
        log("no design tables: " + (base / "list.txt").string() + " is missing");
        return;
    }
    size_t pos = 0;
    while (pos < list.size()) {
        size_t end = list.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = list.size();
        std::string name = list.substr(pos, end - pos);
        pos = end + 1;
        if (name.empty() || name[0] == '#') continue;
        // The list names files of its own folder only.
        if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) continue;
        std::string bytes = readWhole(base / name, ok);
        if (!ok) {
            log("design table " + name + " is missing");
            continue;
        }
        try {
            amf::Value v = amf::decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
            auto* target = v.isTyped() ? dynamic_cast<ISingletonManager*>(v.asTyped().get()) : nullptr;
            if (!target || !target->setInstance(v.asTyped())) log("design table " + name + ": not read by the server");
        } catch (const std::exception& e) {
            log("design table " + name + " does not read: " + e.what());
        }
    }
}

void ZoneServer::run() {
    while (!stopping_) poll(100);
}

void ZoneServer::settle() {
    for (;;) {
        store_.commitLoose();
        store_.waitDurable();
        deliverDurable();
        if (held_.empty()) return;
    }
}

void ZoneServer::poll(int waitMs) {
    if (epoll_ < 0) return;  // killed
    // What became durable since the last step is answered first, so a wait below never holds a ready reply.
    deliverDurable();
    events_.resize(std::max<size_t>(64, std::min<size_t>(connections_.size() + 2, 4096)));
    int rc;
    do {
        rc = ::epoll_wait(epoll_, events_.data(), int(events_.size()), waitMs);
    } while (rc < 0 && errno == EINTR);
    // Each event names its connection by id: one closed earlier in the pass (a kick) is passed over, and a
    // descriptor number reused meanwhile never reaches the wrong connection.
    for (int k = 0; k < rc; ++k) {
        const uint64_t key = events_[size_t(k)].data.u64;
        const uint32_t ev = events_[size_t(k)].events;
        if (key == kListenKey) {
            accept();
            continue;
        }
        // Replies whose commit landed meanwhile leave now, not after every other connection has been read.
        if (key == kWakeKey || store_.hasNews()) deliverDurable();
        if (key == kWakeKey) continue;
        auto it = connections_.find(int(key));
        if (it == connections_.end()) continue;
        const int id = it->first;
        if (ev & (EPOLLIN | EPOLLHUP | EPOLLERR)) readFrom(*it->second);
        it = connections_.find(id);
        if (it != connections_.end()) flushOut(*it->second);
    }
    closeIdle();
    for (int id : closing_) close(id, "closed by the server");
    closing_.clear();
    for (auto tick : handlers_.ticks()) tick(*this);
    store_.commitLoose();
}

void ZoneServer::rearm(Connection& c) {
    // A connection with a full input is not read: the client's own socket buffer then holds what it sends.
    uint32_t want = c.in.size() < inputLimit() ? uint32_t(EPOLLIN) : 0u;
    if (c.sent < c.out.size()) want |= EPOLLOUT;
    if (want == c.armed) return;
    epoll_event ev{};
    ev.events = want;
    ev.data.u64 = uint64_t(c.id);
    ::epoll_ctl(epoll_, EPOLL_CTL_MOD, c.fd, &ev);
    c.armed = want;
}

void ZoneServer::deliverDurable() {
    for (const auto& [ticket, ok] : store_.durable()) {
        auto h = held_.find(ticket);
        if (h == held_.end()) continue;
        Held held = std::move(h->second);
        held_.erase(h);
        // Other members hear of a change once it is on disk, whether or not its sender is still there.
        if (ok) sendPushes(held.pushes);
        auto it = connections_.find(held.connection);
        if (it == connections_.end()) continue;  // gone meanwhile: what it asked for is kept, unanswered
        Connection& c = *it->second;
        --c.waiting;
        if (!ok) {
            // Nothing is answered for a change that is not on disk; the store has undone it.
            if (c.session.account && !store_.holds(c.session.account)) c.session.account = nullptr;
            ZoneRequest req(*this, c.session, held.msgNum, amf::Value{});
            req.refuse(-99, "the store cannot be written");
            held.replies = std::move(req.replies());
        }
        for (const auto& m : held.replies) send(c, m);
        if (c.waiting == 0 && connections_.count(held.connection)) {
            cutFrames(c);
            rearm(c);
        }
    }
}

void ZoneServer::closeIdle() {
    const int64_t now = nowMs();
    for (auto& [id, c] : connections_) {
        if (c->session.loggedIn() || now - c->openedMs < options_.loginTimeoutMs) continue;
        log("#" + std::to_string(id) + " closed: no login within " + std::to_string(options_.loginTimeoutMs) + " ms");
        closing_.push_back(id);
    }
}

void ZoneServer::accept() {
    for (;;) {
        int fd = ::accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        if (connections_.size() >= options_.maxConnections) {
            ::close(fd);
            log("#" + std::to_string(nextId_++) + " refused: the server holds its maximum of " +
                std::to_string(options_.maxConnections) + " connections");
            continue;
        }
        auto c = std::make_unique<Connection>();
        c->id = nextId_++;
        c->fd = fd;
        c->session.connection = c->id;
        c->openedMs = nowMs();
        epoll_event ev{};
        ev.events = c->armed = EPOLLIN;
        ev.data.u64 = uint64_t(c->id);
        if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &ev) != 0) {
            ::close(fd);
            log("#" + std::to_string(c->id) + " refused: " + std::strerror(errno));
            continue;
        }
        log("#" + std::to_string(c->id) + " connected");
        connections_[c->id] = std::move(c);
    }
}

void ZoneServer::close(int id, const std::string& why) {
    auto it = connections_.find(id);
    if (it == connections_.end()) return;
    ::close(it->second->fd);  // which also takes it out of the epoll set
    log("#" + std::to_string(id) + " closed: " + why);
    // Taken out first: a feature letting the session go may push to the other connections.
    std::unique_ptr<Connection> gone = std::move(it->second);
    connections_.erase(it);
    for (auto closed : handlers_.closers()) closed(*this, gone->session);
}

void ZoneServer::dropConnection(int connection) { close(connection, "dropped"); }

void ZoneServer::kill() {
    for (auto& [id, c] : connections_) {
        // No lingering: the peer gets a reset, not the end of a stream whose unsent replies still follow.
        linger now{1, 0};
        ::setsockopt(c->fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
        ::close(c->fd);
    }
    connections_.clear();
    closing_.clear();
    held_.clear();
    store_.abandon();
    if (listen_ >= 0) ::close(listen_);
    if (epoll_ >= 0) ::close(epoll_);
    listen_ = epoll_ = -1;
    log("killed");
}

int ZoneServer::connectionOf(const ZoneAccountPtr& account) const {
    for (const auto& [id, c] : connections_)
        if (c->session.account == account) return id;
    return 0;
}

size_t ZoneServer::inputLimit() const { return size_t(options_.maxFrameLength) + 16 + 4 + 65536; }

void ZoneServer::readFrom(Connection& c) {
    uint8_t buf[65536];
    while (c.in.size() < inputLimit()) {
        ssize_t r = ::recv(c.fd, buf, sizeof buf, MSG_DONTWAIT);
        if (r > 0) {
            c.in.insert(c.in.end(), buf, buf + r);
            // A short read has emptied the socket: asking again would only hear "would block".
            if (size_t(r) < sizeof buf) break;
            continue;
        }
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        int id = c.id;
        cutFrames(c);
        close(id, r == 0 ? "by the client" : std::strerror(errno));
        return;
    }
    cutFrames(c);
    rearm(c);
}

void ZoneServer::cutFrames(Connection& c) {
    size_t pos = 0;
    if (!c.handshaken) {
        if (c.in.size() < 20) return;
        if (getInt(c.in.data()) != 16) {
            closing_.push_back(c.id);
            log("#" + std::to_string(c.id) + " refused: the handshake does not start with 16");
            c.in.clear();
            return;
        }
        for (size_t i = 0; i < 16; ++i) c.key[i] = options_.keyMapping[c.in[4 + i]];
        c.mac = std::make_unique<digest::HmacMd5>(c.key);
        c.handshaken = true;
        pos = 20;
    }
    while (c.waiting == 0 && c.in.size() - pos >= 4) {
        int32_t len = getInt(c.in.data() + pos);
        if (len < 16 || len > options_.maxFrameLength + 16) {
            log("#" + std::to_string(c.id) + " refused: frame length " + std::to_string(len) + " out of range");
            closing_.push_back(c.id);
            c.in.clear();
            return;
        }
        if (c.in.size() - pos - 4 < size_t(len)) break;
        const uint8_t* body = c.in.data() + pos + 4;
        size_t bodyLen = size_t(len) - 16;
        c.mac->update(std::span(body, bodyLen));
        const uint32_t n = static_cast<uint32_t>(c.counter);
        const uint8_t ctr[4] = {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)};
        c.mac->update(ctr);
        digest::Md5Digest want = c.mac->final();
        c.counter = static_cast<int32_t>(static_cast<uint32_t>(c.counter) + 1u);
        if (std::memcmp(want.data(), body + bodyLen, 16) != 0) {
            // A frame that is not the client's own is never answered, and the stream is not trusted after it.
            log("#" + std::to_string(c.id) + " refused: frame " + std::to_string(c.counter - 1) + " fails its check");
            closing_.push_back(c.id);
            c.in.clear();
            return;
        }
        std::vector<uint8_t> copy(body, body + bodyLen);
        pos += 4 + size_t(len);
        handle(c, copy.data(), copy.size());
        if (c.waiting > 0) break;  // the next request is read once this one's answer has left
    }
    c.in.erase(c.in.begin(), c.in.begin() + static_cast<std::ptrdiff_t>(pos));
}

void ZoneServer::handle(Connection& c, const uint8_t* body, size_t len) {
    std::string tag = "#" + std::to_string(c.id) + " ";
    amf::Value v;
    try {
        v = amf::decode(std::span(body, len));
    } catch (const std::exception& e) {
        log(tag + "<- a body that does not read: " + e.what());
        return;
    }
    std::string name;
    if (v.isTyped()) name = v.asTyped()->amfAlias();
    else if (v.isObject()) name = v.asObject()->className();
    int32_t num = numberOf(name);
    if (num < 0) {
        log(tag + "<- an object that is no message (class '" + name + "')");
        return;
    }
    store_.begin();
    if (c.session.account) store_.find(c.session.account->loginId);  // the player joins the transaction
    ZoneRequest req(*this, c.session, num, std::move(v));
    const HandlerEntry* h = handlers_.find(num);
    std::string who = c.session.account ? " " + c.session.account->loginId : std::string();
    log(tag + "<- " + std::to_string(num) + who);
    ++handled_;
    if (!h) {
        req.refuse(-99, "no handler");
    } else if (h->needsLogin && !c.session.loggedIn()) {
        req.refuse(-99, "before the zone login");
    } else {
        try {
            // Whatever the handler reads or charges of the player's energy is as of now.
            settleEnergy(req);
            h->handler(req);
        } catch (const std::exception& e) {
            req.replies().clear();
            req.refuse(-99, std::string("handler failed: ") + e.what());
        }
    }
    if (!req.refused() && req.spent()) req.reply(consumptionPush(req));
    if (req.refused()) {
        store_.rollback();
        if (c.session.account && !store_.holds(c.session.account)) c.session.account = nullptr;
    } else if (uint64_t ticket = store_.end()) {
        ++c.waiting;
        held_[ticket] = Held{c.id, num, std::move(req.replies()), std::move(req.pushes())};
        return;
    }
    for (const auto& m : req.replies()) send(c, m);
    if (!req.refused()) sendPushes(req.pushes());
}

void ZoneServer::sendPushes(const std::vector<std::pair<int, NetMessagePtr>>& pushes) {
    for (const auto& [connection, msg] : pushes) push(connection, msg);
}

void ZoneServer::send(Connection& c, const NetMessagePtr& msg) {
    if (c.sent == c.out.size()) {
        c.out.clear();
        c.sent = 0;
    }
    // The body straight into the output, behind room for its length: no frame or body of its own to copy.
    const size_t at = c.out.size();
    c.out.resize(at + 4);
    try {
        amf::Writer w(c.out);
        w.write(amf::Value(std::static_pointer_cast<amf::Typed>(msg)));
    } catch (...) {
        // A reply that cannot be encoded must leave no half frame in the stream the client reads.
        c.out.resize(at);
        throw;
    }
    const size_t bodySize = c.out.size() - at - 4;
    const auto n = static_cast<uint32_t>(bodySize);
    const uint8_t len[4] = {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)};
    std::memcpy(c.out.data() + at, len, 4);
    if (c.out.size() - c.sent > options_.maxOutputBytes) {
        // A client that does not read would hold the server's memory: it is let go.
        log("#" + std::to_string(c.id) + " closed: " + std::to_string(c.out.size() - c.sent) +
            " bytes unsent, above the limit of " + std::to_string(options_.maxOutputBytes));
        c.out.clear();
        c.sent = 0;
        closing_.push_back(c.id);
        return;
    }
    log("#" + std::to_string(c.id) + " -> " + std::to_string(msg->msgNum) + " (" + std::to_string(bodySize) +
        " bytes)");
    flushOut(c);
}

bool ZoneServer::push(int connection, const NetMessagePtr& msg) {
    auto it = connections_.find(connection);
    if (it == connections_.end()) return false;
    send(*it->second, msg);
    return true;
}

void ZoneServer::flushOut(Connection& c) {
    while (c.sent < c.out.size()) {
        ssize_t r = ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        if (r <= 0) {
            closing_.push_back(c.id);
            return;
        }
        c.sent += size_t(r);
    }
    if (c.sent == c.out.size()) {
        c.out.clear();
        c.sent = 0;
    }
    rearm(c);
}

}  // namespace vt::zone
