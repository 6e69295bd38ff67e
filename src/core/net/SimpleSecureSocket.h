#pragma once
// The zone server's socket: on each connection it sends the key handshake before anyone else writes, then
// collects each outgoing message in a frame buffer and seals it on flush with its length and an HMAC-MD5 trailer
// over the body and the per-connection frame counter. Reading and the other events are the plain socket's.
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "platform/digest/Digest.h"
#include "platform/net/TcpSocket.h"

namespace vt {

class SimpleSecureSocket : public net::TcpSocket {
public:
    static constexpr int32_t KEY_LENGTH = 16;

    SimpleSecureSocket();
    ~SimpleSecureSocket() override;

    // A "connect" listener is not given to the plain socket: it is the one connected listener, called once
    // the handshake has been sent (a later registration replaces the earlier). Other kinds register normally.
    void addEventListener(net::EventType type, const net::SocketListener& fn) override;
    void removeEventListener(net::EventType type, const net::SocketListener& fn) override;

    // Into the frame buffer; nothing is sent until flush.
    void writeInt(int32_t value) override;
    void writeBytes(std::span<const uint8_t> bytes, size_t offset = 0, size_t length = 0) override;
    // Seals the frame (the first 4 bytes become the body length + 16, whatever was written there) and sends it
    // with its trailer as one piece.
    void flush() override;

    // Frames sealed on this connection so far (the next frame's counter).
    int32_t frameCounter() const { return counter_; }
    // The longest body a frame may carry (what the length field can say); tests lower it.
    void setMaxBodyForTests(size_t n) { maxBody_ = n; }

private:
    void onConnect(const net::SocketEvent& e);

    net::SocketListener connected_;
    std::vector<uint8_t> frame_;
    std::unique_ptr<digest::HmacMd5> hmac_;
    int32_t counter_ = 0;
    size_t maxBody_ = size_t(std::numeric_limits<int32_t>::max()) - 16;
};

}  // namespace vt
