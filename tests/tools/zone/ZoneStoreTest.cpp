// The zone server's SQLite store: the former per-account files imported once, a damaged database refused as it
// was found, a refused or failed request undone in memory and on disk alike, and the cross-account tables.
#include <gtest/gtest.h>
#include <zlib.h>

#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "Sqlite.h"
#include "support/ZoneFixture.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;
using zone::PlayerStore;

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

std::string formerFile(const std::string& loginId, const std::string& name) {
    auto a = std::make_shared<zone::ZoneAccount>();
    a->loginId = loginId;
    a->zoneToken = "t-" + loginId;
    a->user = std::make_shared<DUserInfo>();
    a->user->id = "u-" + loginId;
    a->user->name = name;
    a->user->money = 77;
    auto bytes = amf::encodeAs(a);
    return std::string(bytes.begin(), bytes.end());
}

class ZoneStoreTest : public ZoneFixture {
protected:
    void stop() {
        clients.clear();
        server.reset();
    }
    // A data folder as the former store left it: no database yet.
    void startOnFormerFolder(const std::vector<std::pair<std::string, std::string>>& files) {
        stop();
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::create_directories(data);
        for (const auto& [name, bytes] : files) writeFile((fs::path(data) / name).string(), bytes);
        start();
    }
    std::string db() const { return (fs::path(data) / PlayerStore::DATABASE).string(); }
    std::shared_ptr<SUserChangeNameResponse> rename(ZoneClient& c, const std::string& n) {
        auto m = std::make_shared<CUserChangeNameRequest>();
        m->newName = n;
        return ask<SUserChangeNameResponse>(c, m, SUserChangeNameResponse::MSG_NUM);
    }
};

// The tests whose requests and answers cross the sockets, with the sockets on the loop and on threads of their
// own alike (the parameter: the server's I/O and encode threads).
class ZoneStoreIoTest : public ZoneStoreTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        tuneOptions = [io = GetParam()](zone::ZoneServerOptions& o) { o.ioThreads = o.encodeThreads = io; };
        ZoneStoreTest::SetUp();
    }
};

TEST_F(ZoneStoreTest, TheFormerFilesAreImportedOnceAndLeftWhereTheyAre) {
    const std::string file = PlayerStore::fileNameOf("old");
    const std::string bytes = formerFile("old", "Veteran");
    startOnFormerFolder({{file, bytes}});
    auto a = server->store().find("old");
    ASSERT_TRUE(a && a->user);
    EXPECT_EQ(a->user->name, "Veteran");
    EXPECT_EQ(a->user->money, 77);
    EXPECT_TRUE(server->store().nameTaken("Veteran"));
    EXPECT_EQ(server->store().findByUserId("u-old"), a);
    a->user->money = 5;
    ASSERT_TRUE(server->store().save(a));
    stop();
    EXPECT_EQ(fileText((fs::path(data) / file).string()), bytes) << "the former file is left as it was";
    start();
    EXPECT_EQ(server->store().find("old")->user->money, 5) << "imported once: the database's record stands";
}

TEST_F(ZoneStoreTest, ADamagedFormerFileStopsTheImportAndIsLeftAsItWas) {
    struct Case {
        const char* what;
        std::string name;
        std::string bytes;  // empty: a folder in its place
    } cases[] = {
        {"bytes that do not read", PlayerStore::fileNameOf("broken"), "\x0a\x0b\x01garbage"},
        {"another account's record", PlayerStore::fileNameOf("other"), formerFile("real", "Real")},
        {"a folder in place of the file", PlayerStore::fileNameOf("dir"), ""},
    };
    for (const auto& k : cases) {
        stop();
        std::error_code ec;
        fs::remove_all(data, ec);
        fs::create_directories(data);
        const std::string path = (fs::path(data) / k.name).string();
        if (k.bytes.empty()) fs::create_directory(path);
        else writeFile(path, k.bytes);
        try {
            start();
            ADD_FAILURE() << k.what << " was accepted";
        } catch (const zone::StoreError& e) {
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << k.what << ": " << e.what();
        }
        if (!k.bytes.empty()) {
            EXPECT_EQ(fileText(path), k.bytes) << k.what;
        }
    }
}

