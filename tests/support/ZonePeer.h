#pragma once
// A zone server on 127.0.0.1 for the link's tests, driven from the test's own thread: poll() accepts, reads and
// sends without blocking (or waits at most waitMs for activity). It reads each connection's key handshake, derives
// the key with its own copy of the shared mapping, and checks every client frame: the length field, the HMAC-MD5
// trailer over body and counter, the counter itself. Each body is decoded as one AMF3 value; scripts answer
// by request number. For the link's reading it can send frames whole, in pieces (one write per piece), several
// in one write, cut off by a close, or plain garbage.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/net/LinkSettings.h"
#include "platform/amf/Value.h"

namespace vt::test {

class ZonePeer {
public:
    struct ClientFrame {
        int connection = 0;      // 1 for the first accepted connection
        int32_t counter = 0;     // the frame counter the trailer was checked against
        std::vector<uint8_t> body;
        amf::Value value;        // the decoded body (undefined when it did not decode)
        int32_t msgNum = -1;     // the class name as a number, -1 when it is none
    };
    using Script = std::function<void(ZonePeer&, const ClientFrame&)>;

    explicit ZonePeer(const LinkSettings::KeyMapping& mapping = LinkSettings::defaultKeyMapping());
    ~ZonePeer();
    ZonePeer(const ZonePeer&) = delete;
    ZonePeer& operator=(const ZonePeer&) = delete;

    uint16_t port() const { return port_; }

    // One step: accept, read and check, run scripts, send. Waits at most waitMs for network activity.
    void poll(int waitMs = 0);

    // What the peer saw.
    std::vector<ClientFrame> frames;    // verified frames, in arrival order
    std::vector<std::string> faults;    // every protocol fault (bad handshake, length, trailer, body)
    int connections() const { return accepted_; }
    bool clientConnected() const { return client_ >= 0; }
    // The 20 handshake bytes of each connection, by connection number.
    std::map<int, std::vector<uint8_t>> handshakes;
    // Bytes received on the current connection (handshake included), and the bytes themselves.
    size_t bytesFromClient() const { return received_; }
    std::vector<uint8_t> rawFromClient;
    // The frames of one connection.
    std::vector<ClientFrame> framesOf(int connection) const;

    // Sending to the current client. Each call is one write of its own, sent in order by poll().
    void sendRaw(std::vector<uint8_t> bytes);
    void sendBody(const std::vector<uint8_t>& body) { sendRaw(frameOf(body)); }
    void sendValue(const amf::Value& v) { sendBody(encode(v)); }
    // Closes the current connection once everything queued before has been sent.
    void closeClient();
    // Stops accepting (connections are refused) and starts again on the same port.
    void stopListening();
    void startListening();
    // Runs the script for every verified frame whose class name is msgNum.
    void on(int32_t msgNum, Script script) { scripts_[msgNum] = std::move(script); }

    // [int32 big-endian length][body]
    static std::vector<uint8_t> frameOf(const std::vector<uint8_t>& body);
    // One AMF3 value.
    static std::vector<uint8_t> encode(const amf::Value& v);

private:
    struct Out {
        std::vector<uint8_t> bytes;
        size_t sent = 0;
        bool closeAfter = false;
    };
    void accept();
    void dropClient();
    void readClient();
    void cutFrames();
    void sendQueued();
    void decode(ClientFrame& f);

    LinkSettings::KeyMapping mapping_;
    int listen_ = -1;
    int client_ = -1;
    uint16_t port_ = 0;
    int accepted_ = 0;
    size_t received_ = 0;
    std::vector<uint8_t> in_;
    bool handshaken_ = false;
    bool broken_ = false;  // a fault made the rest of this connection's stream unreadable
    std::array<uint8_t, 16> key_{};
    int32_t counter_ = 0;
    std::deque<Out> out_;
    std::map<int32_t, Script> scripts_;
};

}  // namespace vt::test
