/*
 * Plays the server end of the link on loopback for one client at a time, driven by poll() without
 * a thread of its own. Each poll() takes a waiting connection, reads what has come and then sends
 * from the queue out_. Incoming bytes run from readClient() to cutFrames(), which derives the key
 * from the handshake, checks each trailer, has decode() fill in value and number, and calls the
 * script set for that number. Protocol errors gather in faults. The counter, the buffers and the
 * handshake flag belong to one connection and are reset by dropClient().
 */
#include "support/ZonePeer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <stdexcept>

#include "platform/amf/Reader.h"
#include "platform/amf/Typed.h"
#include "platform/amf/Writer.h"
#include "platform/digest/Digest.h"

namespace vt::test {

namespace {
constexpr int32_t kMaxClientFrame = 16 * 1024 * 1024 + 16;

int32_t getInt(const uint8_t* p) {
    return static_cast<int32_t>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]);
}
void putInt(std::vector<uint8_t>& v, int32_t x) {
    uint32_t u = static_cast<uint32_t>(x);
    v.insert(v.end(), {uint8_t(u >> 24), uint8_t(u >> 16), uint8_t(u >> 8), uint8_t(u)});
}
}  // namespace

ZonePeer::ZonePeer(const LinkSettings::KeyMapping& mapping) : mapping_(mapping) { startListening(); }

ZonePeer::~ZonePeer() {
    dropClient();
    stopListening();
}

void ZonePeer::startListening() {
    if (listen_ >= 0) return;
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // Lets the same port be bound again soon after stopListening(), while old connections on it
    // may still linger in TIME_WAIT.
    int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port_);
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, 8) != 0)
        throw std::runtime_error(std::string("ZonePeer: cannot listen: ") + std::strerror(errno));
    // Keeps the port the system really gave: binding port 0 picks a free one, and a later
    // startListening() then asks for that same number, so a client can reconnect.
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
}

void ZonePeer::stopListening() {
    if (listen_ >= 0) ::close(listen_);
    listen_ = -1;
}

// received_, rawFromClient, frames and faults are left alone, so a test can still look at them
// once the connection has gone; accept() resets the first two for the next client.
void ZonePeer::dropClient() {
    if (client_ >= 0) ::close(client_);
    client_ = -1;
    in_.clear();
    out_.clear();
    handshaken_ = false;
    broken_ = false;
    counter_ = 0;
}