TEST_F(ZoneStoreTest, ADamagedDatabaseIsRefusedWithItsPathAndSQLitesWordsAndNeverWritten) {
    ZoneClient& c = connect();
    login(c, "victim");
    ASSERT_EQ(create(c, "Victim")->state, SUserCreateResponse::STATE_SUCCESS);
    stop();
    // Folded into the main file, so the damage below is the whole store.
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open(db().c_str(), &h), SQLITE_OK);
        sqlite3_exec(h, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
        sqlite3_close(h);
    }
    const std::string good = fileText(db());
    std::string record;
    {
        zone::SqlDb h(db(), false);
        auto& s = h.statement("SELECT record FROM accounts WHERE login_id = 'victim'");
        ASSERT_TRUE(s.step());
        const auto bytes = s.blob(0);
        record.assign(bytes.begin(), bytes.end());
    }
    const size_t recordAt = good.find(record) + record.size() / 2;
    ASSERT_NE(good.find(record), std::string::npos);
    struct Case {
        const char* what;
        std::string bytes;
        const char* words;
    } cases[] = {
        {"not a database", std::string(good.size(), 'x'), "not a database"},
        {"a flipped bit in a record", [&] {
             std::string b = good;
             b[recordAt] ^= 0x04;
             return b;
         }(), "CRC"},
        {"a page header overwritten", [&] {
             std::string b = good;
             for (size_t i = 4096; i < 4096 + 12 && i < b.size(); ++i) b[i] = char(0xff);
             return b;
         }(), "damaged"},
    };
    for (const auto& k : cases) {
        writeFile(db(), k.bytes);
        std::error_code ec;
        fs::remove(db() + "-wal", ec);
        fs::remove(db() + "-shm", ec);
        try {
            start();
            ADD_FAILURE() << k.what << " was accepted";
            stop();
        } catch (const zone::StoreError& e) {
            EXPECT_NE(std::string(e.what()).find(db()), std::string::npos) << k.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(k.words), std::string::npos) << k.what << ": " << e.what();
        }
        EXPECT_EQ(fileText(db()), k.bytes) << k.what << ": the damaged file was written";
    }
}

TEST_P(ZoneStoreIoTest, ARequestRefusedByAFailingDiskLeavesTheStoredAndTheShownPlayerAlike) {
    ZoneClient& c = connect();
    std::string token = login(c, "disk")->zoneToken;
    ASSERT_EQ(create(c, "Before")->state, SUserCreateResponse::STATE_SUCCESS);
    auto u = server->store().find("disk")->user;
    server->store().failCommits(true);
    auto refused = ask<SConfirmShowResponse>(c, [] {
        auto m = std::make_shared<CUserChangeNameRequest>();
        m->newName = "After";
        return m;
    }(), SConfirmShowResponse::MSG_NUM);
    ASSERT_TRUE(refused);
    EXPECT_TRUE(c.received.empty()) << "the change's own answer never left";
    EXPECT_EQ(u->name, "Before") << "the player in memory is rolled back";
    EXPECT_FALSE(server->store().nameTaken("After"));

    // A new account whose first write fails is not half made.
    ZoneClient& fresh = connect();
    fresh.send(loginOf("newcomer"));
    ASSERT_TRUE(pumpZone(*server, {&fresh}, [&] { return !fresh.received.empty(); }));
    EXPECT_FALSE(fresh.take<SZoneLoginResponse>(SZoneLoginResponse::MSG_NUM));
    EXPECT_FALSE(server->store().find("newcomer"));

    server->store().failCommits(false);
    EXPECT_EQ(rename(c, "Later")->status, SUserChangeNameResponse::SUCCESS) << "the next request stands on the store";
    stop();
    start();
    EXPECT_EQ(server->store().find("disk")->user->name, "Later");
    EXPECT_FALSE(server->store().find("newcomer"));
}

