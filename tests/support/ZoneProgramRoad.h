#pragma once
// The long roads' server: the zone program itself (the build's vantor-zone) as a child process on the generated
// install folder, as `make run` starts it, instead of a zone server in the client's process, whose design tables
// the client's own registrations could make up for. The client still runs on the manual clock with stepped
// frames; the program runs on its real clock. What a road checks of the server's state is read from the
// program's store: `zone.db`, opened read-only beside the running program (its log lets a reader in while it
// writes, and it commits and syncs before it answers, so a row is there once its answer has come).
// Only for test programs that name the program and the install folder (VT_ZONE_PROGRAM, VT_ASSETS_DIR).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "PlayerStore.h"
#include "RecordPack.h"
#include "Sqlite.h"
#include "core/net/NetMessageDispatcher.h"
#include "core/net/NetMessageHelper.h"
#include "core/net/TCPLink.h"
#include "model/wire/ModelTypes.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Codec.h"
#include "support/RoadFixture.h"

extern char** environ;

namespace vt::test {

// The program on a data folder, listening on loopback at `port` (0: a free one, read from its first line). Its
// standard output and error are read by a thread of its own, so that a full pipe never stalls its log.
class ZoneProcess {
public:
    ZoneProcess(const std::string& data, uint16_t wantPort, const std::vector<std::string>& more) {
        int out[2];
        if (pipe2(out, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&fa, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&fa, out[1], STDERR_FILENO);
        // Nothing else of this process (the client's sockets above all) stays open in the server.
        posix_spawn_file_actions_addclosefrom_np(&fa, 3);
        std::vector<std::string> args = {VT_ZONE_PROGRAM, "--assets", VT_ASSETS_DIR, "--data", data,
                                         "--host", "127.0.0.1", "--port", std::to_string(wantPort)};
        args.insert(args.end(), more.begin(), more.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const bool started = posix_spawn(&pid_, VT_ZONE_PROGRAM, &fa, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&fa);
        close(out[1]);
        if (!started) {
            close(out[0]);
            pid_ = 0;
            return;
        }
        reader_ = std::thread([this, fd = out[0]] { readOutput(fd); });
        // A start reads every design table: seconds on a loaded machine.
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(60), [&] { return ended_ || listeningLine() != std::string::npos; });
        if (const size_t at = listeningLine(); at != std::string::npos)
            port = static_cast<uint16_t>(std::stoi(text_.substr(at + kListening.size())));
    }
    ~ZoneProcess() { end(SIGTERM); }
    ZoneProcess(const ZoneProcess&) = delete;
    ZoneProcess& operator=(const ZoneProcess&) = delete;

    // Ends the program with this signal (SIGKILL: as a crash would) and waits until it has gone.
    void end(int sig) {
        if (pid_ > 0) {
            ::kill(pid_, sig);
            int status = 0;
            waitpid(pid_, &status, 0);
            pid_ = 0;
        }
        if (reader_.joinable()) reader_.join();
    }
    // Stops the program where it is (it takes nothing in meanwhile), and lets it go on.
    void pause() { ::kill(pid_, SIGSTOP); }
    void resume() { ::kill(pid_, SIGCONT); }
    // Waits until every line the program has logged so far has come: it is asked for its "waits:" line, which
    // it writes after what it logged before (false when the line does not come within seconds).
    bool catchUp() {
        std::unique_lock lock(mutex_);
        const size_t seen = waitLines_;
        ::kill(pid_, SIGUSR1);
        return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return ended_ || waitLines_ > seen; }) &&
               waitLines_ > seen;
    }
    // The whole lines written since the last call.
    std::vector<std::string> takeLines() {
        std::lock_guard lock(mutex_);
        std::vector<std::string> lines;
        size_t from = taken_;
        for (size_t nl; (nl = text_.find('\n', from)) != std::string::npos; from = nl + 1)
            lines.push_back(text_.substr(from, nl - from));
        taken_ = from;
        return lines;
    }
    std::string output() {
        std::lock_guard lock(mutex_);
        return text_;
    }

