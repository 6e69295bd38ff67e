#include "platform/net/TcpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/runtime/Clock.h"

namespace vt::net {

namespace {
// At most this much is read in one poll, so one busy connection cannot hold a frame for long.
constexpr size_t kReadPerPoll = 4u << 20;
constexpr size_t kReadChunk = 64u << 10;

std::string errnoText(int err) { return std::strerror(err); }
}  // namespace

TcpSocket::TcpSocket() = default;

TcpSocket::~TcpSocket() { closeFd(); }

void TcpSocket::addEventListener(EventType type, const SocketListener& fn) {
    if (!fn) return;
    for (const auto& e : listeners_)
        if (e.type == type && e.fn == fn) return;
    listeners_.push_back({type, fn});
}

void TcpSocket::removeEventListener(EventType type, const SocketListener& fn) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->type == type && it->fn == fn) {
            listeners_.erase(it);
            return;
        }
}

void TcpSocket::raise(const SocketEvent& e) {
    std::vector<SocketListener> fns;
    for (const auto& l : listeners_)
        if (l.type == e.type) fns.push_back(l.fn);
    for (const auto& f : fns) f(e);
}

void TcpSocket::closeFd() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    ++generation_;
    state_ = State::Idle;
    out_.clear();
    outPos_ = 0;
    committed_ = 0;
}

void TcpSocket::close() {
    closeFd();
    in_.clear();
    inPos_ = 0;
    hasDeferred_ = false;
}