// A killed server: its connections are reset, a request it took in and had not answered (its commit still
// waiting) is lost with it, and a new server on the same folder and port has everything it answered.
TEST_P(ZoneStoreIoTest, AKilledServerLosesOnlyWhatItHadNotAnswered) {
    ZoneClient& c = connect();
    const std::string token = login(c, "killed")->zoneToken;
    ASSERT_EQ(create(c, "Answered")->state, SUserCreateResponse::STATE_SUCCESS);
    server->store().holdCommits(true);
    auto m = std::make_shared<CUserChangeNameRequest>();
    m->newName = "Unanswered";
    const int64_t before = server->requestsHandled();
    c.send(m);
    ASSERT_TRUE(pumpZone(*server, {&c}, [&] { return server->requestsHandled() > before; }));
    ASSERT_EQ(server->store().find("killed")->user->name, "Unanswered") << "taken in, its commit waiting";
    const uint16_t port = server->port();
    server->kill();
    server->poll(0);  // a killed server does nothing more
    pollfd p{c.fd(), POLLIN, 0};
    ASSERT_EQ(::poll(&p, 1, 1000), 1) << "the connection neither ended nor was reset";
    uint8_t byte;
    errno = 0;
    EXPECT_EQ(::recv(c.fd(), &byte, 1, MSG_DONTWAIT), -1);
    EXPECT_EQ(errno, ECONNRESET) << "the connection ended as a graceful close ends it";
    EXPECT_FALSE(c.poll(0));
    EXPECT_TRUE(c.received.empty()) << "the waiting reply left";

    server.reset();
    tuneOptions = [port, io = GetParam()](zone::ZoneServerOptions& o) {
        o.port = port;
        o.ioThreads = o.encodeThreads = io;
    };
    start();
    ASSERT_EQ(server->port(), port);
    EXPECT_EQ(server->store().find("killed")->user->name, "Answered");
    EXPECT_FALSE(server->store().nameTaken("Unanswered"));
    ZoneClient& again = connect();
    EXPECT_EQ(login(again, "killed", token)->state, SZoneLoginResponse::SUCCESS) << "the answered token opens it";
}

// Many connections' changes in one commit group: no reply leaves before the group is durable, none is lost,
// each connection's come in the order of its requests, and what they answered is what a restart finds.
TEST_P(ZoneStoreIoTest, AGroupsRepliesLeaveAfterItsCommitEachConnectionsInTheOrderOfItsRequests) {
    auto table = fixtureUserTable();
    table->changeNameCostList = std::vector<int32_t>{0, 0, 0, 0, 0};  // every rename free
    writeTable("UserContainer", table);
    stop();
    start();
    constexpr size_t kClients = 12;
    constexpr int kRenames = 4;
    auto nameOf = [](size_t client, int k) { return "Order" + std::to_string(client) + "x" + std::to_string(k); };
    std::vector<ZoneClient*> all;
    for (size_t i = 0; i < kClients; ++i) {
        ZoneClient& c = connect();
        login(c, "order-" + std::to_string(i));
        ASSERT_TRUE(create(c, "Order" + std::to_string(i)));
        all.push_back(&c);
    }
    server->store().holdCommits(true);
    const int64_t before = server->requestsHandled();
    // Every change at once on each connection: the server reads the next only once the last is answered.
    for (size_t i = 0; i < kClients; ++i)
        for (int k = 0; k < kRenames; ++k) {
            auto m = std::make_shared<CUserChangeNameRequest>();
            m->newName = nameOf(i, k);
            all[i]->send(m);
        }
    ASSERT_TRUE(pumpZone(*server, all, [&] { return server->requestsHandled() == before + int64_t(kClients); }))
        << server->requestsHandled() - before;
    for (int round = 0; round < 20; ++round) pumpZone(*server, all, [] { return false; }, 1);
    EXPECT_EQ(server->requestsHandled(), before + int64_t(kClients)) << "a next request read before an answer";
    for (auto* c : all)
        EXPECT_FALSE(c->take<SUserChangeNameResponse>(SUserChangeNameResponse::MSG_NUM)) << "answered before its commit";
    server->store().holdCommits(false);
    std::vector<std::vector<std::string>> got(kClients);
    auto allIn = [&] {
        for (size_t i = 0; i < kClients; ++i)
            while (auto a = all[i]->take<SUserChangeNameResponse>(SUserChangeNameResponse::MSG_NUM))
                got[i].push_back(a->status == SUserChangeNameResponse::SUCCESS ? a->newName : "refused");
        for (const auto& g : got)
            if (g.size() < size_t(kRenames)) return false;
        return true;
    };
    ASSERT_TRUE(pumpZone(*server, all, allIn));
    for (size_t i = 0; i < kClients; ++i) {
        std::vector<std::string> want;
        for (int k = 0; k < kRenames; ++k) want.push_back(nameOf(i, k));
        EXPECT_EQ(got[i], want) << "client " << i;
    }
    stop();
    start();
    for (size_t i = 0; i < kClients; ++i)
        EXPECT_EQ(server->store().find("order-" + std::to_string(i))->user->name, nameOf(i, kRenames - 1))
            << "client " << i;
}