    uint16_t port = 0;

private:
    static constexpr std::string_view kListening = "listening on 127.0.0.1:";
    size_t listeningLine() const {
        const size_t at = text_.find(kListening);
        return at != std::string::npos && text_.find('\n', at) != std::string::npos ? at : std::string::npos;
    }
    void readOutput(int fd) {
        char buf[8192];
        for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR);) {
            if (n <= 0) continue;
            std::lock_guard lock(mutex_);
            text_.append(buf, size_t(n));
            // The whole lines that came, counted once each.
            for (size_t nl; (nl = text_.find('\n', countedTo_)) != std::string::npos; countedTo_ = nl + 1)
                if (text_.substr(countedTo_, nl - countedTo_).find("waits: ") != std::string::npos)
                    ++waitLines_;
            changed_.notify_all();
        }
        close(fd);
        std::lock_guard lock(mutex_);
        ended_ = true;
        changed_.notify_all();
    }

    pid_t pid_ = 0;
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string text_;
    size_t taken_ = 0, waitLines_ = 0, countedTo_ = 0;
    bool ended_ = false;
};

// The accounts as the program's store holds them, read-only. A record is decoded again only when the store has
// committed since the last read.
class StoredAccounts {
public:
    explicit StoredAccounts(std::string path) : path_(std::move(path)) {
        ModelTypes::registerAll();
        amf::registerClass<zone::ZoneAccount>(zone::ZoneAccount::ALIAS);
    }
    // The account as last committed; null while the store or its row is not there.
    zone::ZoneAccountPtr find(const std::string& loginId) {
        if (!db_) {
            if (!std::filesystem::exists(path_)) return nullptr;
            db_ = std::make_unique<zone::SqlDb>(path_, zone::SqlDb::Mode::Read);
        }
        auto& v = db_->statement("PRAGMA data_version");
        const int64_t version = v.step() ? v.integer(0) : -1;
        v.reset();
        if (last_ && version == version_ && loginId == login_) return last_;
        auto& s = db_->statement("SELECT version, record FROM accounts WHERE login_id = ?");
        s.bind(1, loginId);
        const bool found = s.step();
        const int64_t schema = found ? s.integer(0) : 0;
        std::vector<uint8_t> row = found ? s.blob(1) : std::vector<uint8_t>();
        s.reset();
        if (!found) return nullptr;
        if (schema == 2 && !pack_) {
            auto& d = db_->statement("SELECT bytes FROM record_dictionary WHERE id = 1");
            if (d.step()) pack_ = std::make_unique<zone::RecordPack>(d.blob(0));
            d.reset();
            if (!pack_) throw zone::StoreError("the store packs its records against no dictionary");
        }
        const std::vector<uint8_t> record = schema == 2 ? pack_->unpack(row) : row;
        size_t end = 0;
        auto a = amf::decodeAs<zone::ZoneAccount>(record, &end);
        if (!a || end != record.size() || a->loginId != loginId) throw zone::StoreError("the record of " + loginId + " does not decode");
        last_ = a;
        version_ = version;
        login_ = loginId;
        return a;
    }

private:
    std::string path_;
    std::unique_ptr<zone::SqlDb> db_;
    std::unique_ptr<zone::RecordPack> pack_;
    zone::ZoneAccountPtr last_;
    int64_t version_ = -1;
    std::string login_;
};

