// Server bytes through the link: a zone-server peer on loopback writes the input after the handshake and the
// link cuts, decodes and dispatches what it can. A stream the link gives up on is reconnected for the next input.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "core/net/TCPLink.h"
#include "support/LinkHarness.h"
#include "support/MessageRecorder.h"
#include "support/TestMessages.h"
#include "support/ZonePeer.h"

using namespace vt;
using namespace vt::test;

namespace {

struct World {
    LinkHarness h;
    ZonePeer peer;
    std::shared_ptr<TCPLink> link = std::make_shared<TCPLink>();
    MessageRecorder got;
    std::vector<Binding> held;

    World() {
        registerTestMessages();
        for (int32_t num : {1022005, 1022002, 1022004}) held.push_back(link->bindCallback(num, &got));
    }
    bool pump(const std::function<bool()>& done) { return LinkHarness::pump(*link, peer, done, 4000); }
    void ensureConnected() {
        if (link->isConnected() && peer.clientConnected()) return;
        if (link->isConnected()) link->disconnect();
        pump([&] { return !peer.clientConnected() && !link->isPending(); });
        link->resetCounter();
        link->connect("127.0.0.1", peer.port());
        if (!pump([&] { return link->isConnected() && peer.clientConnected(); })) std::abort();
    }
};

World& world() {
    static World* w = new World();  // kept for the process: libFuzzer exits without unwinding
    return *w;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vt::fuzz::quietConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = world();
    w.ensureConnected();
    const int64_t before = w.link->bytesReceived();
    w.peer.sendRaw(std::vector<uint8_t>(data, data + size));
    // Until the link has taken every byte, or closed the stream it could not cut.
    w.pump([&] { return !w.link->isConnected() || w.link->bytesReceived() >= before + int64_t(size); });
    w.h.stepFrames(2);  // the dispatcher's pass delivers what was queued
    w.got.got.clear();
    return 0;
}
