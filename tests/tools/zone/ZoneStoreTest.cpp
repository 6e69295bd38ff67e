// The zone server's SQLite store: the former per-account files imported once, a damaged database refused as it
// was found, a refused or failed request undone in memory and on disk alike, and the cross-account tables.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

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

// Every file of a folder and its bytes.
std::map<std::string, std::string> folderBytes(const std::string& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out[e.path().filename().string()] = fileText(e.path().string());
    return out;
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
    // The table's row holds the login id, the user id and the name one after the other; the user id's index
    // entry is the user id found neither there nor in the record.
    const std::string userId = [&] {
        zone::SqlDb h(db(), false);
        auto& s = h.statement("SELECT user_id FROM accounts WHERE login_id = 'victim'");
        EXPECT_TRUE(s.step());
        return s.text(0);
    }();
    const size_t rowAt = good.find("victim" + userId + "Victim");
    ASSERT_NE(rowAt, std::string::npos);
    std::vector<size_t> userIdAt;
    for (size_t at = good.find(userId); at != std::string::npos; at = good.find(userId, at + 1))
        if (at != rowAt + 6 && (at < good.find(record) || at >= good.find(record) + record.size())) userIdAt.push_back(at);
    ASSERT_EQ(userIdAt.size(), 1u) << "the user id index's entry";
    const size_t userIndexAt = userIdAt[0];
    // A database of another program, in the rollback journal's mode: its accounts table has no user id.
    const std::string foreign = [&] {
        const std::string path = db() + ".foreign";
        sqlite3* h = nullptr;
        EXPECT_EQ(sqlite3_open(path.c_str(), &h), SQLITE_OK);
        sqlite3_exec(h, "CREATE TABLE accounts(login_id TEXT PRIMARY KEY, name TEXT); INSERT INTO accounts VALUES('a', 'b')",
                     nullptr, nullptr, nullptr);
        sqlite3_close(h);
        std::string bytes = fileText(path);
        fs::remove(path);
        return bytes;
    }();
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
        // The row's columns stand side by side; its login id's index entry keeps the old one, so quick_check
        // passes and only a check of the indexes sees it.
        {"a flipped byte of the account's login id", [&] {
             std::string b = good;
             b[rowAt] ^= 0x01;
             return b;
         }(), "index"},
        {"a flipped byte in the user id index", [&] {
             std::string b = good;
             b[userIndexAt] ^= 0x01;
             return b;
         }(), "accounts_by_user"},
        {"an empty file", "", "0 bytes"},
        {"a file cut short by whole pages", good.substr(0, 2 * 4096), "cut short"},
        {"a file cut inside a page", good.substr(0, good.size() - 100), "cut short"},
        {"another program's tables, short of columns", foreign, "has no column"},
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
        EXPECT_FALSE(fs::exists(db() + "-wal") || fs::exists(db() + "-shm")) << k.what << ": files were made beside it";
    }
    writeFile(db(), good);
    start();
    EXPECT_TRUE(server->store().find("victim")) << "the undamaged store opens";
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

