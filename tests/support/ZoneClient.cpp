/*
 * Opens a loopback socket, sends the key handshake and then exchanges length-prefixed frames, all
 * on the caller's thread. Outgoing messages pass from send() through sendBody(), which adds the
 * keyed check, to sendRaw(). Incoming bytes gather in in_ until poll() cuts whole frames from them
 * and decodes these into received. The key is fixed in the constructor and counter_ goes up with
 * each sealed frame, so both ends must count in step.
 */
#include "support/ZoneClient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <random>
#include <stdexcept>

#include "platform/amf/Codec.h"
#include "platform/digest/Digest.h"

namespace vt::test {

namespace {
void putInt(std::vector<uint8_t>& v, int32_t x) {
    uint32_t u = static_cast<uint32_t>(x);
    v.insert(v.end(), {uint8_t(u >> 24), uint8_t(u >> 16), uint8_t(u >> 8), uint8_t(u)});
}
int32_t getInt(const uint8_t* p) {
    return static_cast<int32_t>((uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]);
}
}  // namespace

ZoneClient::ZoneClient(uint16_t port, int receiveBuffer) : ZoneClient(port, LinkSettings::defaultKeyMapping(), receiveBuffer) {}

ZoneClient::ZoneClient(uint16_t port, const LinkSettings::KeyMapping& mapping) : ZoneClient(port, mapping, 0) {}

ZoneClient::ZoneClient(uint16_t port, const LinkSettings::KeyMapping& mapping, int receiveBuffer) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Before the connect: the window is agreed in the handshake.
    if (receiveBuffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(port);
    // A constructor that throws gets no destructor call, so the socket has to be closed by hand
    // before the exception leaves.
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd_);
        throw std::runtime_error("ZoneClient: cannot connect");
    }
    int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // Seeded with the port, so clients of one port send the same 16 bytes. These travel as they
    // are, while key_ keeps their images under the mapping, which the other side must share.
    std::mt19937 rng(port);
    std::vector<uint8_t> hs;
    putInt(hs, 16);
    for (int i = 0; i < 16; ++i) {
        uint8_t m = static_cast<uint8_t>(rng());
        hs.push_back(m);
        key_[size_t(i)] = mapping[m];
    }
    sendRaw(hs);
}

ZoneClient::~ZoneClient() { close(); }

void ZoneClient::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void ZoneClient::sendRaw(const std::vector<uint8_t>& bytes) {
    size_t off = 0;
    while (fd_ >= 0 && off < bytes.size()) {
        ssize_t n = ::send(fd_, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        off += size_t(n);
    }
}

void ZoneClient::sendBody(const std::vector<uint8_t>& body, bool breakTrailer) {
    std::vector<uint8_t> input = body;
    // The counter enters the check but is not sent. It also goes up for a frame whose trailer is
    // spoiled.
    putInt(input, counter_++);
    digest::Md5Digest mac = digest::hmacMd5(key_, input);
    if (breakTrailer) mac[0] ^= 0xff;
    std::vector<uint8_t> frame;
    // The length covers body and trailer, so a 5-byte body is announced as 21.
    putInt(frame, static_cast<int32_t>(body.size() + 16));
    frame.insert(frame.end(), body.begin(), body.end());
    frame.insert(frame.end(), mac.begin(), mac.end());
    sendRaw(frame);
}

void ZoneClient::send(const NetMessagePtr& msg) {
    sendBody(amf::encode(amf::Value(std::static_pointer_cast<amf::Typed>(msg))));
}

bool ZoneClient::poll(int waitMs) {
    if (fd_ < 0) return false;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, waitMs) <= 0) return true;
    uint8_t buf[65536];
    for (;;) {
        ssize_t r = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
        if (r > 0) {
            in_.insert(in_.end(), buf, buf + r);
            continue;
        }
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
        // The end of the stream or a hard error closes the socket, yet frames already gathered are
        // still cut below: the caller can get false together with the last messages.
        close();
        break;
    }
    size_t pos = 0;
    while (in_.size() - pos >= 4) {
        int32_t len = getInt(in_.data() + pos);
        // An incomplete frame stays in in_ for a later poll: with length 10 and 6 body bytes
        // there, nothing is taken.
        if (len < 0 || in_.size() - pos - 4 < size_t(len)) break;
        if (keepBodies) bodies.emplace_back(in_.data() + pos + 4, in_.data() + pos + 4 + len);
        received.push_back(amf::decode(std::span(in_.data() + pos + 4, size_t(len))));
        pos += 4 + size_t(len);
    }
    in_.erase(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(pos));
    return fd_ >= 0;
}

int32_t ZoneClient::numberOf(const amf::Value& v) {
    std::string name;
    if (v.isTyped()) name = v.asTyped()->amfAlias();
    else if (v.isObject()) name = v.asObject()->className();
    // The whole name has to be decimal: "12" gives 12, while "12a" stops at the a and gives -1, as
    // does a value without a class name.
    int32_t n = -1;
    auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    return ec == std::errc() && p == name.data() + name.size() && !name.empty() ? n : -1;
}

}  // namespace vt::test