// The road fixture with the program as its server. The road's `account()` reads the player's record from the
// store each time the store has changed; `serverLog` gathers the program's lines as frames go by (catchUpLog()
// waits for all it has written). A kill is SIGKILL of the program, the restart a new one on the same data
// folder and port.
class ZoneProgramRoadFixture : public RoadFixture {
protected:
    void TearDown() override {
        zone.reset();
        accounts.reset();
        RoadFixture::TearDown();
    }
    // The program's own options beyond the data, the install folder and the port (the GM console's).
    virtual std::vector<std::string> zoneOptions() { return {}; }
    void startZone(uint16_t port = 0) override {
        zone = std::make_unique<ZoneProcess>(zoneData, port, zoneOptions());
        ASSERT_NE(zone->port, 0) << "the zone program did not start:\n" << zone->output();
        accounts = std::make_unique<StoredAccounts>((std::filesystem::path(zoneData) / zone::PlayerStore::DATABASE).string());
        startedAtLine = serverLog.size();
        paused = false;
    }
    void killZone() override {
        zonePort = zone->port;
        zone->end(SIGKILL);
        pullLines();
        zone.reset();
        accounts.reset();
    }
    void restartZone() override { startZone(zonePort); }
    // A gift before a login: the program is ended, `change` edits the player's record in its store through the
    // zone's own store, and the program starts again on it (on a port of its choosing).
    void changeStoredAccount(const std::function<void(zone::ZoneAccount&)>& change) {
        zone.reset();
        accounts.reset();
        {
            zone::PlayerStore store(zoneData, false);
            auto a = store.find(login);
            ASSERT_TRUE(a && a->user) << "the store holds no player " << login;
            change(*a);
            ASSERT_TRUE(store.save(a)) << "the store took no change";
        }
        startZone();
    }
    uint16_t listeningPort() const override { return zone->port; }
    bool keepGuestsAccount() override {
        login = guestLogin();
        auto a = account();
        return a && a->user;
    }
    // The player's record as the program's store holds it now (null while the program is down).
    zone::ZoneAccountPtr account() const { return accounts && !login.empty() ? accounts->find(login) : nullptr; }

    // A fresh client whose device clock starts at the real time, as the program's does.
    void freshClient() {
        RoadFixture::freshClient();
        clock->setDeviceMs(std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::system_clock::now().time_since_epoch())
                               .count());
    }

    // The program's lines, and the answer to a request that waits for one: the frame's clock moves on only once it
    // has come (or after seconds without it), so a slow disk does not turn into the client's time-outs.
    void serve() override {
        pullLines();
        if (!zone || paused) return;
        awaitAnswer();
        pullLines();
        if (beforeClientStep) beforeClientStep();
    }
    void pullLines() {
        if (!zone) return;
        for (auto& l : zone->takeLines()) serverLog.push_back(std::move(l));
    }
    // Every line the running program has written so far is in serverLog (a stopped or killed one writes none).
    void catchUpLog() {
        if (!zone || paused) return;
        ASSERT_TRUE(zone->catchUp()) << "the zone program writes no lines";
        pullLines();
    }
    // Whether the client has logged in to the program started last.
    bool loggedInSinceStart() const {
        for (size_t i = startedAtLine; i < serverLog.size(); ++i)
            if (serverLog[i].find(" -> 1002002") != std::string::npos) return true;
        return false;
    }
    void pauseZone() {
        zone->pause();
        paused = true;
    }
    void resumeZone() {
        zone->resume();
        paused = false;
    }

    std::unique_ptr<ZoneProcess> zone;  // null while killed
    std::unique_ptr<StoredAccounts> accounts;
    std::string login;
    size_t startedAtLine = 0;
    bool paused = false;
    // A road's own step once the answers have come, before the client's frame takes them in.
    std::function<void()> beforeClientStep;

private:
    void awaitAnswer() {
        if (!NetMessageHelper::anyWaiting() || !TCPLink::hasShared()) return;
        auto& link = TCPLink::shared();
        if (!link.isConnected() || link.bytesBuffered() > 0 || link.dispatcher().queued() > 0) return;
        const int64_t got = link.bytesReceived();
        // A wait that found nothing is not waited for again until something comes.
        if (got == gaveUpAt_) return;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (link.bytesReceived() == got && link.isConnected() && std::chrono::steady_clock::now() < deadline)
            link.poll(10);
        gaveUpAt_ = link.bytesReceived() == got ? got : -1;
    }
    int64_t gaveUpAt_ = -1;
};

}  // namespace vt::test