// An answer stands on the disk: a server killed the moment a change is answered leaves it to the next one, with
// the values the answer told.
TEST_P(ZoneStoreIoTest, AChangeIsOnDiskByTheTimeItsAnswerArrives) {
    ZoneClient& c = connect();
    login(c, "durable");
    ASSERT_EQ(create(c, "Before")->state, SUserCreateResponse::STATE_SUCCESS);
    auto a = rename(c, "After");
    ASSERT_TRUE(a);
    ASSERT_EQ(a->status, SUserChangeNameResponse::SUCCESS);
    EXPECT_EQ(a->newName, "After");
    server->kill();
    server.reset();
    start();
    auto stored = server->store().find("durable");
    ASSERT_TRUE(stored && stored->user);
    EXPECT_EQ(stored->user->name, "After");
    EXPECT_EQ(stored->user->changeNameTime, a->usedChangeTime);
    EXPECT_EQ(stored->user->cash, a->userCash);
    EXPECT_TRUE(server->store().nameTaken("After"));
    EXPECT_FALSE(server->store().nameTaken("Before"));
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

// A burst read in one pass: the writer gets the first requests' changes while the loop still handles the last
// ones, rather than every commit of the burst waiting for its last handler; all are answered and stored.
TEST_F(ZoneStoreTest, ALongPassHandsItsFirstChangesToTheWriterBeforeItsLastHandler) {
    constexpr size_t kClients = 150;
    std::vector<uint64_t> handedAtEachLogin;
    tuneOptions = [&](zone::ZoneServerOptions& o) {
        o.log = [this, &handedAtEachLogin](const std::string& l) {
            logLines.push_back(l);
            if (server && l.find(" <- " + std::to_string(CZoneLoginRequest::MSG_NUM)) != std::string::npos)
                handedAtEachLogin.push_back(server->store().handedOver());
        };
    };
    stop();
    start();
    std::vector<ZoneClient*> all;
    for (size_t i = 0; i < kClients; ++i) all.push_back(&connect());
    // Every login sent before the server reads any: one pass takes them all in.
    for (size_t i = 0; i < kClients; ++i) all[i]->send(loginOf("burst-" + std::to_string(i)));
    std::vector<bool> answered(kClients);
    ASSERT_TRUE(pumpZone(*server, all, [&] {
        for (size_t i = 0; i < kClients; ++i)
            if (!answered[i]) answered[i] = all[i]->take<SZoneLoginResponse>(SZoneLoginResponse::MSG_NUM) != nullptr;
        return std::find(answered.begin(), answered.end(), false) == answered.end();
    }));
    ASSERT_EQ(handedAtEachLogin.size(), kClients);
    EXPECT_EQ(handedAtEachLogin.front(), 0u);
    EXPECT_GT(handedAtEachLogin.back(), 0u) << "nothing reached the writer before the pass's last handler";
    stop();
    start();
    for (size_t i = 0; i < kClients; ++i) EXPECT_TRUE(server->store().find("burst-" + std::to_string(i))) << i;
}

// The log's sync after a group's commit fails: what the disk holds is unknown, so none of the group is answered
// as stored, each player in memory is as before, and no later change is answered as stored either; a restart
// opens the store whole, each player as before or as changed.
TEST_P(ZoneStoreIoTest, AFailedSyncOfTheLogAnswersNoneOfItsGroupAsStoredNorAnythingAfter) {
    auto table = fixtureUserTable();
    table->changeNameCostList = std::vector<int32_t>{0, 0, 0, 0, 0};
    writeTable("UserContainer", table);
    stop();
    start();
    std::vector<ZoneClient*> all;
    for (const char* who : {"synca", "syncb"}) {
        ZoneClient& c = connect();
        login(c, who);
        ASSERT_EQ(create(c, std::string("Before") + who)->state, SUserCreateResponse::STATE_SUCCESS);
        all.push_back(&c);
    }
    server->store().holdCommits(true);
    const int64_t before = server->requestsHandled();
    for (size_t i = 0; i < all.size(); ++i) {
        auto m = std::make_shared<CUserChangeNameRequest>();
        m->newName = "After" + std::to_string(i);
        all[i]->send(m);
    }
    ASSERT_TRUE(pumpZone(*server, all, [&] { return server->requestsHandled() == before + 2; }));
    server->store().failNextSync();
    server->store().holdCommits(false);
    for (auto* c : all) {
        ASSERT_TRUE(pumpZone(*server, all, [&] { return !c->received.empty(); }));
        EXPECT_TRUE(c->take<SConfirmShowResponse>(SConfirmShowResponse::MSG_NUM)) << "refused aloud";
        EXPECT_FALSE(c->take<SUserChangeNameResponse>(SUserChangeNameResponse::MSG_NUM)) << "answered as stored";
    }
    EXPECT_EQ(server->store().find("synca")->user->name, "Beforesynca");
    EXPECT_EQ(server->store().find("syncb")->user->name, "Beforesyncb");
    EXPECT_FALSE(server->store().nameTaken("After0"));
    // The next change syncs well on its own, but stands on a disk that failed: refused too.
    auto later = std::make_shared<CUserChangeNameRequest>();
    later->newName = "Later";
    all[0]->send(later);
    ASSERT_TRUE(pumpZone(*server, all, [&] { return !all[0]->received.empty(); }));
    EXPECT_FALSE(all[0]->take<SUserChangeNameResponse>(SUserChangeNameResponse::MSG_NUM));
    EXPECT_EQ(server->store().find("synca")->user->name, "Beforesynca");
    stop();
    start();
    for (const auto& [who, after] : {std::pair{"synca", "After0"}, std::pair{"syncb", "After1"}}) {
        auto a = server->store().find(who);
        ASSERT_TRUE(a && a->user) << who;
        EXPECT_TRUE(a->user->name == std::string("Before") + who || a->user->name == after) << who << ": " << a->user->name;
    }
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
    void close() { store_.reset(); }
    // The player's money and purse as the store holds them.
    std::pair<double, int> inMemory(const std::string& loginId) {
        auto a = store_->find(loginId);
        const auto* purse = store_->state("purse", loginId);
        return {a && a->user ? a->user->money : -1, purse && !purse->empty() ? (*purse)[0] : -1};
    }
    // The tickets the writer answered since the last take, in order; each must have been stored.
    std::vector<uint64_t> answeredStored() {
        std::vector<uint64_t> answered;
        for (const auto& [ticket, ok] : store_->durable()) {
            EXPECT_TRUE(ok) << ticket;
            answered.push_back(ticket);
        }
        std::sort(answered.begin(), answered.end());
        return answered;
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
    EXPECT_EQ(s.answeredStored(), tickets) << "every request of the pass is answered, the one that changed nothing too";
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

// A slice of a pass is encoded by the pool's threads while the next requests are handled: one that finds a
// player of the slice stands on the slice's change, and the slice's rows are the players as it left them.
TEST_F(ZoneStoreTest, ASliceEncodedBesideTheNextRequestsIsWhatTheyStandOnAndWhatTheDiskHolds) {
    DirectStore s;
    s.encodeThreads = 3;
    s.reopen();
    const std::vector<std::string> players{"p", "q", "r", "s", "t", "u", "v", "w"};
    for (const auto& player : players) s.request(player, 10);
    ASSERT_EQ(s->durable().size(), players.size());
    s.deferEnds = true;
    std::vector<uint64_t> tickets;
    for (const auto& player : players) tickets.push_back(s.request(player, 1));
    s->startDeferred();
    // No failure to take: the next requests go on while the slice is encoded.
    EXPECT_TRUE(s->durable().empty()) << "the started slice was answered before it reached the writer";
    tickets.push_back(s.request("p", 2));
    tickets.push_back(s.request("q", 0));
    s->finishDeferred();
    EXPECT_EQ(s.answeredStored(), tickets);
    std::map<std::string, double> want;
    for (const auto& player : players) want[player] = 11;
    want["p"] = 13;
    for (const auto& [player, money] : want)
        EXPECT_EQ(s.inMemory(player).first, money) << player << " in memory";
    s.reopen();
    for (const auto& [player, money] : want) EXPECT_EQ(s.inMemory(player).first, money) << player << " on disk";
}

// Slices started while the ones before them are still encoding: none waits for another, their rows reach the disk
// in the order of their requests, and a request that finds a player of the oldest one stands on its change.
TEST_F(ZoneStoreTest, SlicesStartedWhileTheOnesBeforeStillEncodeReachTheDiskInTheirOrder) {
    DirectStore s;
    s.encodeThreads = 3;
    s.reopen();
    const std::vector<std::vector<std::string>> slices{{"p", "q"}, {"r", "s"}, {"t", "u"}, {"v", "w"}};
    for (const auto& slice : slices)
        for (const auto& player : slice) s.request(player, 10);
    ASSERT_EQ(s->durable().size(), 8u);
    s.deferEnds = true;
    std::vector<uint64_t> tickets;
    for (const auto& slice : slices) {
        for (const auto& player : slice) tickets.push_back(s.request(player, 1));
        s->startDeferred();
    }
    tickets.push_back(s.request("p", 2));
    s->finishDeferred();
    s->waitDurable();
    std::vector<uint64_t> order;
    for (const auto& [ticket, ok] : s->durable()) {
        EXPECT_TRUE(ok) << ticket;
        order.push_back(ticket);
    }
    EXPECT_EQ(order, tickets) << "the writer took the slices out of their order";
    EXPECT_EQ(s.inMemory("p").first, 13);
    s.reopen();
    for (const auto& slice : slices)
        for (const auto& player : slice) EXPECT_EQ(s.inMemory(player).first, player == "p" ? 13 : 11) << player;
}

// A failed commit's news is taken while later requests on its player still wait for their encoding (started or
// not): they stand on the failed change, so they fail with it, and nothing of either is kept.
TEST_F(ZoneStoreTest, RequestsStillToEncodeWhenAFailureIsTakenFailWithIt) {
    for (const bool started : {false, true}) {
        const std::string what = started ? "a started slice" : "a slice not yet started";
        DirectStore s;
        s.encodeThreads = 2;
        s.reopen();
        s.request("p", 10);
        ASSERT_EQ(s->durable().size(), 1u);
        s.deferEnds = true;
        s->failCommits(true);
        s.request("p", 1);
        s->finishDeferred();  // refused by the disk; its news waits
        s->failCommits(false);
        s.request("p", 2);
        if (started) s->startDeferred();
        std::vector<bool> committed;
        for (const auto& [ticket, ok] : s->durable()) committed.push_back(ok);
        EXPECT_EQ(committed, (std::vector<bool>{false, false})) << what;
        EXPECT_EQ(s.inMemory("p").first, 10) << what << ": in memory";
        s.request("p", 3);
        s->finishDeferred();
        const auto news = s->durable();
        ASSERT_EQ(news.size(), 1u) << what;
        EXPECT_TRUE(news[0].second) << what;
        s.reopen();
        EXPECT_EQ(s.inMemory("p").first, 13) << what << ": on disk";
    }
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
        // The CRC covers the record alone: what passes it is still read through, and its columns matched.
        {"a record that passes its CRC and does not decode",
         "UPDATE accounts SET version = 1, record = X'0a0b01', crc = 1713747353 WHERE login_id = 'p'", "does not decode"},
        {"another login id on the account's row", "UPDATE accounts SET login_id = 'intruder' WHERE login_id = 'p'",
         "is the account p's"},
        {"another user id on the account's row", "UPDATE accounts SET user_id = 'u-x' WHERE login_id = 'p'",
         "names the user u-p"},
        {"a table short of a column", "ALTER TABLE mail DROP COLUMN read", "has no column read"},
    };
    ASSERT_EQ(crcOf({0x0a, 0x0b, 0x01}), 1713747353);
    for (const auto& k : cases) {
        DirectStore s;
        s.request("p", 10);
        ASSERT_EQ(s->durable().size(), 1u);
        s.meddle(k.sql);
        s.close();
        const auto before = folderBytes(s.folder());
        for (int start = 0; start < 2; ++start) {
            try {
                s.reopen();
                ADD_FAILURE() << k.what << " was accepted";
            } catch (const zone::StoreError& e) {
                EXPECT_NE(std::string(e.what()).find(s.folder()), std::string::npos) << k.what << ": " << e.what();
                EXPECT_NE(std::string(e.what()).find(k.words), std::string::npos) << k.what << ": " << e.what();
            }
            EXPECT_EQ(folderBytes(s.folder()), before) << k.what << ": a refused start changed the folder";
        }
    }
}

// The store's files as a killed server leaves them: the database and its log, copied while the store is open.
std::map<std::string, std::string> killedImage(DirectStore& s) {
    std::map<std::string, std::string> out;
    for (const char* tail : {"", "-wal"}) out[std::string(PlayerStore::DATABASE) + tail] = fileText(s.databasePath() + tail);
    return out;
}

void writeImage(const std::string& folder, const std::map<std::string, std::string>& files) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::create_directories(folder);
    for (const auto& [name, bytes] : files) writeFile((fs::path(folder) / name).string(), bytes);
}

// The log with every frame's checksum made again from its header's on (its words in the magic's order), as a
// log written with those bytes would carry them.
std::string rechecksummed(std::string log, size_t pageSize) {
    auto at = [&](size_t i) { return reinterpret_cast<uint8_t*>(log.data()) + i; };
    auto be32 = [](const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; };
    const bool bigEndian = be32(at(0)) & 1;
    auto word = [&](const uint8_t* p) {
        return bigEndian ? be32(p) : uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
    };
    uint32_t a = 0, b = 0;
    auto add = [&](const uint8_t* p, size_t n) {
        for (size_t i = 0; i < n; i += 8) {
            a += word(p + i) + b;
            b += word(p + i + 4) + a;
        }
    };
    auto put = [](uint8_t* p, uint32_t v) {
        for (int k = 0; k < 4; ++k) p[k] = uint8_t(v >> (24 - 8 * k));
    };
    add(at(0), 24);
    for (size_t f = 32; f + 24 + pageSize <= log.size(); f += 24 + pageSize) {
        add(at(f), 8);
        add(at(f + 24), pageSize);
        put(at(f + 16), a);
        put(at(f + 20), b);
    }
    return log;
}

// A log whose frame fails its checksum: SQLite reads up to it and drops the answered commits after it, so the
// start is refused; a torn last frame (a commit that was never answered) is read as SQLite reads it. A frame of
// page 0 ends SQLite's reading as a failing checksum does, whatever its checksum.
TEST_F(ZoneStoreTest, ALogWithAFailingFrameBeforeACommitIsRefusedAndATornTailIsNot) {
    DirectStore s;
    for (const char* p : {"p", "q", "r"}) s.request(p, 10);
    ASSERT_EQ(s->durable().size(), 3u);
    const auto image = killedImage(s);
    const std::string log = image.at(std::string(PlayerStore::DATABASE) + "-wal");
    constexpr size_t kFrame = 24 + 4096;
    ASSERT_GE(log.size(), 32 + 3 * kFrame) << "a log of several commits";
    auto changed = [&](size_t at) {
        std::string b = log;
        b[at] ^= 0x10;
        return b;
    };
    ASSERT_EQ(rechecksummed(log, 4096), log) << "the checksums are made as SQLite makes them";
    auto pageZero = [&] {
        std::string b = log;
        b.replace(32, 4, 4, '\0');
        return rechecksummed(b, 4096);
    };
    const struct Case {
        const char* what;
        std::string log;
        const char* words;  // null: accepted
    } cases[] = {
        {"as the kill left it", log, nullptr},
        {"its last frame torn", log.substr(0, log.size() - 1000), nullptr},
        {"a byte of the first frame's page", changed(32 + 24 + 200), "frame 1 fails its checksum"},
        {"a byte of the first frame's salt", changed(32 + 8), "frame 1 fails its checksum"},
        {"a byte of the header's salt", changed(16), "header fails its checksum"},
        {"the first frame's page 0, every checksum made right", pageZero(), "frame 1 names no page"},
    };
    const std::string folder = s.folder() + "-image";
    for (const auto& k : cases) {
        auto files = image;
        files[std::string(PlayerStore::DATABASE) + "-wal"] = k.log;
        writeImage(folder, files);
        try {
            PlayerStore opened(folder, false);
            EXPECT_FALSE(k.words) << k.what << " was accepted";
            if (!k.words && std::string(k.what) == "as the kill left it") {
                for (const char* p : {"p", "q", "r"}) EXPECT_TRUE(opened.find(p)) << k.what << ": " << p;
            }
        } catch (const zone::StoreError& e) {
            ASSERT_TRUE(k.words) << k.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(k.words), std::string::npos) << k.what << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find("-wal"), std::string::npos) << k.what << ": " << e.what();
            EXPECT_EQ(folderBytes(folder), files) << k.what << ": a refused start changed the files";
        }
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// A file this process may not write, as another user's file or a read-only mount would be. As root a mode
// stops no write, so the immutable flag (which stops root too) is set where it can be, else the mode.
bool makeUnwritable(const std::string& path, bool unwritable) {
    auto mode = [&] {
        std::error_code ec;
        fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        unwritable ? fs::perm_options::remove : fs::perm_options::add, ec);
    };
    if (unwritable) mode();  // an immutable file's mode cannot be changed
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | (fs::is_directory(path) ? O_DIRECTORY : 0));
    if (fd >= 0) {
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = unwritable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        ::close(fd);
    }
    if (!unwritable) mode();
    return ::access(path.c_str(), W_OK) != 0;
}

