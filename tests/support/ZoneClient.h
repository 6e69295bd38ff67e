#pragma once
// A bare client of the zone server for its tests and benchmarks: it speaks the client's frame format (key
// handshake, sealed frames with their counter) on loopback without the link's scheduler, so a test steps the
// server and any number of clients from one thread. Received bodies are decoded with the registered classes.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/net/LinkSettings.h"
#include "core/net/NetMessage.h"
#include "platform/amf/Value.h"

namespace vt::test {

class ZoneClient {
public:
    explicit ZoneClient(uint16_t port, const LinkSettings::KeyMapping& mapping = LinkSettings::defaultKeyMapping());
    // A client whose socket takes in at most about receiveBuffer bytes before the server's sends stall (a
    // client that does not read fills it soon).
    ZoneClient(uint16_t port, int receiveBuffer);
    ~ZoneClient();
    ZoneClient(const ZoneClient&) = delete;
    ZoneClient& operator=(const ZoneClient&) = delete;

    bool connected() const { return fd_ >= 0; }
    // The socket, for a benchmark that waits on many clients in one poll (-1 once closed).
    int fd() const { return fd_; }
    void send(const NetMessagePtr& msg);
    // A sealed frame of raw body bytes (for malformed-body tests); `breakTrailer` spoils its check.
    void sendBody(const std::vector<uint8_t>& body, bool breakTrailer = false);
    void sendRaw(const std::vector<uint8_t>& bytes);
    // Reads what has arrived (waiting at most waitMs); false once the server has closed the connection.
    bool poll(int waitMs = 0);
    void close();

    // Messages received, oldest first (the decoded value of each body).
    std::deque<amf::Value> received;
    // The first received message of that number, taken off the list; null when none has come.
    template <class T>
    std::shared_ptr<T> take(int32_t msgNum) {
        for (auto it = received.begin(); it != received.end(); ++it) {
            if (numberOf(*it) != msgNum) continue;
            auto t = it->isTyped() ? std::dynamic_pointer_cast<T>(it->asTyped()) : nullptr;
            received.erase(it);
            return t;
        }
        return nullptr;
    }
    static int32_t numberOf(const amf::Value& v);
    // With keepBodies, each received body's bytes as they came, oldest first.
    bool keepBodies = false;
    std::deque<std::vector<uint8_t>> bodies;

private:
    ZoneClient(uint16_t port, const LinkSettings::KeyMapping& mapping, int receiveBuffer);
    int fd_ = -1;
    std::array<uint8_t, 16> key_{};
    int32_t counter_ = 0;
    std::vector<uint8_t> in_;
};

// Steps the server and the clients until done() holds; false when it never does within the rounds.
template <class Server>
bool pumpZone(Server& server, const std::vector<ZoneClient*>& clients, const std::function<bool()>& done,
              int rounds = 2000) {
    for (int i = 0; i < rounds; ++i) {
        if (done()) return true;
        server.poll(1);
        for (auto* c : clients) c->poll(0);
    }
    return done();
}

}  // namespace vt::test
