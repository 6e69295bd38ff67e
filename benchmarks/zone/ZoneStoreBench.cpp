// The zone server as a server of many players: 1,000 logged-in clients each committing ten changes, a burst
// of 1,500 connects, a ranking page out of 100,000 players (the index alone, and the whole list request with
// each row's stored player) and a start on a store of 100,000 accounts.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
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

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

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

std::shared_ptr<CUserChangeNameRequest> renameTo(const std::string& name) {
    auto m = std::make_shared<CUserChangeNameRequest>();
    m->newName = name;
    return m;
}

void BM_Zone1000ClientsTenChangesEach(benchmark::State& state) {
    constexpr int kClients = 1000, kChanges = 10, kClientThreads = 4;
    double slowest = 0, p99 = 0;
    bool allDurable = true;
    for (auto _ : state) {
        state.PauseTiming();
        Server s;
        std::vector<std::unique_ptr<ZoneClient>> clients;
        std::vector<ZoneClient*> all;
        for (int i = 0; i < kClients; ++i) {
            clients.push_back(std::make_unique<ZoneClient>(s.server->port()));
            all.push_back(clients.back().get());
        }
        // Logged in at once, each with its player.
        for (int i = 0; i < kClients; ++i) all[size_t(i)]->send(loginOf("c" + std::to_string(i)));
        int logged = 0;
        pumpZone(*s.server, all, [&] {
            for (auto* c : all)
                if (c->take<SZoneLoginResponse>(SZoneLoginResponse::MSG_NUM)) ++logged;
            return logged == kClients;
        }, 100000);
        for (int i = 0; i < kClients; ++i) {
            auto m = std::make_shared<CUserCreateRequest>();
            m->name = "p" + std::to_string(i);
            all[size_t(i)]->send(m);
        }
        int made = 0;
        pumpZone(*s.server, all, [&] {
            for (auto* c : all)
                if (c->take<SUserCreateResponse>(SUserCreateResponse::MSG_NUM)) ++made;
            return made == kClients;
        }, 100000);
        if (logged != kClients || made != kClients) state.SkipWithError("the clients did not log in");
        state.ResumeTiming();

        // Each client sends its next change as soon as the last is answered, as a client does; every reply's
        // wait is timed from its own request. The server runs on a thread of its own and the clients on
        // others, as they would on their own machines, so their work is not counted in the server's replies.
        std::atomic<bool> serving{true};
        std::thread server([&] {
            pthread_setname_np(pthread_self(), "zone-server");  // apart in a profile
            while (serving) s.server->poll(5);
        });
        std::vector<std::vector<double>> waitsOf(kClientThreads);
        std::atomic<int> answered{0}, failed{0};
        std::vector<std::thread> drivers;
        for (int t = 0; t < kClientThreads; ++t) {
            drivers.emplace_back([&, t] {
                pthread_setname_np(pthread_self(), "zone-clients");
                std::vector<ZoneClient*> mine;
                for (int i = t; i < kClients; i += kClientThreads) mine.push_back(all[size_t(i)]);
                std::vector<int> done(mine.size(), 0);
                std::vector<Clock::time_point> sentAt(mine.size());
                auto& waits = waitsOf[size_t(t)];
                auto next = [&](size_t k) {
                    sentAt[k] = Clock::now();
                    mine[k]->send(renameTo("n" + std::to_string(k * kClientThreads + size_t(t)) + "x" +
                                           std::to_string(done[k])));
                };
                for (size_t k = 0; k < mine.size(); ++k) next(k);
                size_t open = mine.size();
                const auto giveUp = Clock::now() + std::chrono::seconds(20);
                std::vector<pollfd> fds;
                std::vector<size_t> which;
                while (open > 0 && Clock::now() < giveUp) {
                    fds.clear();
                    which.clear();
                    for (size_t k = 0; k < mine.size(); ++k) {
                        if (done[k] == kChanges || mine[k]->fd() < 0) continue;
                        fds.push_back({mine[k]->fd(), POLLIN, 0});
                        which.push_back(k);
                    }
                    if (::poll(fds.data(), nfds_t(fds.size()), 5) <= 0) continue;
                    for (size_t j = 0; j < fds.size(); ++j) {
                        if (!fds[j].revents) continue;
                        const size_t k = which[j];
                        ZoneClient& c = *mine[k];
                        c.poll(0);
                        while (auto a = c.take<SUserChangeNameResponse>(SUserChangeNameResponse::MSG_NUM)) {
                            waits.push_back(msSince(sentAt[k]));
                            if (a->status != SUserChangeNameResponse::SUCCESS) ++failed;
                            ++answered;
                            if (++done[k] < kChanges) next(k);
                            else --open;
                        }
                    }
                }
            });
        }
        for (auto& d : drivers) d.join();
        serving = false;
        server.join();
        std::vector<double> waits;
        for (const auto& w : waitsOf) waits.insert(waits.end(), w.begin(), w.end());
        if (failed > 0) allDurable = false;
        state.PauseTiming();
        if (answered != kClients * kChanges) state.SkipWithError("not every change was answered");
        std::sort(waits.begin(), waits.end());
        if (!waits.empty()) {
            slowest = std::max(slowest, waits.back());
            p99 = waits[waits.size() * 99 / 100];
        }
        // Durable before its reply: a store opened after the server is gone holds every answered change.
        clients.clear();
        s.server.reset();
        s.start();
        for (int i = 0; i < kClients; ++i) {
            auto a = s.server->store().find("c" + std::to_string(i));
            if (!a || !a->user || a->user->name != "n" + std::to_string(i) + "x" + std::to_string(kChanges - 1))
                allDurable = false;
        }
        state.ResumeTiming();
    }
    state.counters["slowest_reply_ms"] = slowest;
    state.counters["p99_reply_ms"] = p99;
    state.counters["all_durable"] = allDurable ? 1 : 0;
    state.SetLabel("1,000 logged-in clients, 10 renames each, the server on one thread and the clients on " +
                   std::to_string(kClientThreads) + "; target: slowest reply < 50 ms, every change durable before its reply");
}
BENCHMARK(BM_Zone1000ClientsTenChangesEach)->Unit(benchmark::kMillisecond)->Iterations(1);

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
    state.SetLabel("1,500 connects at once, then a login on each; target: none refused");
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
    state.SetLabel("50 rows from rank " + std::to_string(first + 1) + " of 100,000; target <= 10 ms");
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
    state.SetLabel("the arena list's first 50 rows of 100,000 players, asked and answered on loopback; target <= 10 ms");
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
    state.SetLabel("open, check (quick_check, every record's CRC) and index 100,000 accounts and their ranking; target <= 1 s");
}
BENCHMARK(BM_ZoneStartWith100000Accounts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