// A good store that cannot be written is refused for what it is, not as damage (the advice for damage removes
// it), with its log and shared index beside it as well, and nothing of it changes.
TEST_F(ZoneStoreTest, AStoreThatCannotBeWrittenIsRefusedAsSuchAndLeftAsItWas) {
    DirectStore s;
    s.request("p", 10);
    ASSERT_EQ(s->durable().size(), 1u);
    auto image = killedImage(s);
    image[std::string(PlayerStore::DATABASE) + "-shm"] = fileText(s.databasePath() + "-shm");
    const std::string folder = s.folder() + "-image";
    for (const char* what : {PlayerStore::DATABASE, "zone.db-wal", "zone.db-shm", ""}) {
        writeImage(folder, image);
        const std::string path = (fs::path(folder) / what).string();
        if (!makeUnwritable(path, true)) {
            makeUnwritable(path, false);
            GTEST_SKIP() << "neither the immutable flag nor the mode stops this process writing";
        }
        try {
            PlayerStore opened(folder, false);
            ADD_FAILURE() << (*what ? what : "the folder") << " unwritable was accepted";
        } catch (const zone::StoreError& e) {
            EXPECT_NE(std::string(e.what()).find("cannot be written"), std::string::npos) << e.what();
            EXPECT_EQ(std::string(e.what()).find("damaged"), std::string::npos) << e.what();
        }
        makeUnwritable(path, false);
        EXPECT_EQ(folderBytes(folder), image) << what << ": a refused start changed the files";
    }
    PlayerStore opened(folder, false);
    EXPECT_TRUE(opened.find("p")) << "writable again, it opens";
    std::error_code ec;
    fs::remove_all(folder, ec);
}