void ZonePeer::accept() {
    if (listen_ < 0) return;
    int fd = ::accept4(listen_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    // A new connection replaces the old one, as a server does when the same player logs in again.
    dropClient();
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    client_ = fd;
    received_ = 0;
    rawFromClient.clear();
    ++accepted_;
}

void ZonePeer::poll(int waitMs) {
    pollfd p[2];
    int n = 0;
    if (listen_ >= 0) p[n++] = {listen_, POLLIN, 0};
    if (client_ >= 0) p[n++] = {client_, short(POLLIN | (out_.empty() ? 0 : POLLOUT)), 0};
    if (n == 0) return;
    int rc;
    do {
        rc = ::poll(p, nfds_t(n), waitMs);
    } while (rc < 0 && errno == EINTR);
    accept();
    if (client_ >= 0) readClient();
    if (client_ >= 0) sendQueued();
}

void ZonePeer::readClient() {
    uint8_t buf[65536];
    for (;;) {
        ssize_t r = ::recv(client_, buf, sizeof buf, MSG_DONTWAIT);
        if (r > 0) {
            received_ += size_t(r);
            rawFromClient.insert(rawFromClient.end(), buf, buf + r);
            // After a broken stream, bytes are still counted and recorded but no longer parsed,
            // since the frame borders are lost.
            if (!broken_) in_.insert(in_.end(), buf, buf + r);
            continue;
        }
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // The client closed (or the connection broke): what was read is still checked.
        cutFrames();
        dropClient();
        return;
    }
    cutFrames();
}

void ZonePeer::cutFrames() {
    size_t pos = 0;
    if (!handshaken_) {
        // The handshake is 20 bytes, the integer 16 and 16 key bytes; nothing is consumed until
        // all of them have come.
        if (in_.size() < 20) return;
        handshakes[accepted_] = std::vector<uint8_t>(in_.begin(), in_.begin() + 20);
        if (getInt(in_.data()) != 16) {
            faults.push_back("handshake does not start with the integer 16");
            broken_ = true;
            in_.clear();
            return;
        }
        for (size_t i = 0; i < 16; ++i) key_[i] = mapping_[in_[4 + i]];
        handshaken_ = true;
        counter_ = 0;
        pos = 20;
    }
    while (!broken_ && in_.size() - pos >= 4) {
        int32_t len = getInt(in_.data() + pos);
        // A length below 16 cannot hold the trailer, and without a usable length the next frame
        // cannot be found, so the stream is given up.
        if (len < 16 || len > kMaxClientFrame) {
            faults.push_back("client frame length " + std::to_string(len) + " out of range");
            broken_ = true;
            break;
        }
        if (in_.size() - pos - 4 < size_t(len)) break;
        ClientFrame f;
        f.connection = accepted_;
        f.counter = counter_;
        const uint8_t* body = in_.data() + pos + 4;
        f.body.assign(body, body + (len - 16));
        std::vector<uint8_t> input = f.body;
        putInt(input, counter_);
        digest::Md5Digest want = digest::hmacMd5(key_, input);
        bool ok = std::memcmp(want.data(), body + (len - 16), 16) == 0;
        // Added as unsigned, so that 2147483647 wraps to -2147483648 without signed overflow.
        counter_ = static_cast<int32_t>(static_cast<uint32_t>(counter_) + 1u);
        pos += 4 + size_t(len);
        // A frame that fails its check is not kept and reaches no script, but the counter and pos
        // have already moved past it, so the next frame is checked against its own number.
        if (!ok) {
            faults.push_back("trailer mismatch on frame " + std::to_string(f.counter) + " of connection " +
                             std::to_string(accepted_));
            continue;
        }
        decode(f);
        frames.push_back(f);
        auto it = scripts_.find(f.msgNum);
        if (it != scripts_.end()) {
            // Runs a copy, so that a script may replace or remove its own entry in scripts_ while
            // it runs.
            Script s = it->second;
            s(*this, frames.back());
        }
    }
    if (broken_) in_.clear();
    else in_.erase(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(pos));
}

void ZonePeer::decode(ClientFrame& f) {
    try {
        amf::Reader r(f.body);
        f.value = r.read();
        if (!r.atEnd()) faults.push_back("frame " + std::to_string(f.counter) + " has bytes after its value");
    } catch (const std::exception& e) {
        faults.push_back(std::string("frame body does not decode: ") + e.what());
        return;
    }
    std::string name;
    if (f.value.isObject()) name = f.value.asObject()->className();
    else if (f.value.isTyped()) name = f.value.asTyped()->amfAlias();
    int32_t n = -1;
    auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    if (ec != std::errc() || p != name.data() + name.size()) {
        faults.push_back("frame " + std::to_string(f.counter) + " class name '" + name + "' is not a number");
        n = -1;
    }
    f.msgNum = n;
}

void ZonePeer::sendQueued() {
    while (client_ >= 0 && !out_.empty()) {
        Out& o = out_.front();
        // A close entry has no bytes and skips this block, so it takes effect only after
        // everything queued before it has been sent in full.
        if (o.sent < o.bytes.size()) {
            ssize_t r = ::send(client_, o.bytes.data() + o.sent, o.bytes.size() - o.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (r < 0 && errno == EINTR) continue;
            // The socket's buffer is full: o.sent marks where to go on, and poll() asks for
            // POLLOUT while out_ is not empty.
            if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
            if (r <= 0) {
                dropClient();
                return;
            }
            o.sent += size_t(r);
            // One queued write per poll, so that pieces meant to arrive apart are not merged by the sender.
            if (o.sent == o.bytes.size() && !o.closeAfter) {
                out_.pop_front();
                return;
            }
            continue;
        }
        if (o.closeAfter) {
            dropClient();
            return;
        }
        out_.pop_front();
    }
}

std::vector<ZonePeer::ClientFrame> ZonePeer::framesOf(int connection) const {
    std::vector<ClientFrame> r;
    for (const auto& f : frames)
        if (f.connection == connection) r.push_back(f);
    return r;
}

// Only queues the bytes for sendQueued(). A script's answer can leave in the same poll(), as
// sending follows reading; dropClient() throws away what is still waiting.
void ZonePeer::sendRaw(std::vector<uint8_t> bytes) { out_.push_back({std::move(bytes), 0, false}); }

void ZonePeer::closeClient() { out_.push_back({{}, 0, true}); }

// Frames towards the client carry no trailer, so the length counts the body alone: a 3-byte body
// is preceded by 00 00 00 03.
std::vector<uint8_t> ZonePeer::frameOf(const std::vector<uint8_t>& body) {
    std::vector<uint8_t> f;
    putInt(f, static_cast<int32_t>(body.size()));
    f.insert(f.end(), body.begin(), body.end());
    return f;
}

std::vector<uint8_t> ZonePeer::encode(const amf::Value& v) {
    std::vector<uint8_t> out;
    amf::Writer w(out);
    w.write(v);
    return out;
}

}  // namespace vt::test
