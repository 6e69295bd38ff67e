// The zone server as a server of many players: a burst of 1,500 connects, a ranking page out of 100,000 players
// (the index alone, and the whole list request with each row's stored player) and a start on a store of 100,000
// accounts. (1,000 clients committing changes are asked of the program in its own process: ZoneProgramBench.)
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "ZoneServer.h"
#include "features/arena/RankMessages.h"
#include "features/login/ZoneLoginMessages.h"
#include "model/wire/ModelTypes.h"
#include "model/wire/UserMessages.h"
#include "support/ZoneClient.h"

using namespace vt;
using namespace vt::test;

namespace {

// Each client and its server side is a descriptor: the soft limit (often 1,024) is raised to the hard one.
void raiseFileLimit() {
    rlimit r{};
    if (::getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur < r.rlim_max) {
        r.rlim_cur = r.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &r);
    }
}

struct Server {
    std::string data;
    std::unique_ptr<zone::ZoneServer> server;
    Server() {
        ModelTypes::registerAll();
        raiseFileLimit();
        char t[] = "/tmp/vantor-zone-bench-XXXXXX";
        data = mkdtemp(t);
        start();
    }
    void start() {
        zone::ZoneServerOptions o;
        o.dataFolder = data;
        o.log = [](const std::string&) {};
        o.ioThreads = o.encodeThreads = 2;  // as the program runs
        server = std::make_unique<zone::ZoneServer>(o);
    }
    ~Server() {
        server.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
};

std::shared_ptr<CZoneLoginRequest> loginOf(const std::string& id) {
    auto m = std::make_shared<CZoneLoginRequest>();
    m->loginId = id;
    m->deviceId = "dev-" + id;
    m->serviceId = "zone_101";
    return m;
}

void BM_Zone1500ConnectsInOneBurst(benchmark::State& state) {
    constexpr int kClients = 1500;
    size_t refused = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Server s;
        state.ResumeTiming();
        // Every connect is made before the server takes any: the listen backlog holds them.
        std::vector<std::unique_ptr<ZoneClient>> clients;
        for (int i = 0; i < kClients; ++i) clients.push_back(std::make_unique<ZoneClient>(s.server->port()));
        std::vector<ZoneClient*> all;
        for (auto& c : clients) all.push_back(c.get());
        pumpZone(*s.server, {}, [&] { return s.server->connectionCount() == size_t(kClients); }, 1000);
        state.PauseTiming();
        // Each still open: a login on every one is answered.
        for (int i = 0; i < kClients; ++i) all[size_t(i)]->send(loginOf("b" + std::to_string(i)));
        int answered = 0;
        pumpZone(*s.server, all, [&] {
            for (auto* c : all)
                if (c->take<SZoneLoginResponse>(SZoneLoginResponse::MSG_NUM)) ++answered;
            return answered == kClients;
        }, 100000);
        refused = size_t(kClients - answered);
        state.ResumeTiming();
    }
    state.counters["refused"] = double(refused);
    state.SetLabel("1,500 connects at once, then a login on each; target: none refused, on 1 core");
}
BENCHMARK(BM_Zone1500ConnectsInOneBurst)->Unit(benchmark::kMillisecond)->Iterations(1);

constexpr int kPlayers = 100'000;

void BM_ZoneRankingPageOf50(benchmark::State& state) {
    Server s;
    auto& store = s.server->store();
    for (int i = 0; i < kPlayers; ++i) store.setScore("arena", "u" + std::to_string(i), (i * 7919) % 50'000, i);
    s.server->settle();
    const int64_t first = state.range(0);
    for (auto _ : state) {
        auto page = store.rankingPage("arena", first, 50);
        if (page.size() != 50) state.SkipWithError("a short page");
        benchmark::DoNotOptimize(page);
    }
    state.SetLabel("50 rows from rank " + std::to_string(first + 1) + " of 100,000; target <= 10 ms, on 1 core");
}
BENCHMARK(BM_ZoneRankingPageOf50)->Arg(0)->Arg(50'000)->Arg(99'950)->Unit(benchmark::kMillisecond);

// The list request as a client sends it: the page, each row's player read from the store, and the own row.
void BM_ZoneRankingRequestOf50(benchmark::State& state) {
    Server s;
    auto& store = s.server->store();
    for (int i = 0; i < kPlayers; ++i) {
        auto a = store.create("acc" + std::to_string(i));
        a->user = std::make_shared<DUserInfo>();
        a->user->id = std::to_string(100000 + i);
        a->user->name = "player" + std::to_string(i);
        a->user->level = 1 + i % 80;
        store.setScore("arena", a->user->id, (i * 7919) % 50'000, i);
    }
    s.server->settle();
    registerRankMessageClasses();
    ZoneClient c(s.server->port());
    c.send(loginOf("asker"));
    pumpZone(*s.server, {&c}, [&] { return c.take<SZoneLoginResponse>(SZoneLoginResponse::MSG_NUM) != nullptr; }, 10000);
    auto made = std::make_shared<CUserCreateRequest>();
    made->name = "asker";
    c.send(made);
    if (!pumpZone(*s.server, {&c}, [&] { return c.take<SUserCreateResponse>(SUserCreateResponse::MSG_NUM) != nullptr; }, 10000))
        state.SkipWithError("the asker did not log in");
    auto ask = std::make_shared<CRankInitRequest>();
    ask->typeId = "arena_rank_list";
    for (auto _ : state) {
        c.send(ask);
        std::shared_ptr<SRankInitResponse> got;
        pumpZone(*s.server, {&c}, [&] { return (got = c.take<SRankInitResponse>(SRankInitResponse::MSG_NUM)) != nullptr; }, 10000);
        if (!got || !got->rankList || got->rankList->size() != 50) state.SkipWithError("a short list");
    }
    state.SetLabel("the arena list's first 50 rows of 100,000 players, asked and answered on loopback; target <= 10 ms, on 1 core");
}
BENCHMARK(BM_ZoneRankingRequestOf50)->Unit(benchmark::kMillisecond);

void BM_ZoneStartWith100000Accounts(benchmark::State& state) {
    Server s;
    auto& store = s.server->store();
    for (int i = 0; i < kPlayers; ++i) {
        auto a = store.create("acc" + std::to_string(i));
        a->zoneToken = std::string(64, 'a');
        a->user = std::make_shared<DUserInfo>();
        a->user->id = std::to_string(100000 + i);
        a->user->name = "player" + std::to_string(i);
        a->user->level = 1 + i % 80;
        store.setScore("arena", a->user->id, (i * 7919) % 50'000, i);  // the ranking loads at start too
    }
    s.server->settle();
    s.server.reset();
    for (auto _ : state) {
        s.start();
        if (s.server->store().size() != size_t(kPlayers)) state.SkipWithError("accounts missing");
        state.PauseTiming();
        s.server.reset();
        state.ResumeTiming();
    }
    state.SetLabel("open, check (integrity_check, every record's CRC and decoding) and index 100,000 accounts and their "
                   "ranking; target <= 1 s, on 2 cores (the integrity check beside the decoding)");
}
BENCHMARK(BM_ZoneStartWith100000Accounts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