// An account that was in the store at the start and whose row cannot be read at its login is a fault: the
// login is refused and the row stays; no new player takes its place.
TEST_F(ZoneStoreTest, ALoginWhoseRowCannotBeReadIsRefusedAndNeverReplacesTheRow) {
    auto rowOf = [&](const std::string& loginId) {
        zone::SqlDb h(db(), false);
        auto& st = h.statement("SELECT record FROM accounts WHERE login_id = ?");
        st.bind(1, loginId);
        std::string out = st.step() ? std::string(1, '+') + hexLiteral(st.blob(0)) : "none";
        st.reset();
        return out;
    };
    const struct Case {
        const char* what;
        const char* sql;
    } cases[] = {
        {"its row removed", "DELETE FROM accounts WHERE login_id = 'victim'"},
        {"its record bytes that do not decode, under a good CRC",
         "UPDATE accounts SET version = 1, record = X'0a0b01', crc = 1713747353 WHERE login_id = 'victim'"},
    };
    for (const auto& k : cases) {
        stop();
        std::error_code ec;
        fs::remove_all(data, ec);
        start();
        ZoneClient& owner = connect();
        login(owner, "victim");
        ASSERT_EQ(create(owner, "Victim")->state, SUserCreateResponse::STATE_SUCCESS);
        stop();
        start();  // the account is known, its record not read yet
        zone::SqlDb(db(), false).exec(k.sql);
        const std::string before = rowOf("victim");
        ZoneClient& c = connect();
        auto answer = login(c, "victim");
        ASSERT_TRUE(answer) << k.what;
        EXPECT_EQ(answer->state, SZoneLoginResponse::OTHER_ERROR) << k.what;
        server->settle();
        EXPECT_EQ(rowOf("victim"), before) << k.what << ": the row was written";
        EXPECT_TRUE(logHas("login refused: store")) << k.what;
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

// A request sees its own ranking writes at once, in their places among the committed rows: new scores, a
// rewritten one and a removed one, whether the asked player wrote or not.
TEST_F(ZoneStoreTest, ARequestsOwnRankingWritesStandInItsPagesAndRanks) {
    auto& s = server->store();
    s.setScore("arena", "a", 50, 1);
    s.setScore("arena", "b", 70, 2);
    s.setScore("arena", "d", 65, 0);
    server->settle();
    s.setScore("arena", "c", 60, 3);
    s.setScore("arena", "a", 40, 4);
    s.setScore("arena", "a", 80, 5);  // the last write of a player counts
    s.removeScore("arena", "b");
    auto order = [&](int64_t first, int64_t count) {
        std::vector<std::string> out;
        for (const auto& r : s.rankingPage("arena", first, count)) out.push_back(r.userId + ":" + std::to_string(r.rank));
        return out;
    };
    EXPECT_EQ(order(0, 10), (std::vector<std::string>{"a:1", "d:2", "c:3"}));
    EXPECT_EQ(order(1, 1), (std::vector<std::string>{"d:2"}));
    EXPECT_EQ(order(0, 2), (std::vector<std::string>{"a:1", "d:2"}));
    const std::pair<const char*, int64_t> ranks[] = {{"a", 1}, {"d", 2}, {"c", 3}, {"b", 0}, {"nobody", 0}};
    for (const auto& [who, rank] : ranks) EXPECT_EQ(s.rankOf("arena", who), rank) << who;
    EXPECT_EQ(s.rankOf("other", "a"), 0) << "another board is untouched";
    server->settle();
    EXPECT_EQ(order(0, 10), (std::vector<std::string>{"a:1", "d:2", "c:3"})) << "the same once committed";
    EXPECT_EQ(s.rankOf("arena", "c"), 3);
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