void TcpSocket::connect(const std::string& host, int32_t port) {
    close();
    in_.clear();
    inPos_ = 0;
    peer_ = host + ":" + std::to_string(port);
    if (port <= 0 || port > 65535) {
        hasDeferred_ = true;
        deferred_ = {EventType::SecurityError, "Error #2048: Security sandbox violation: port " + std::to_string(port), 0};
        return;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* res = nullptr;
    std::string service = std::to_string(port);
    int rc = ::getaddrinfo(host.c_str(), service.c_str(), &hints, &res);
    if (rc != 0 || !res) {
        hasDeferred_ = true;
        deferred_ = {EventType::IOError, "Error #2031: Socket Error. " + peer_ + ": " + gai_strerror(rc), 0};
        return;
    }
    // IPv4 first: servers commonly listen on 0.0.0.0 only.
    const addrinfo* pick = res;
    for (const addrinfo* a = res; a; a = a->ai_next)
        if (a->ai_family == AF_INET) {
            pick = a;
            break;
        }
    int fd = ::socket(pick->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        int err = errno;
        ::freeaddrinfo(res);
        hasDeferred_ = true;
        deferred_ = {EventType::IOError, "Error #2031: Socket Error. " + peer_ + ": " + errnoText(err), 0};
        return;
    }
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    rc = ::connect(fd, pick->ai_addr, pick->ai_addrlen);
    int err = errno;
    ::freeaddrinfo(res);
    if (rc != 0 && err != EINPROGRESS) {
        ::close(fd);
        hasDeferred_ = true;
        deferred_ = {EventType::IOError, "Error #2031: Socket Error. " + peer_ + ": " + errnoText(err), 0};
        return;
    }
    fd_ = fd;
    state_ = State::Connecting;
    deadline_ = runtime::Clock::processMs() + timeoutMs_;
}

size_t TcpSocket::readBytes(std::vector<uint8_t>& dst) {
    size_t n = bytesAvailable();
    dst.insert(dst.end(), in_.begin() + static_cast<std::ptrdiff_t>(inPos_), in_.end());
    in_.clear();
    inPos_ = 0;
    return n;
}

void TcpSocket::readBytes(uint8_t* dst, size_t n) {
    if (n > bytesAvailable()) throw SocketError("Error #2030: End of file was encountered.");
    std::memcpy(dst, in_.data() + inPos_, n);
    inPos_ += n;
    compactInput();
}

int32_t TcpSocket::readInt() {
    uint8_t b[4];
    readBytes(b, 4);
    return static_cast<int32_t>((uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | b[3]);
}

void TcpSocket::compactInput() {
    if (inPos_ == in_.size()) {
        in_.clear();
        inPos_ = 0;
    } else if (inPos_ > (64u << 10) && inPos_ * 2 > in_.size()) {
        in_.erase(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(inPos_));
        inPos_ = 0;
    }
}

void TcpSocket::appendOutput(const uint8_t* p, size_t n) { out_.insert(out_.end(), p, p + n); }

void TcpSocket::writeInt(int32_t value) {
    if (!connected()) throw SocketError("Error #2002: Operation attempted on invalid socket.");
    uint32_t v = static_cast<uint32_t>(value);
    uint8_t b[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    appendOutput(b, 4);
}

void TcpSocket::writeBytes(std::span<const uint8_t> bytes, size_t offset, size_t length) {
    if (!connected()) throw SocketError("Error #2002: Operation attempted on invalid socket.");
    if (offset > bytes.size()) throw SocketError("Error #2006: The supplied index is out of bounds.");
    size_t n = length == 0 ? bytes.size() - offset : length;
    if (n > bytes.size() - offset) throw SocketError("Error #2006: The supplied index is out of bounds.");
    appendOutput(bytes.data() + offset, n);
}

void TcpSocket::flush() {
    if (!connected()) throw SocketError("Error #2002: Operation attempted on invalid socket.");
    committed_ = out_.size();
    sendOutput();
}

void TcpSocket::sendOutput() {
    while (fd_ >= 0 && outPos_ < committed_) {
        ssize_t n = ::send(fd_, out_.data() + outPos_, committed_ - outPos_, MSG_NOSIGNAL);
        if (n > 0) {
            outPos_ += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // Broken while writing: reported by the next poll, never from inside a write.
        int err = n < 0 ? errno : EPIPE;
        bool byPeer = err == EPIPE || err == ECONNRESET;
        closeFd();
        hasDeferred_ = true;
        deferred_ = byPeer ? SocketEvent{EventType::Close, "closed by peer: " + errnoText(err), 0}
                           : SocketEvent{EventType::IOError, "Error #2031: Socket Error. " + peer_ + ": " + errnoText(err), 0};
        return;
    }
    if (outPos_ == committed_ && outPos_ > 0) {
        out_.erase(out_.begin(), out_.begin() + static_cast<std::ptrdiff_t>(outPos_));
        committed_ = outPos_ = 0;
    }
}

void TcpSocket::fail(EventType type, const std::string& text) {
    closeFd();
    raise({type, text, 0});
}

void TcpSocket::poll(int waitMs) {
    if (hasDeferred_) {
        hasDeferred_ = false;
        SocketEvent e = deferred_;
        raise(e);
        return;
    }
    if (fd_ < 0) return;
    pollfd p{};
    p.fd = fd_;
    p.events = state_ == State::Connecting ? POLLOUT : short(POLLIN | (outPos_ < committed_ ? POLLOUT : 0));
    int wait = std::max(waitMs, 0);
    int rc;
    do {
        rc = ::poll(&p, 1, wait);
    } while (rc < 0 && errno == EINTR);
    short revents = rc > 0 ? p.revents : 0;
    if (state_ == State::Connecting)
        pollConnecting(revents);
    else
        pollConnected(revents);
}

void TcpSocket::pollConnecting(short revents) {
    if (revents & (POLLOUT | POLLERR | POLLHUP)) {
        int err = 0;
        socklen_t len = sizeof err;
        if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) != 0) err = errno;
        if (err == 0) {
            state_ = State::Connected;
            raise({EventType::Connect, "connected to " + peer_, 0});
            return;
        }
        fail(EventType::IOError, "Error #2031: Socket Error. " + peer_ + ": " + errnoText(err));
        return;
    }
    if (runtime::Clock::processMs() >= deadline_)
        fail(EventType::IOError, "Error #2031: Socket Error. " + peer_ + ": connection timed out after " +
                                     std::to_string(timeoutMs_) + " ms");
}

void TcpSocket::pollConnected(short revents) {
    if ((revents & POLLOUT) && outPos_ < committed_) sendOutput();
    if (fd_ < 0) {
        if (hasDeferred_) poll(0);
        return;
    }
    if (!(revents & (POLLIN | POLLHUP | POLLERR))) return;

    size_t got = 0;
    bool eof = false;
    int err = 0;
    while (got < kReadPerPoll) {
        size_t old = in_.size();
        in_.resize(old + kReadChunk);  // unset bytes: nothing is filled only to be overwritten
        ssize_t n = ::recv(fd_, in_.data() + old, kReadChunk, 0);
        in_.resize(old + (n > 0 ? static_cast<size_t>(n) : 0));
        if (n > 0) {
            got += static_cast<size_t>(n);
            continue;
        }
        if (n == 0) {
            eof = true;
            break;
        }
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) err = errno;
        break;
    }
    uint64_t gen = generation_;
    if (got > 0) raise({EventType::SocketData, "", got});
    // A listener may have closed (or reconnected) the socket: its old end is none of our business then.
    if (generation_ != gen) return;
    if (eof || err == ECONNRESET) {
        closeFd();
        raise({EventType::Close, eof ? "closed by peer" : "connection reset by peer", 0});
    } else if (err != 0) {
        fail(EventType::IOError, "Error #2031: Socket Error. " + peer_ + ": " + errnoText(err));
    }
}

}  // namespace vt::net