// A connection that goes while its request waits for the commit: the change stays (it was taken in), nothing is
// answered to it, and the others are answered as before.
TEST_P(ZoneStoreIoTest, AConnectionClosedMidRequestKeepsItsChangeAndTheOthersAreAnswered) {
    ZoneClient& leaver = connect();
    login(leaver, "leaver");
    ASSERT_EQ(create(leaver, "Staying")->state, SUserCreateResponse::STATE_SUCCESS);
    ZoneClient& other = connect();
    login(other, "other");
    server->store().holdCommits(true);
    const int64_t before = server->requestsHandled();
    auto m = std::make_shared<CUserChangeNameRequest>();
    m->newName = "Left";
    leaver.send(m);
    ASSERT_TRUE(pumpZone(*server, {&leaver}, [&] { return server->requestsHandled() > before; }));
    leaver.close();
    ASSERT_TRUE(pumpZone(*server, {}, [&] { return server->connectionCount() == 1; })) << "the close went unseen";
    EXPECT_TRUE(logHas("closed: by the client"));
    server->store().holdCommits(false);
    server->settle();
    EXPECT_EQ(create(other, "Other")->state, SUserCreateResponse::STATE_SUCCESS);
    stop();
    start();
    EXPECT_EQ(server->store().find("leaver")->user->name, "Left");
}

// A test that steps its clients and the server from one thread: what the clients sent is answered by one settle(),
// the answer in the client's socket when it returns, wherever the sockets are served.
TEST_P(ZoneStoreIoTest, ASettledServerHasAnsweredWhatItsClientsSent) {
    ZoneClient& c = connect();
    c.send(loginOf("stepped"));
    auto m = std::make_shared<CUserCreateRequest>();
    m->name = "Stepped";
    c.send(m);  // read once the login is answered
    server->settle();
    ASSERT_TRUE(c.poll(0));
    EXPECT_TRUE(c.take<SZoneLoginResponse>(SZoneLoginResponse::MSG_NUM));
    EXPECT_TRUE(c.take<SUserCreateResponse>(SUserCreateResponse::MSG_NUM));
}

INSTANTIATE_TEST_SUITE_P(IoThreads, ZoneStoreIoTest, ::testing::Values(0, 2),
                         [](const auto& p) { return p.param ? "Threaded" : "OnTheLoop"; });

