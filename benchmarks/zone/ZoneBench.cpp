// The local zone server on loopback: the zone login of a player with a rich record, and 200 logged-in clients
// asking at once on one core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "ZoneServer.h"
#include "features/login/ZoneLoginMessages.h"
#include "model/wire/ModelTypes.h"
#include "model/wire/UserMessages.h"
#include "platform/amf/Codec.h"
#include "platform/amf/Writer.h"
#include "support/ZoneClient.h"

using namespace vt;
using namespace vt::test;

namespace {

// Server and clients share one process and one thread here: a benchmark sends requests, then polls
// the server and the clients until the answers are in. Quiet holds a server on a throwaway data
// folder, and ask is the send-and-wait round trip used for logins and set-up. The rich login times
// such a round trip, the 200-client run times a burst of sends until the server's count of handled
// requests has grown by 200, and the last benchmark leaves the network out of its loop and times
// the encoding of a stored account.
std::string tempFolder() {
    char t[] = "/tmp/vantor-zone-bench-XXXXXX";
    return mkdtemp(t);
}

struct Quiet {
    std::unique_ptr<zone::ZoneServer> server;
    std::string data;
    explicit Quiet(std::string assets = {}) {
        // Types are registered before the server is built, so they are known when it first reads
        // or writes a record.
        ModelTypes::registerAll();
        data = tempFolder();
        zone::ZoneServerOptions o;
        o.dataFolder = data;
        o.assetsFolder = std::move(assets);
        o.log = [](const std::string&) {};
        server = std::make_unique<zone::ZoneServer>(o);
    }
    ~Quiet() {
        // The server goes before its folder, so no files are removed under a running store. The
        // error code keeps a failed removal from throwing out of the destructor.
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
};

std::shared_ptr<CZoneLoginRequest> loginOf(const std::string& id) {
    auto m = std::make_shared<CZoneLoginRequest>();
    m->loginId = id;
    m->serviceId = "zone_101";
    return m;
}

// Sends m, then pumps server and client together until a message numbered want can be taken as a
// T. The result is null if the pump gives up first.
template <class T>
std::shared_ptr<T> ask(zone::ZoneServer& s, ZoneClient& c, const NetMessagePtr& m, int32_t want) {
    c.send(m);
    std::shared_ptr<T> got;
    pumpZone(s, {&c}, [&] { return (got = c.take<T>(want)) != nullptr; }, 100000);
    return got;
}

// A player of 300 heroes and 2,000 kinds of items.
DUserInfoPtr richUser() {
    auto u = std::make_shared<DUserInfo>();
    u->id = "100000";
    u->name = "Rich";
    u->level = 80;
    for (int h = 0; h < 300; ++h) {
        auto d = std::make_shared<DHeroInfo>();
        // Five heroes share each of the 60 data ids, while every guid is different: heroes 0, 60,
        // 120, 180 and 240 are all hero_0.
        d->dataId = "hero_" + std::to_string(h % 60);
        d->guid = "g" + std::to_string(h);
        u->allHeroes.push_back(d);
    }
    for (int i = 0; i < 2000; ++i) u->materials["item"]["item_" + std::to_string(i)] = i + 1;
    return u;
}

void BM_ZoneLoginRichRecord(benchmark::State& state) {
    Quiet q;
    auto account = q.server->store().create("rich");
    account->user = richUser();
    // The first login below sends this same token, so the stored account must hold it before the
    // loop starts.
    account->zoneToken = "t";
    q.server->store().save(account);
    ZoneClient c(q.server->port());
    size_t bytes = 0;
    std::string token = "t";
    for (auto _ : state) {
        auto m = loginOf("rich");
        m->zoneToken = token;  // each answer renews it
        auto a = ask<SZoneLoginResponse>(*q.server, c, m, SZoneLoginResponse::MSG_NUM);
        // The hero count shows that the whole roster was decoded, not just that some answer came.
        if (!a || !a->user || a->user->allHeroes.size() != 300) {
            state.SkipWithError("no rich answer");
            break;
        }
        token = a->zoneToken;
        bytes = amf::encodeAs(a).size();
    }
    state.counters["answer_bytes"] = double(bytes);
    state.SetLabel("300 heroes, 2,000 items, a repeated login (its renewed token committed before the answer), "
                   "client decode included; target <= 5 ms, on 1 core");
}
BENCHMARK(BM_ZoneLoginRichRecord)->Unit(benchmark::kMillisecond);

void BM_Zone200Clients(benchmark::State& state) {
    Quiet q;
    constexpr int kClients = 200;
    std::vector<std::unique_ptr<ZoneClient>> clients;
    std::vector<ZoneClient*> all;
    for (int i = 0; i < kClients; ++i) {
        clients.push_back(std::make_unique<ZoneClient>(q.server->port()));
        all.push_back(clients.back().get());
        auto a = ask<SZoneLoginResponse>(*q.server, *clients.back(), loginOf("c" + std::to_string(i)), 1002002);
        auto create = std::make_shared<CUserCreateRequest>();
        create->name = "p" + std::to_string(i);
        ask<SUserCreateResponse>(*q.server, *clients.back(), create, 1003002);
        if (!a) state.SkipWithError("a client did not log in");
    }
    double worstMs = 0;
    for (auto _ : state) {
        // Every client asks at once; the slowest answer is the figure.
        auto start = std::chrono::steady_clock::now();
        for (auto* c : all) {
            auto m = std::make_shared<CUserChangeIconRequest>();
            m->iconDataId = "none";
            c->send(m);
        }
        // The server answers in arrival order, each reply written before the next request is read, so the
        // last reply out bounds every other one's wait.
        const int64_t target = q.server->requestsHandled() + kClients;
        while (q.server->requestsHandled() < target) q.server->poll(0);
        worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        state.PauseTiming();
        // Replies are taken off outside the timing, so the next round starts with none left over
        // from this one.
        for (auto* c : all) {
            while (!c->take<SUserChangeIconResponse>(1003006)) c->poll(1);
        }
        state.ResumeTiming();
    }
    state.counters["slowest_reply_ms"] = worstMs;
    state.SetLabel("200 logged-in clients asking at once, one thread; target: every reply < 20 ms, on 1 core");
}
BENCHMARK(BM_Zone200Clients)->Unit(benchmark::kMillisecond);

// A new player's record, as the store encodes it after each of his changes: the writer's own share of a
// request's CPU.
void BM_ZoneEncodeNewPlayerRecord(benchmark::State& state) {
    Quiet q(VT_ZONE_ASSETS);  // a new player as the design tables make him
    ZoneClient c(q.server->port());
    auto in = ask<SZoneLoginResponse>(*q.server, c, loginOf("fresh"), SZoneLoginResponse::MSG_NUM);
    auto create = std::make_shared<CUserCreateRequest>();
    create->name = "fresh";
    auto made = ask<SUserCreateResponse>(*q.server, c, create, SUserCreateResponse::MSG_NUM);
    auto account = q.server->store().find("fresh");
    if (!in || !made || !account || !account->user) {
        state.SkipWithError("no new player");
        return;
    }
    size_t bytes = amf::encodeAs(account).size();
    for (auto _ : state) {
        std::vector<uint8_t> out;
        // A last size of 8,000 bytes reserves 8,000 + 1,000 + 64 = 9,064, so a record that has
        // grown by up to an eighth needs no reallocation.
        out.reserve(bytes + bytes / 8 + 64);  // as the store does, from the last encoding's size
        amf::Writer w(out);
        w.writeAs(account);
        benchmark::DoNotOptimize(out.data());
        bytes = out.size();
    }
    state.counters["record_bytes"] = double(bytes);
    state.SetLabel("a new player's record encoded as the store does after each change (no target: its share of a "
                   "request's CPU)");
}
BENCHMARK(BM_ZoneEncodeNewPlayerRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
