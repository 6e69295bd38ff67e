/*
 * Frames outgoing data for one connection at a time. The plain socket's connect event runs the
 * handshake, which creates the HMAC, and only then reaches the connected listener. From there
 * writes gather in one buffer, and a flush turns that buffer into a sealed frame. The buffer, HMAC
 * and counter start afresh with each connection, so a caller writes the 4-byte length field first,
 * then the body, then flushes.
 */
#include "core/net/SimpleSecureSocket.h"

#include <limits>

#include "core/net/LinkSettings.h"
#include "platform/runtime/Random.h"

namespace vt {

namespace {
// Most significant byte first: 258 becomes 0, 0, 1, 2.
void putInt(uint8_t* p, int32_t value) {
    uint32_t v = static_cast<uint32_t>(value);
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}
}  // namespace

SimpleSecureSocket::SimpleSecureSocket() {
    // Registered on the base class, because this class's own override would store it as the
    // connected listener.
    TcpSocket::addEventListener(net::EventType::Connect, net::SocketListener(this, &SimpleSecureSocket::onConnect));
}

SimpleSecureSocket::~SimpleSecureSocket() = default;

void SimpleSecureSocket::addEventListener(net::EventType type, const net::SocketListener& fn) {
    if (type == net::EventType::Connect) connected_ = fn;
    else TcpSocket::addEventListener(type, fn);
}

void SimpleSecureSocket::removeEventListener(net::EventType type, const net::SocketListener& fn) {
    if (type == net::EventType::Connect) {
        if (connected_ == fn) connected_ = nullptr;
    } else {
        TcpSocket::removeEventListener(type, fn);
    }
}

void SimpleSecureSocket::onConnect(const net::SocketEvent& e) {
    frame_.clear();
    counter_ = 0;
    // New key material for every connection, from the operating system's CSPRNG. Neither it nor the key is
    // ever logged.
    std::vector<uint8_t> material = runtime::Random::secureBytes(KEY_LENGTH);
    // The base writes bypass the frame buffer: the handshake goes out unsealed, as the length 16
    // and then the 16 random bytes.
    TcpSocket::writeInt(KEY_LENGTH);
    TcpSocket::writeBytes(material);
    TcpSocket::flush();
    const LinkSettings::KeyMapping& mapping = LinkSettings::current().keyMapping;
    std::array<uint8_t, KEY_LENGTH> key{};
    // Each random byte picks a table entry, so the key differs from the bytes sent and the server
    // needs the same table.
    for (size_t i = 0; i < key.size(); ++i) key[i] = mapping[material[i]];
    hmac_ = std::make_unique<digest::HmacMd5>(key);
    std::fill(material.begin(), material.end(), 0);
    std::fill(key.begin(), key.end(), 0);
    if (connected_) {
        // Called through a copy, as the listener may replace or remove itself while running.
        net::SocketListener cb = connected_;
        cb(e);
    }
}

void SimpleSecureSocket::writeInt(int32_t value) {
    if (!connected() || !hmac_) throw net::SocketError("Error #2002: Operation attempted on invalid socket.");
    size_t at = frame_.size();
    frame_.resize(at + 4);
    putInt(frame_.data() + at, value);
}

void SimpleSecureSocket::writeBytes(std::span<const uint8_t> bytes, size_t offset, size_t length) {
    if (!connected() || !hmac_) throw net::SocketError("Error #2002: Operation attempted on invalid socket.");
    if (offset > bytes.size()) throw net::SocketError("Error #2006: The supplied index is out of bounds.");
    // A length of 0 means the rest: offset 3 in 10 bytes gives 7.
    size_t n = length == 0 ? bytes.size() - offset : length;
    if (n > bytes.size() - offset) throw net::SocketError("Error #2006: The supplied index is out of bounds.");
    frame_.insert(frame_.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                  bytes.begin() + static_cast<std::ptrdiff_t>(offset + n));
}

void SimpleSecureSocket::flush() {
    if (!connected() || !hmac_) throw net::SocketError("Error #2002: Operation attempted on invalid socket.");
    if (frame_.size() < 4) throw net::SocketError("frame without its length field");
    if (frame_.size() - 4 > maxBody_) {
        // The refused frame is dropped, or the next message would be sent behind its bytes.
        frame_.clear();
        frame_.shrink_to_fit();
        throw net::SocketError("frame body too long");
    }
    uint8_t counter[4];
    putInt(counter, counter_);
    hmac_->update(std::span<const uint8_t>(frame_).subspan(4));
    hmac_->update(counter);
    digest::Md5Digest trailer = hmac_->final();
    // The buffer already counts the 4 length bytes, so 12 more makes body + 16: a 10-byte body
    // gives 14 + 12 = 26.
    putInt(frame_.data(), static_cast<int32_t>(frame_.size() + 12));
    appendOutput(frame_.data(), frame_.size());
    appendOutput(trailer.data(), trailer.size());
    TcpSocket::flush();
    frame_.clear();
    // Added as unsigned, so passing the largest int32_t wraps without signed overflow.
    counter_ = static_cast<int32_t>(static_cast<uint32_t>(counter_) + 1u);
}

}  // namespace vt