// A store of its own that commits in end(), so a test decides which request's commit fails.
class DirectStore {
public:
    DirectStore() { reopen(); }
    ~DirectStore() {
        store_.reset();
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    PlayerStore& operator*() { return *store_; }
    PlayerStore* operator->() { return store_.get(); }
    // One request: adds `money` to the player and keeps his new money as the feature state "purse"; a user id
    // given becomes the player's.
    uint64_t request(const std::string& loginId, double money, const std::string& userId = "") {
        store_->begin();
        auto a = store_->find(loginId);
        if (!a) {
            a = store_->create(loginId);
            a->user = std::make_shared<DUserInfo>();
            a->user->id = "u-" + loginId;
        }
        if (!userId.empty()) a->user->id = userId;
        a->user->money += money;
        const auto m = static_cast<uint8_t>(a->user->money);
        store_->putState("purse", loginId, std::vector<uint8_t>{m});
        return deferEnds ? store_->endDeferred() : store_->end();
    }
    // Requests end as the server's do in a pass (endDeferred), their players encoded by this many threads.
    bool deferEnds = false;
    int encodeThreads = 0;
    // SQL run on the database beside the store, as another program (or a damaged disk) would.
    void meddle(const std::string& sql) { zone::SqlDb(databasePath(), false).exec(sql); }
    const std::string& folder() const { return folder_; }
    std::string databasePath() const { return (fs::path(folder_) / PlayerStore::DATABASE).string(); }
    // A fresh start on what the disk holds.
    // Throws as the start does (the store is then gone).
    void reopen() {
        store_.reset();
        store_ = std::make_unique<PlayerStore>(folder_, false, encodeThreads);
    }
    // The player's money and purse as the store holds them.
    std::pair<double, int> inMemory(const std::string& loginId) {
        auto a = store_->find(loginId);
        const auto* purse = store_->state("purse", loginId);
        return {a && a->user ? a->user->money : -1, purse && !purse->empty() ? (*purse)[0] : -1};
    }

private:
    std::string folder_ = makeTempFolder("direct");
    std::unique_ptr<PlayerStore> store_;
};

TEST_F(ZoneStoreTest, AFailedCommitUndoesEveryRequestOnItAndLeavesMemoryAndDiskAlike) {
    struct Step {
        const char* player;
        double money;
        bool diskFails;
    };
    const struct Case {
        const char* what;
        std::vector<Step> steps;
    } cases[] = {
        {"two requests on one player and one on another, all refused by the disk",
         {{"p", 1, true}, {"p", 2, true}, {"q", 5, true}}},
        {"requests the disk would take, after a failed one they stand on",
         {{"p", 1, true}, {"p", 2, false}, {"q", 5, false}}},
        {"a failure after a success keeps the success", {{"q", 5, false}, {"p", 1, true}, {"p", 2, false}}},
    };
    for (const auto& k : cases) {
        DirectStore s;
        s.request("p", 10);
        s.request("q", 20);
        ASSERT_EQ(s->durable().size(), 2u);
        std::map<std::string, double> want{{"p", 10}, {"q", 20}};
        bool failedYet = false;
        for (const auto& step : k.steps) {
            s->failCommits(step.diskFails);
            ASSERT_NE(s.request(step.player, step.money), 0u);
            failedYet = failedYet || step.diskFails;
            if (!failedYet) want[step.player] += step.money;
        }
        s->failCommits(false);
        std::vector<bool> answered, committed;
        for (const auto& [ticket, ok] : s->durable()) committed.push_back(ok);
        failedYet = false;
        for (const auto& step : k.steps) answered.push_back(!(failedYet = failedYet || step.diskFails));
        EXPECT_EQ(committed, answered) << k.what << ": each request after the failure fails with it";
        for (const auto& [player, money] : want)
            EXPECT_EQ(s.inMemory(player), std::pair(money, int(money))) << k.what << ": " << player << " in memory";
        s.reopen();
        for (const auto& [player, money] : want)
            EXPECT_EQ(s.inMemory(player), std::pair(money, int(money))) << k.what << ": " << player << " on disk";
        // Once the failure is taken, the next request stands on the undone state and commits.
        s.request("p", 3);
        const auto news = s->durable();
        ASSERT_EQ(news.size(), 1u) << k.what;
        EXPECT_TRUE(news[0].second) << k.what;
        s.reopen();
        EXPECT_EQ(s.inMemory("p").first, want["p"] + 3) << k.what;
    }
}

// Requests ended together, as in one pass of the server, have their players encoded at once (here by three
// threads): a request that finds a player changed earlier in the pass stands on that change, one that changed
// nothing is answered without a write, and a disk that refuses the group takes every one of them back.
TEST_F(ZoneStoreTest, RequestsEndedTogetherStandOnEachOtherAndAFailingDiskTakesThemAllBack) {
    DirectStore s;
    s.encodeThreads = 2;
    s.reopen();
    const std::vector<std::string> players{"p", "q", "r", "s", "t", "u"};
    for (const auto& player : players) s.request(player, 10);
    ASSERT_EQ(s->durable().size(), players.size());
    s.deferEnds = true;
    std::vector<uint64_t> tickets;
    for (const auto& player : players) tickets.push_back(s.request(player, 1));
    // A refused request on p, after p's change in the pass: it is rolled back to that change, not before it.
    s->begin();
    s->find("p")->user->money += 100;
    s->rollback();
    EXPECT_EQ(s.inMemory("p"), std::pair(11.0, 11)) << "the refusal undid the change before it";
    s->begin();
    s->find("q");
    tickets.push_back(s->endDeferred());
    s->finishDeferred();
    std::vector<uint64_t> answered;
    for (const auto& [ticket, ok] : s->durable()) {
        EXPECT_TRUE(ok) << ticket;
        answered.push_back(ticket);
    }
    std::sort(answered.begin(), answered.end());
    EXPECT_EQ(answered, tickets) << "every request of the pass is answered, the one that changed nothing too";
    s.reopen();
    for (const auto& player : players) EXPECT_EQ(s.inMemory(player), std::pair(11.0, 11)) << player << " on disk";

    s->failCommits(true);
    for (const auto& player : players) s.request(player, 5);
    s->finishDeferred();
    for (const auto& [ticket, ok] : s->durable()) EXPECT_FALSE(ok) << ticket;
    s->failCommits(false);
    for (const auto& player : players) EXPECT_EQ(s.inMemory(player), std::pair(11.0, 11)) << player << " in memory";
    s.reopen();
    for (const auto& player : players) EXPECT_EQ(s.inMemory(player), std::pair(11.0, 11)) << player << " on disk";
}

TEST_F(ZoneStoreTest, AWriteThatFailsInAGroupCommitFailsItsRequestAndTheLaterOnesAndKeepsTheEarlier) {
    const struct Case {
        const char* what;
        std::vector<const char*> group;  // one request each, one group commit; q's record cannot be written
    } cases[] = {
        {"the failing write first", {"q", "p", "r"}},
        {"the failing write between two", {"p", "q", "r", "p"}},
        {"the failing write last", {"p", "r", "q"}},
    };
    for (const auto& k : cases) {
        DirectStore s;
        for (const char* player : {"p", "q", "r"}) s.request(player, 10);
        ASSERT_EQ(s->durable().size(), 3u);
        s.meddle("CREATE TRIGGER refuse_q BEFORE UPDATE ON accounts WHEN NEW.login_id = 'q' "
                 "BEGIN SELECT RAISE(ABORT, 'no room for q'); END");
        std::map<std::string, double> want{{"p", 10}, {"q", 10}, {"r", 10}};
        std::vector<bool> answered;
        bool failedYet = false;
        s->holdCommits(true);
        for (const char* player : k.group) {
            ASSERT_NE(s.request(player, 1), 0u);
            failedYet = failedYet || std::string(player) == "q";
            answered.push_back(!failedYet);
            if (!failedYet) want[player] += 1;
        }
        s->holdCommits(false);
        std::vector<bool> committed;
        for (const auto& [ticket, ok] : s->durable()) committed.push_back(ok);
        EXPECT_EQ(committed, answered) << k.what;
        for (const auto& [player, money] : want)
            EXPECT_EQ(s.inMemory(player), std::pair(money, int(money))) << k.what << ": " << player << " in memory";
        s.reopen();
        for (const auto& [player, money] : want)
            EXPECT_EQ(s.inMemory(player), std::pair(money, int(money))) << k.what << ": " << player << " on disk";
    }
}

TEST_F(ZoneStoreTest, AStoredPlayerWhoseRowIsGoneIsWrittenWholeAgainAndANewUserIdIsFoundAfterARestart) {
    DirectStore s;
    s.request("p", 10);
    s.request("q", 20);
    ASSERT_EQ(s->durable().size(), 2u);
    s.meddle("DELETE FROM accounts WHERE login_id = 'p'");
    s.request("p", 1);
    s.request("q", 2, "u-renamed");
    auto news = s->durable();
    ASSERT_EQ(news.size(), 2u);
    EXPECT_TRUE(news[0].second && news[1].second);
    s.reopen();
    EXPECT_EQ(s.inMemory("p"), std::pair(11.0, 11)) << "a change is never answered without its record on disk";
    ASSERT_TRUE(s->findByUserId("u-renamed"));
    EXPECT_EQ(s->findByUserId("u-renamed")->loginId, "q");
    EXPECT_FALSE(s->findByUserId("u-q"));
}

// A value as an SQL literal.
std::string hexLiteral(const std::vector<uint8_t>& bytes) {
    static const char* hex = "0123456789abcdef";
    std::string out = "X'";
    for (uint8_t b : bytes) {
        out += hex[b >> 4];
        out += hex[b & 15];
    }
    return out + "'";
}

int64_t crcOf(const std::vector<uint8_t>& b) { return int64_t(crc32(crc32(0, nullptr, 0), b.data(), uInt(b.size()))); }

TEST_F(ZoneStoreTest, ARecordOfTheFirstVersionIsReadAndItsNextChangeIsStoredPacked) {
    DirectStore s;
    s.request("p", 10);
    s.request("q", 10);
    ASSERT_EQ(s->durable().size(), 2u);
    // p's row as a server of the first version wrote it: the object itself.
    auto old = std::make_shared<zone::ZoneAccount>();
    old->loginId = "p";
    old->user = std::make_shared<DUserInfo>();
    old->user->id = "u-p";
    old->user->money = 42;
    const auto plain = amf::encodeAs(old);
    s.meddle("UPDATE accounts SET version = 1, crc = " + std::to_string(crcOf(plain)) + ", record = " +
             hexLiteral(plain) + " WHERE login_id = 'p'");
    s.reopen();
    EXPECT_EQ(s.inMemory("p").first, 42);
    EXPECT_EQ(s.inMemory("q").first, 10);
    s.request("p", 1);
    ASSERT_EQ(s->durable().size(), 1u);
    const auto row = [&] {
        zone::SqlDb h(s->databasePath(), false);
        auto& st = h.statement("SELECT version, record FROM accounts WHERE login_id = 'p'");
        EXPECT_TRUE(st.step());
        return std::pair(st.integer(0), st.blob(1));
    }();
    EXPECT_EQ(row.first, PlayerStore::ACCOUNT_SCHEMA);
    EXPECT_LT(row.second.size(), plain.size()) << "stored packed";
    s.reopen();
    EXPECT_EQ(s.inMemory("p").first, 43);
}

TEST_F(ZoneStoreTest, ADamagedDictionaryOrRecordVersionIsRefusedWithThePathAndNeverRepaired) {
    const struct Case {
        const char* what;
        const char* sql;
        const char* words;
    } cases[] = {
        {"a dictionary that fails its CRC", "UPDATE record_dictionary SET bytes = X'00'", "dictionary fails its CRC"},
        {"a record of no version", "UPDATE accounts SET version = 0 WHERE login_id = 'p'", "has no version"},
        {"a record newer than the server", "UPDATE accounts SET version = 99 WHERE login_id = 'p'", "newer than"},
    };
    for (const auto& k : cases) {
        DirectStore s;
        s.request("p", 10);
        ASSERT_EQ(s->durable().size(), 1u);
        s.meddle(k.sql);
        for (int start = 0; start < 2; ++start) {
            try {
                s.reopen();
                ADD_FAILURE() << k.what << " was accepted";
            } catch (const zone::StoreError& e) {
                EXPECT_NE(std::string(e.what()).find(s.folder()), std::string::npos) << k.what << ": " << e.what();
                EXPECT_NE(std::string(e.what()).find(k.words), std::string::npos) << k.what << ": " << e.what();
            }
        }
    }
}

TEST_F(ZoneStoreTest, ARankingPageIsOrderedByScoreThenByTheTimeItWasReached) {
    auto& s = server->store();
    const struct {
        const char* user;
        int64_t score, at;
    } rows[] = {{"a", 50, 3}, {"b", 70, 9}, {"c", 50, 1}, {"d", 10, 0}, {"e", 70, 2}};
    for (const auto& r : rows) s.setScore("arena", r.user, r.score, r.at);
    s.setScore("other", "a", 999, 0);
    s.setScore("arena", "d", 60, 5);  // a new score replaces the old
    server->settle();
    std::vector<std::string> order;
    for (const auto& r : s.rankingPage("arena", 0, 10)) order.push_back(r.userId + ":" + std::to_string(r.rank));
    EXPECT_EQ(order, (std::vector<std::string>{"e:1", "b:2", "d:3", "c:4", "a:5"}));
    auto page = s.rankingPage("arena", 2, 2);
    ASSERT_EQ(page.size(), 2u);
    EXPECT_EQ(page[0].userId, "d");
    EXPECT_EQ(page[0].rank, 3);
    EXPECT_EQ(s.rankOf("arena", "c"), 4);
    EXPECT_EQ(s.rankOf("arena", "nobody"), 0);
    s.removeScore("arena", "e");
    server->settle();
    EXPECT_EQ(s.rankOf("arena", "b"), 1);
}

TEST_F(ZoneStoreTest, TheRankingShownIsTheCommittedOneAndOutlivesARestart) {
    auto& s = server->store();
    s.setScore("arena", "a", 10, 1);
    s.setScore("arena", "b", 20, 2);
    server->settle();
    s.failCommits(true);
    s.setScore("arena", "c", 99, 0);
    s.removeScore("arena", "b");
    server->settle();
    s.failCommits(false);
    EXPECT_EQ(s.rankOf("arena", "c"), 0) << "a score whose commit failed is not shown";
    EXPECT_EQ(s.rankOf("arena", "b"), 1);
    s.setScore("arena", "a", 30, 3);
    stop();
    start();
    std::vector<std::string> order;
    for (const auto& r : server->store().rankingPage("arena", 0, 10)) order.push_back(r.userId);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
}

TEST_F(ZoneStoreTest, GuildsFriendsAndMailOutliveARestart) {
    auto& s = server->store();
    s.joinGuild("g1", "a", 1, 10);
    s.joinGuild("g1", "b", 0, 20);
    s.joinGuild("g2", "b", 0, 30);  // one guild per player: b moves
    s.addFriend("a", "c", 5);
    s.sendMail("a", "c", 7, {1, 2, 3});
    s.sendMail("a", "b", 8, {4});
    stop();
    start();
    auto& t = server->store();
    EXPECT_EQ(t.guildMembers("g1"), (std::vector<std::string>{"a"}));
    EXPECT_EQ(t.guildOf("b"), "g2");
    EXPECT_EQ(t.friendsOf("c"), (std::vector<std::string>{"a"})) << "a link holds both ways";
    auto mail = t.mailOf("a", 10);
    ASSERT_EQ(mail.size(), 2u);
    EXPECT_EQ(mail[0].from, "b") << "newest first";
    EXPECT_EQ(mail[1].body, (std::vector<uint8_t>{1, 2, 3}));
    t.markMailRead(mail[1].id);
    t.deleteMail(mail[0].id);
    t.removeFriend("c", "a");
    t.leaveGuild("a");
    server->settle();
    mail = t.mailOf("a", 10);
    ASSERT_EQ(mail.size(), 1u);
    EXPECT_TRUE(mail[0].read);
    EXPECT_TRUE(t.friendsOf("a").empty());
    EXPECT_EQ(t.guildOf("a"), "");
}

}  // namespace
}  // namespace vt::test
