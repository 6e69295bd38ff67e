// Request bodies from a client to the local zone server: each input is one sealed frame's body, sent on a
// connection that has logged in and created its player, so it reaches the handler its class names with a
// stored player behind it. The server must answer or refuse, never crash; a connection it closes is opened
// and logged in again for the next input.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "ZoneServer.h"
#include "features/login/ZoneLoginMessages.h"
#include "model/wire/UserMessages.h"
#include "platform/amf/Codec.h"
#include "platform/runtime/Clock.h"
#include "support/ZoneClient.h"

using namespace vt;
using namespace vt::test;

namespace {

std::string tempFolder() {
    // Every change is written durably before the answer: a memory-backed folder keeps that cheap.
    std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : "/tmp";
    std::string t = base + "/vantor-fuzz-zone-XXXXXX";
    std::vector<char> buf(t.begin(), t.end());
    buf.push_back(0);
    if (!mkdtemp(buf.data())) std::abort();
    return buf.data();
}

struct World {
    std::shared_ptr<runtime::ManualClock> clock = runtime::Clock::installManual(1'700'000'000'000);
    std::string data = tempFolder();
    std::unique_ptr<zone::ZoneServer> server;
    std::unique_ptr<ZoneClient> client;
    size_t logLines = 0;

    World() {
        zone::ZoneServerOptions o;
        o.dataFolder = data;
        o.assetsFolder = VT_FUZZ_ASSETS;
        o.log = [this](const std::string&) { ++logLines; };
        server = std::make_unique<zone::ZoneServer>(o);
    }
    bool pump(const std::function<bool()>& done) { return pumpZone(*server, {client.get()}, done, 400); }
    template <class T>
    bool ask(const NetMessagePtr& m, int32_t want) {
        client->send(m);
        return pump([&] { return client->take<T>(want) != nullptr || !client->connected(); }) && client->connected();
    }
    void ensureSession() {
        if (client && client->connected()) return;
        int before = server->connectionsAccepted();
        client = std::make_unique<ZoneClient>(server->port());
        if (!pump([&] { return server->connectionsAccepted() > before; })) std::abort();
        auto login = std::make_shared<CZoneLoginRequest>();
        login->loginId = "fuzz";
        login->deviceId = "dev-fuzz";
        login->platformType = "Rw_Local";
        login->serviceId = login->routeId = "zone_101";
        if (!ask<SZoneLoginResponse>(login, SZoneLoginResponse::MSG_NUM)) std::abort();
        auto create = std::make_shared<CUserCreateRequest>();
        create->name = "fuzzer";
        ask<SUserCreateResponse>(create, SUserCreateResponse::MSG_NUM);  // refused once the player exists
        client->received.clear();
    }
};

World& world() {
    static World* w = new World();  // kept for the process: libFuzzer exits without unwinding
    static const int cleanup = std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(w->data, ec);
    });
    (void)cleanup;
    return *w;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    vt::fuzz::quietConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    World& w = world();
    w.ensureSession();
    const size_t before = w.logLines;
    w.client->sendBody(std::vector<uint8_t>(data, data + size));
    // Every body the server takes writes a log line (read, refused or handled); a closed connection ends it too.
    w.pump([&] { return w.logLines > before || !w.client->connected(); });
    for (int i = 0; i < 3 && w.client->connected(); ++i) {  // a few rounds more for the replies
        w.server->poll(0);
        w.client->poll(0);
    }
    w.client->received.clear();
    w.clock->advance(1000);
    return 0;
}
