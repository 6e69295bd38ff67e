#include "PlayerStore.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>
#include <utility>

#include "EncodePool.h"
#include "StoreLog.h"
#include "WaitStats.h"
#include "platform/amf/ClassRegistry.h"
#include "platform/amf/Codec.h"

namespace fs = std::filesystem;

namespace vt::zone {

namespace {

constexpr const char* kSuffix = ".account";

constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS accounts(login_id TEXT PRIMARY KEY, user_id TEXT NOT NULL, name TEXT NOT NULL,
    version INTEGER NOT NULL, crc INTEGER NOT NULL, record BLOB NOT NULL);
CREATE INDEX IF NOT EXISTS accounts_by_user ON accounts(user_id);
CREATE TABLE IF NOT EXISTS state(space TEXT NOT NULL, key TEXT NOT NULL, value BLOB NOT NULL,
    PRIMARY KEY(space, key)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS ranking(board TEXT NOT NULL, user_id TEXT NOT NULL, score INTEGER NOT NULL,
    at INTEGER NOT NULL, PRIMARY KEY(board, user_id)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS ranking_order ON ranking(board, score DESC, at, user_id);
CREATE TABLE IF NOT EXISTS guild_members(user_id TEXT PRIMARY KEY, guild_id TEXT NOT NULL, role INTEGER NOT NULL,
    joined INTEGER NOT NULL) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS guild_members_by_guild ON guild_members(guild_id);
CREATE TABLE IF NOT EXISTS friends(user_id TEXT NOT NULL, friend_id TEXT NOT NULL, since INTEGER NOT NULL,
    PRIMARY KEY(user_id, friend_id)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS mail(id INTEGER PRIMARY KEY AUTOINCREMENT, to_user TEXT NOT NULL,
    from_user TEXT NOT NULL, sent INTEGER NOT NULL, body BLOB NOT NULL, read INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS mail_by_receiver ON mail(to_user, id);
)";
// Made after every check of an existing database has passed: a damaged one is refused as it was found.
constexpr const char* kDictionarySchema =
    "CREATE TABLE IF NOT EXISTS record_dictionary(id INTEGER PRIMARY KEY, crc INTEGER NOT NULL, bytes BLOB NOT NULL)";

// Never a replace: a row that is there and was not read (a damaged index) is kept, and the write fails.
constexpr const char* kPutAccount =
    "INSERT INTO accounts(login_id, user_id, name, version, crc, record) VALUES(?1,?2,?3,?4,?5,?6)";
// A stored account's change is an update in place: a replace would delete the row and its index entries and
// insert them again. The user id's index is touched only when the user id changes.
constexpr const char* kUpdateAccount =
    "UPDATE accounts SET user_id = ?2, name = ?3, version = ?4, crc = ?5, record = ?6 WHERE login_id = ?1";
constexpr const char* kUpdateRecord =
    "UPDATE accounts SET name = ?3, version = ?4, crc = ?5, record = ?6 WHERE login_id = ?1";
constexpr const char* kPutState = "INSERT OR REPLACE INTO state(space, key, value) VALUES(?,?,?)";
constexpr const char* kDeleteState = "DELETE FROM state WHERE space = ? AND key = ?";

int64_t crcOf(const std::vector<uint8_t>& b) {
    return int64_t(crc32(crc32(0, nullptr, 0), b.data(), uInt(b.size())));
}

// `expected`: the size of the account's last encoding, nearly always its size now: the buffer is taken at once
// instead of growing (and being copied) step by step through a few kilobytes on every request.
std::vector<uint8_t> encodeAccount(const ZoneAccountPtr& a, size_t expected = 0) {
    std::vector<uint8_t> out;
    if (expected) out.reserve(expected + expected / 8 + 64);
    amf::Writer w(out);
    w.writeAs(a);
    return out;
}

size_t sizeOf(const std::shared_ptr<const std::vector<uint8_t>>& record) { return record ? record->size() : 0; }

template <class T>
void made(std::shared_ptr<T>& p) {
    p = std::make_shared<T>();
}
template <class T>
void madeOne(std::vector<std::shared_ptr<T>>& list) {
    list.push_back(std::make_shared<T>());
}
template <class T>
void madeOne(std::optional<std::vector<std::shared_ptr<T>>>& list) {
    madeOne(list.emplace());
}

// What the dictionary is made of: an account whose player has one of each of its records, so that each class's
// name and member names are in it once. Only a new database's dictionary is made from it: a later change here
// changes no stored row.
std::vector<uint8_t> sampleRecord() {
    auto a = std::make_shared<ZoneAccount>();
    a->loginId = a->platformType = a->deviceId = "-";
    a->zoneToken = std::string(64, '0');
    a->dailyMarks["task"] = 20000;
    auto u = std::make_shared<DUserInfo>();
    u->id = u->gamerTag = "100000";
    u->name = "-";
    u->level = 1;
    u->createTime = amf::Date{1.7e12};
    madeOne(u->allHeroes);
    madeOne(u->allTrinkets);
    made(u->rozivi);
    made(u->lotteryInfo);
    made(u->mysteryShopInfos);
    madeOne(u->shopInfoList);
    madeOne(u->storylineList);
    madeOne(u->activityList);
    madeOne(u->tacticalList);
    made(u->bonusInfo);
    made(u->mailInfo["1"]);
    made(u->forestInfo);
    made(u->vipInfo);
    made(u->topUpInfo);
    made(u->artifactInfo);
    made(u->artifactBattle);
    made(u->operatingActivity);
    made(u->option);
    made(u->friendsListInfo);
    made(u->societyInfo);
    made(u->sevenDayCrazyInfo);
    made(u->astrolabeInfo);
    made(u->resourceWarInfo);
    made(u->schoolInfo);
    a->user = u;
    return encodeAccount(a);
}

ZoneAccountPtr decodeAccount(const std::vector<uint8_t>& bytes) {
    size_t end = 0;
    auto a = amf::decodeAs<ZoneAccount>(bytes, &end);
    return a && end == bytes.size() ? a : nullptr;
}

// An id as an error message may show it: outside text, so nothing but printable ASCII passes.
std::string shown(const std::string& id) {
    std::string out;
    for (unsigned char c : id) out += c >= 32 && c < 127 ? char(c) : '?';
    return out;
}

SqlWrite accountWrite(const std::string& loginId, const std::string& userId, const std::string& name,
                      std::vector<uint8_t> record, RowWrite how = RowWrite::Put) {
    const char* sql = how == RowWrite::Put ? kPutAccount : how == RowWrite::Update ? kUpdateAccount : kUpdateRecord;
    // A row gone from under the server is made again, as a replace would.
    return {sql, {loginId, userId, name, PlayerStore::ACCOUNT_SCHEMA, crcOf(record), std::move(record)},
            how == RowWrite::Put ? nullptr : kPutAccount};
}

}  // namespace

// A batch's outcome as the writer tells it.
struct WriterDone {
    uint64_t ticket;
    bool ok;
    CommitTimes times;  // handedUs is the store's
};

// Commits the writes handed to it on a thread of its own: whatever has queued up while the disk was busy goes
// in one transaction (one sync for many requests). A write that fails undoes the transaction, and the requests
// before its own are written again on a new one: a savepoint per request would cost every request what only a
// failure needs.
//
// Threaded, the log's sync is a thread of its own too: SQLite writes each group's pages into the log without
// waiting for the disk (synchronous=OFF), and the syncer's fdatasync of the log covers every group committed
// before it began; only then are those groups named done. So the writer writes the next group while the disk
// takes the last, and a reply still waits for its change to be on disk. A failed sync leaves it unknown what the
// disk holds: that sync's groups fail, and every later one, for the life of the store.
class StoreWriter {
public:
    // The rows are packed here, on the writer's thread, not on the loop's.
    StoreWriter(const std::string& path, bool threaded, RankingIndex& ranking, std::vector<uint8_t> dictionary)
        : db_(path, false), threaded_(threaded), ranking_(ranking), pack_(std::move(dictionary)), path_(path) {
        db_.exec(threaded_ ? "PRAGMA synchronous=OFF" : "PRAGMA synchronous=FULL");
        // Every page a group touches stays at hand for the next one, rather than being read back from the log.
        db_.exec("PRAGMA cache_size=-65536");
        wake_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (wake_ < 0) throw StoreError("store " + path + ": no event descriptor for the writer");
        if (threaded_) {
            // The log is folded into the database by a thread of its own: done in a commit (SQLite's way), the
            // copy and its sync would hold that group's replies for as long.
            checkpointDb_ = std::make_unique<SqlDb>(path, false);
            checkpointDb_->exec("PRAGMA synchronous=FULL");
            sqlite3_wal_hook(db_.handle(), [](void* self, sqlite3*, const char*, int frames) {
                static_cast<StoreWriter*>(self)->logFrames_.store(frames, std::memory_order_relaxed);
                return SQLITE_OK;
            }, this);
            checkpointer_ = std::thread([this] { checkpoints(); });
            syncer_ = std::thread([this] { syncs(); });
            thread_ = std::thread([this] { loop(); });
        }
    }
    ~StoreWriter() {
        {
            std::lock_guard lock(m_);
            stopping_ = true;
        }
        cv_.notify_all();
        if (thread_.joinable()) thread_.join();
        else commit(takeQueue());  // what a test held is not lost
        stopSyncer(true);
        stopCheckpointer();
        if (walFd_ >= 0) ::close(walFd_);
        ::close(wake_);
    }

    // later: more follow at once, and wake() is called after them, so the writer starts on all of them as
    // one group rather than on the first alone.
    uint64_t submit(std::vector<AccountRow> rows, std::vector<SqlWrite> writes, std::vector<RankChange> ranks,
                    bool later = false) {
        uint64_t ticket;
        {
            std::lock_guard lock(m_);
            ticket = ++lastTicket_;
            if (abandoned_) return ticket;
            queue_.push_back({ticket, std::move(rows), std::move(writes), std::move(ranks)});
        }
        if (!later) wake();
        return ticket;
    }

    void wake() {
        bool wake;
        {
            std::lock_guard lock(m_);
            // Only a writer asleep is woken, once: a busy one takes the whole queue when its group is done, and
            // a wake per request would cost the loop a system call each.
            wake = idle_ && !queue_.empty();
            if (wake) idle_ = false;
        }
        if (threaded_ && wake) cv_.notify_all();
        else if (!threaded_ && !held_) commit(takeQueue());
    }

    // Tests: the process dies here. What is handed over and not yet committed is lost; a group being written
    // completes first, as a commit the kill came just after. Nothing handed over later is written.
    void abandon() {
        {
            std::lock_guard lock(m_);
            queue_.clear();
            abandoned_ = stopping_ = true;
        }
        cv_.notify_all();
        if (thread_.joinable()) thread_.join();
        stopSyncer(false);  // what it had not synced is not told
        stopCheckpointer();
    }

    // Tests: while held, what is handed over waits; on release it commits as one group.
    void hold(bool h) {
        {
            std::lock_guard lock(m_);
            held_ = h;
        }
        if (threaded_) cv_.notify_all();
        else if (!h) commit(takeQueue());
    }

    // Whether takeDone() has anything, without a system call (the server asks between connections).
    bool hasNews() const { return news_.load(std::memory_order_acquire); }

    // Taking a failure's news is its acknowledgement: every batch handed over until now stands on the failed
    // changes, so each of them fails too; what is handed over after this commits again.
    std::vector<WriterDone> takeDone() {
        news_.store(false, std::memory_order_release);
        uint64_t n;
        while (::read(wake_, &n, sizeof n) > 0) {
        }
        std::lock_guard lock(m_);
        if (poisoned_) {
            failThrough_ = lastTicket_;
            poisoned_ = false;
        }
        return std::exchange(done_, {});
    }

    // As takeDone(), unless a failure waits to be taken: then nothing is taken (false), so that what still
    // stands on it is handed over first and fails with it.
    bool takeDoneUnlessFailed(std::vector<WriterDone>& out) {
        news_.store(false, std::memory_order_release);
        uint64_t n;
        while (::read(wake_, &n, sizeof n) > 0) {
        }
        std::lock_guard lock(m_);
        if (poisoned_) {
            news_.store(true, std::memory_order_release);
            return false;
        }
        out = std::exchange(done_, {});
        return true;
    }

    void waitAll() {
        std::unique_lock lock(m_);
        doneCv_.wait(lock, [&] { return doneTicket_ == lastTicket_; });
    }

    int wakeFd() const { return wake_; }
    void failCommits(bool f) { fail_ = f; }
    // Tests: the next sync of the log fails, as a disk's write-back error would.
    void failNextSync() { failSync_ = true; }

private:
    struct Batch {
        uint64_t ticket;
        std::vector<AccountRow> rows;  // written before `writes`
        std::vector<SqlWrite> writes;
        std::vector<RankChange> ranks;
    };

    std::deque<Batch> takeQueue() {
        std::lock_guard lock(m_);
        std::deque<Batch> q;
        q.swap(queue_);
        return q;
    }

    void loop() {
        pthread_setname_np(pthread_self(), "zone-writer");  // apart from the loop in a profile
        for (;;) {
            std::deque<Batch> q;
            {
                std::unique_lock lock(m_);
                idle_ = true;
                cv_.wait(lock, [&] { return stopping_ || (!queue_.empty() && !held_); });
                idle_ = false;
                if (queue_.empty()) return;  // stopping, and everything handed over is committed
                q.swap(queue_);
            }
            commit(std::move(q));
        }
    }

    void commit(std::deque<Batch> q) {
        if (q.empty()) return;
        // Packed once: a batch written again after a failure in its group is the same statements.
        for (auto& b : q) {
            if (b.rows.empty()) continue;
            std::vector<SqlWrite> writes;
            writes.reserve(b.rows.size() + b.writes.size());
            for (auto& r : b.rows)
                writes.push_back(accountWrite(r.loginId, r.userId, r.name,
                                              r.packed ? std::move(*r.packed) : pack_.pack(*r.record), r.how));
            for (auto& w : b.writes) writes.push_back(std::move(w));
            b.writes = std::move(writes);
            b.rows.clear();
        }
        std::vector<std::pair<uint64_t, bool>> results;
        const int64_t startUs = WaitStats::nowUs();
        bool poisoned;
        uint64_t failThrough;
        {
            std::lock_guard lock(m_);
            poisoned = poisoned_;
            failThrough = failThrough_;
        }
        // A request's records are whole accounts as they stood after every earlier request: once one has
        // failed, a later one would write the failed changes with its own. So the batches written are those
        // after the ones that fail anyway, up to the first whose write fails.
        size_t first = 0;
        while (first < q.size() && (poisoned || q[first].ticket <= failThrough)) ++first;
        size_t stop = q.size();
        bool failedHere = false;
        bool began = false, committed = false;
        // The index of the first batch before `to` whose write fails, else `to`.
        auto writeFrom = [&](size_t to) {
            for (size_t i = first; i < to; ++i) {
                try {
                    for (const auto& w : q[i].writes) db_.run(w);
                } catch (const StoreError&) {
                    return i;
                }
            }
            return to;
        };
        try {
            // What a failed sync left on the disk is unknown: nothing written on it is told as stored.
            if (syncBroken_) throw StoreError("the log failed a sync");
            db_.exec("BEGIN IMMEDIATE");
            began = true;
            stop = writeFrom(q.size());
            if (stop < q.size()) {
                failedHere = true;
                // The failed statement may have ended the transaction itself: the batches before it go on a
                // new one.
                rollbackQuietly();
                db_.exec("BEGIN IMMEDIATE");
                if (writeFrom(stop) != stop) throw StoreError("a write that went in before failed again");
            }
            if (fail_) throw StoreError("the disk refuses the commit");
            db_.exec("COMMIT");
            committed = true;
            wantCheckpoint();
            for (size_t i = 0; i < q.size(); ++i) results.push_back({q[i].ticket, i >= first && i < stop});
        } catch (const StoreError&) {
            if (began) rollbackQuietly();
            results.clear();
            for (auto& b : q) results.push_back({b.ticket, false});
            failedHere = failedHere || first < q.size();
        }
        const int64_t committedUs = WaitStats::nowUs();
        Group g;
        g.failedHere = failedHere;
        g.last = q.back().ticket;
        for (const auto& [ticket, ok] : results) g.done.push_back({ticket, ok, {0, startUs, committedUs, committedUs}});
        for (size_t i = first; committed && i < stop; ++i)
            for (auto& r : q[i].ranks) g.ranks.push_back(std::move(r));
        if (!syncer_.joinable()) {
            publish(std::move(g));  // synchronous=FULL: on disk with its commit
            return;
        }
        {
            std::lock_guard lock(syncM_);
            unsynced_.push_back(std::move(g));
        }
        syncCv_.notify_one();
    }

    // A committed group, with what follows once it is on disk.
    struct Group {
        std::vector<WriterDone> done;
        std::vector<RankChange> ranks;
        bool failedHere = false;
        uint64_t last = 0;
    };

    // The group's outcome for takeDone(), and the loop woken.
    void publish(Group g) {
        // The rankings shown follow the table once the table is on disk.
        for (const auto& r : g.ranks) {
            if (r.score) ranking_.put(r.board, r.userId, r.score->first, r.score->second);
            else ranking_.remove(r.board, r.userId);
        }
        {
            std::lock_guard lock(m_);
            if (g.failedHere) poisoned_ = true;
            done_.insert(done_.end(), g.done.begin(), g.done.end());
            doneTicket_ = g.last;
        }
        news_.store(true, std::memory_order_release);
        doneCv_.notify_all();
        uint64_t one = 1;
        (void)!::write(wake_, &one, sizeof one);
    }

    void syncs() {
        pthread_setname_np(pthread_self(), "zone-sync");
        for (;;) {
            std::vector<Group> groups;
            {
                std::unique_lock lock(syncM_);
                syncCv_.wait(lock, [&] { return syncStop_ || !unsynced_.empty(); });
                if (unsynced_.empty() || (syncStop_ && !syncDrain_)) return;
                groups.swap(unsynced_);
            }
            // Groups committed after a failed sync stand on its changes: they fail with it, synced or not.
            const bool ok = !syncBroken_ && syncLog();
            const int64_t syncedUs = WaitStats::nowUs();
            if (!ok) syncBroken_ = true;
            for (auto& g : groups) {
                for (auto& d : g.done) {
                    d.times.syncedUs = syncedUs;
                    d.ok = d.ok && ok;
                }
                if (!ok) {
                    g.ranks.clear();
                    g.failedHere = true;
                }
                publish(std::move(g));
            }
        }
    }

    // The log on disk: fdatasync of the log file (its name too, the first time and whenever it is made again).
    bool syncLog() {
        if (failSync_.exchange(false)) return false;
        const std::string wal = path_ + "-wal";
        struct stat st {};
        if (::stat(wal.c_str(), &st) != 0) return false;
        if (walFd_ < 0 || st.st_ino != walIno_ || st.st_dev != walDev_) {
            if (walFd_ >= 0) ::close(walFd_);
            walFd_ = ::open(wal.c_str(), O_RDONLY | O_CLOEXEC);
            if (walFd_ < 0) return false;
            walIno_ = st.st_ino;
            walDev_ = st.st_dev;
            const int dir = ::open(fs::path(path_).parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            const bool named = dir >= 0 && ::fsync(dir) == 0;
            if (dir >= 0) ::close(dir);
            if (!named) return false;
        }
        return ::fdatasync(walFd_) == 0;
    }

    // drain: what is committed is synced and told first (a close); else it is dropped (a kill).
    void stopSyncer(bool drain) {
        {
            std::lock_guard lock(syncM_);
            syncStop_ = true;
            syncDrain_ = drain;
        }
        syncCv_.notify_all();
        if (syncer_.joinable()) syncer_.join();
    }

    // The frames of the log beyond which the checkpointer folds it in (SQLite's own default point).
    static constexpr int kCheckpointFrames = 1000;

    void checkpoints() {
        pthread_setname_np(pthread_self(), "zone-checkpoint");
        for (;;) {
            {
                std::unique_lock lock(checkpointM_);
                checkpointCv_.wait(lock, [&] { return checkpointStop_ || checkpointWanted_; });
                if (checkpointStop_) return;
                checkpointWanted_ = false;
            }
            // Passive: it copies what no reader still needs and never holds a commit up; the writer starts the
            // log again from its beginning once all of it has been copied.
            sqlite3_wal_checkpoint_v2(checkpointDb_->handle(), nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
    }

    void wantCheckpoint() {
        if (!checkpointer_.joinable() || logFrames_.load(std::memory_order_relaxed) < kCheckpointFrames) return;
        {
            std::lock_guard lock(checkpointM_);
            checkpointWanted_ = true;
        }
        checkpointCv_.notify_one();
    }

    void stopCheckpointer() {
        {
            std::lock_guard lock(checkpointM_);
            checkpointStop_ = true;
        }
        checkpointCv_.notify_all();
        if (checkpointer_.joinable()) checkpointer_.join();
    }

    void rollbackQuietly() {
        try {
            db_.exec("ROLLBACK");
        } catch (const StoreError&) {
        }
    }

    SqlDb db_;
    bool threaded_;
    RankingIndex& ranking_;
    RecordPack pack_;  // the writer's own: its tables are changed by each pack
    int wake_ = -1;
    std::thread thread_;
    std::mutex m_;
    std::condition_variable cv_, doneCv_;
    std::deque<Batch> queue_;
    std::vector<WriterDone> done_;
    uint64_t lastTicket_ = 0, doneTicket_ = 0;
    // A failure not yet taken by takeDone(): every batch fails until then, and each handed over by then after.
    bool poisoned_ = false;
    uint64_t failThrough_ = 0;
    bool stopping_ = false;
    bool abandoned_ = false;
    bool held_ = false;
    bool idle_ = false;  // the writer waits for work
    std::atomic<bool> fail_{false};
    std::atomic<bool> news_{false};
    // The checkpointer: its own connection, woken when the log has grown past kCheckpointFrames.
    std::unique_ptr<SqlDb> checkpointDb_;
    std::thread checkpointer_;
    std::mutex checkpointM_;
    std::condition_variable checkpointCv_;
    bool checkpointWanted_ = false, checkpointStop_ = false;
    std::atomic<int> logFrames_{0};
    // The syncer: the groups committed and not yet on disk, in their order.
    std::string path_;
    std::thread syncer_;
    std::mutex syncM_;
    std::condition_variable syncCv_;
    std::vector<Group> unsynced_;
    bool syncStop_ = false, syncDrain_ = false;
    std::atomic<bool> failSync_{false}, syncBroken_{false};
    int walFd_ = -1;
    ino_t walIno_ = 0;
    dev_t walDev_ = 0;
};

std::string PlayerStore::fileNameOf(const std::string& loginId) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(loginId.size() * 2 + 8);
    for (unsigned char c : loginId) {
        out += hex[c >> 4];
        out += hex[c & 15];
    }
    return out + kSuffix;
}

// A pass's slice of deferred requests, their accounts being encoded.
struct PlayerStore::Encoding {
    std::vector<Deferred> batch;
    // Each account once: a request that found one of them finished the ones before it.
    std::vector<Entry*> entries;
    std::vector<Record> records;
    std::vector<std::optional<std::vector<uint8_t>>> packed;
    std::mutex failureLock;
    std::exception_ptr failure;
    EncodePool::Started job;  // none: not started
};

PlayerStore::PlayerStore(std::string folder, bool threaded, int encodeThreads)
    : folder_(std::move(folder)), pool_(std::make_unique<EncodePool>(encodeThreads)) {
    amf::registerClass<ZoneAccount>(ZoneAccount::ALIAS);
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (!fs::is_directory(folder_, ec)) throw StoreError("store folder " + folder_ + " cannot be made");
    open();
    importFormerFiles();
    writer_ = std::make_unique<StoreWriter>(databasePath(), threaded, ranking_, pack_->dictionary());
    for (size_t i = 0; i < pool_->threads(); ++i) packers_.push_back(std::make_unique<RecordPack>(pack_->dictionary()));
}

PlayerStore::~PlayerStore() {
    // What was changed outside a request still reaches the disk; the writer finishes its queue before it stops.
    try {
        if (!abandoned_) {
            finishDeferred();
            commitLoose();
        }
    } catch (const std::exception&) {
    }
    for (auto& enc : encodings_) pool_->finish(enc->job);
    writer_.reset();
}

std::string PlayerStore::databasePath() const { return (fs::path(folder_) / DATABASE).string(); }

namespace {

// The tables of a database and the columns each has.
std::map<std::string, std::set<std::string>> columnsOf(SqlDb& db) {
    std::map<std::string, std::set<std::string>> out;
    SqlStatement t(db.handle(),
                   "SELECT m.name, p.name FROM sqlite_schema m, pragma_table_info(m.name) p WHERE m.type = 'table'");
    while (t.step()) out[t.text(0)].insert(t.text(1));
    return out;
}

// The tables of a store and the columns each has, as the schema makes them.
const std::map<std::string, std::set<std::string>>& expectedColumns() {
    static const auto columns = [] {
        SqlDb schema(":memory:", SqlDb::Mode::Create);
        schema.exec(kSchema);
        schema.exec(kDictionarySchema);
        return columnsOf(schema);
    }();
    return columns;
}

StoreError damagedStore(const std::string& path, const std::string& why) {
    return StoreError("store " + path + " is damaged (" + why + "); it is left untouched: repair or remove it");
}

std::vector<uint8_t> readBytes(const std::string& path, size_t limit = SIZE_MAX) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> out;
    char buf[65536];
    while (in && out.size() < limit) {
        in.read(buf, std::streamsize(std::min(sizeof buf, limit - out.size())));
        out.insert(out.end(), buf, buf + in.gcount());
    }
    return out;
}

uint32_t be32(const uint8_t* p) { return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]; }

// Why the file cannot be written (its own mode, a read-only mount, an immutable flag), empty when it can.
std::string unwritable(const std::string& path) {
    if (::access(path.c_str(), W_OK) == 0) return {};
    return path + ": " + std::strerror(errno);
}

// How many rows are checked at once: their bytes are held until the batch is decoded.
constexpr size_t kCheckBatch = 4096;

}  // namespace

void PlayerStore::open() {
    const std::string path = databasePath();
    std::error_code ec;
    const bool existed = fs::exists(path, ec);
    if (existed && !fs::is_regular_file(path, ec))
        throw StoreError("store " + path + " is not a file; it is left untouched: repair or remove it");
    std::optional<std::vector<uint8_t>> dictionary;
    if (existed) dictionary = check();
    // Read and checked before anything is written, the new store included.
    if (!imported_) readFormerFiles();
    if (!existed) {
        if (fs::exists(path + "-wal", ec))
            throw StoreError("store " + path + " is missing, but its log " + path +
                             "-wal is there; it is left untouched: restore the store beside its log, or remove the log");
        makeNew();
    }
    // Every check has passed: from here on the store is written.
    db_ = std::make_unique<SqlDb>(path, SqlDb::Mode::Write);
    try {
        db_->exec("PRAGMA journal_mode=WAL");
        db_->exec("PRAGMA synchronous=FULL");
        db_->exec(kSchema);
        db_->exec(kDictionarySchema);
        if (!dictionary) {
            SqlStatement& s = db_->statement("SELECT crc, bytes FROM record_dictionary WHERE id = 1");
            if (s.step()) dictionary = s.blob(1);
            s.reset();
        }
        if (!dictionary) {
            dictionary = sampleRecord();
            db_->run({"INSERT INTO record_dictionary(id, crc, bytes) VALUES(1, ?, ?)",
                      {crcOf(*dictionary), *dictionary}});
        }
    } catch (const StoreError& e) {
        throw StoreError("store " + path + " cannot be set up: " + e.what());
    }
    if (!pack_) pack_ = std::make_unique<RecordPack>(std::move(*dictionary));
}

void PlayerStore::makeNew() {
    // Made under another name and put in place whole: a file named zone.db is always one this server finished,
    // so an empty or half-made one is never taken for a new store.
    const std::string path = databasePath(), fresh = path + ".new";
    std::error_code ec;
    for (const char* tail : {"", "-journal", "-wal", "-shm"}) fs::remove(fresh + tail, ec);
    try {
        SqlDb d(fresh, SqlDb::Mode::Create);
        d.exec("PRAGMA synchronous=FULL");
        d.exec("BEGIN IMMEDIATE");
        d.exec(kSchema);
        d.exec(kDictionarySchema);
        const std::vector<uint8_t> bytes = sampleRecord();
        d.run({"INSERT INTO record_dictionary(id, crc, bytes) VALUES(1, ?, ?)", {crcOf(bytes), bytes}});
        d.exec("COMMIT");
    } catch (const StoreError& e) {
        throw StoreError("store " + path + " cannot be made: " + e.what());
    }
    fs::rename(fresh, path, ec);
    if (ec) throw StoreError("store " + path + " cannot be made: " + ec.message());
    // The new name is on disk before anything is written to the store under it.
    if (int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::optional<std::vector<uint8_t>> PlayerStore::check() {
    const std::string path = databasePath(), log = path + "-wal", shm = path + "-shm";
    auto damaged = [&](const std::string& why) { return damagedStore(path, why); };
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    if (ec) throw StoreError("store " + path + " cannot be read: " + ec.message());
    if (size == 0)
        throw StoreError("store " + path +
                         " is empty (0 bytes), which is no store this server made; it is left untouched: restore it "
                         "or remove it");
    // Told apart from damage: a good store that this process may not write is refused for what it is.
    for (const std::string& f : {path, log, shm, folder_}) {
        if (f != path && f != folder_ && !fs::exists(f, ec)) continue;
        if (std::string why = unwritable(f); !why.empty())
            throw StoreError("store " + path + " cannot be written (" + why +
                             "); it is left untouched: the server writes every change it answers, so give it write "
                             "access (or a copy it may write)");
    }
    // The first page's header: SQLite's, its page size, and as many pages as it counts.
    const std::vector<uint8_t> head = readBytes(path, 100);
    static constexpr char kMagic[] = "SQLite format 3";
    if (head.size() < 100 || !std::equal(kMagic, kMagic + 16, head.begin()))
        throw damaged("it is not a database: its header is not SQLite's");
    const uint32_t pageSize = head[16] << 8 | head[17];
    const uint32_t page = pageSize == 1 ? 65536 : pageSize;
    if (page < 512 || (page & (page - 1)) != 0) throw damaged("its header names no page size");
    int64_t logFrames = 0;
    if (fs::exists(log, ec)) {
        const StoreLogVerdict v = checkStoreLog(readBytes(log));
        if (v.damaged)
            throw StoreError("store " + path + ": its log " + log + " is damaged (" + v.why +
                             "): SQLite would drop the changes after it; both are left untouched: repair them");
        logFrames = v.frames;
    }
    // With frames in the log the file's own header may lag behind it; without, the file holds every page.
    if (logFrames == 0) {
        const uint64_t counted = be32(head.data() + 28);
        const bool countValid = counted > 0 && be32(head.data() + 24) == be32(head.data() + 92);
        if (size % page != 0 || (countValid && size < counted * page))
            throw damaged("it is cut short: " + std::to_string(size) + " bytes" +
                          (countValid ? ", where its header counts " + std::to_string(counted) + " pages of " +
                                            std::to_string(page)
                                      : " are no whole number of " + std::to_string(page) + "-byte pages"));
    }
    // Read through a connection that writes nothing, not even at its close; the empty log and shared-memory
    // index it may have to make go again with a refusal.
    const bool hadShm = fs::exists(shm, ec), hadLog = fs::exists(log, ec);
    try {
        std::optional<std::vector<uint8_t>> dictionary;
        {
            SqlDb r(path, SqlDb::Mode::Read);
            try {
                dictionary = checkContents(r);
            } catch (const StoreError& e) {
                if (std::string(e.what()).starts_with("store ")) throw;
                throw damaged(e.what());
            }
        }
        return dictionary;
    } catch (...) {
        if (!hadShm) fs::remove(shm, ec);
        if (!hadLog && fs::file_size(log, ec) == 0 && !ec) fs::remove(log, ec);
        throw;
    }
}

std::optional<std::vector<uint8_t>> PlayerStore::checkContents(SqlDb& r) {
    const std::string path = databasePath();
    auto damaged = [&](const std::string& why) { return damagedStore(path, why); };
    // Every page, every row against every index (quick_check reads no index entry), on a connection and a thread
    // of its own while the records are read here; its verdict comes first, whatever else fails.
    std::string verdict;
    std::thread integrity([&] {
        try {
            SqlDb own(path, SqlDb::Mode::Read);
            SqlStatement check(own.handle(), "PRAGMA integrity_check(20)");
            std::string v;
            while (check.step()) v += (v.empty() ? "" : "; ") + check.text(0);
            verdict = std::move(v);
        } catch (const StoreError& e) {
            verdict = e.what();
        }
    });
    auto integrityFirst = [&] {
        if (integrity.joinable()) integrity.join();
        if (verdict != "ok") throw damaged(verdict);
    };
    std::optional<std::vector<uint8_t>> dictionary;
    try {
        checkRows(r, dictionary);
    } catch (...) {
        integrityFirst();
        throw;
    }
    integrityFirst();
    return dictionary;
}

void PlayerStore::checkRows(SqlDb& r, std::optional<std::vector<uint8_t>>& dictionary) {
    const std::string path = databasePath();
    auto damaged = [&](const std::string& why) { return damagedStore(path, why); };
    const auto tables = columnsOf(r);
    if (!tables.count("accounts")) throw damaged("it has no accounts table: it is no store of this server");
    for (const auto& [table, want] : expectedColumns()) {
        auto it = tables.find(table);
        if (it == tables.end()) continue;  // made once the checks have passed
        for (const auto& column : want)
            if (!it->second.count(column))
                throw damaged("its table " + table + " has no column " + column);
    }
    if (tables.count("record_dictionary")) {
        SqlStatement s(r.handle(), "SELECT crc, bytes FROM record_dictionary WHERE id = 1");
        if (s.step()) {
            dictionary = s.blob(1);
            if (crcOf(*dictionary) != s.integer(0)) throw damaged("the record dictionary fails its CRC");
        }
    }
    if (dictionary) pack_ = std::make_unique<RecordPack>(*dictionary);
    struct Row {
        std::string loginId, userId, name;
        int64_t version;
        std::vector<uint8_t> record;
        std::string fault;
    };
    std::vector<Row> batch;
    // Each record read as a login will read it: a record that passes its CRC but does not decode, or that is
    // another account's (the columns beside it are not under the CRC), is damage now, not a new player later.
    auto decodeBatch = [&] {
        pool_->run(batch.size(), [&](size_t i) {
            Row& row = batch[i];
            try {
                if (row.version > 1 && !pack_) {
                    row.fault = "is packed, and the store has no record dictionary";
                    return;
                }
                ZoneAccountPtr a = decodeAccount(row.version == 1 ? row.record : pack_->unpack(row.record));
                const std::string userId = a && a->user ? a->user->id : std::string();
                const std::string name = a && a->user ? a->user->name : std::string();
                if (!a) row.fault = "does not decode";
                else if (a->loginId != row.loginId) row.fault = "is the account " + shown(a->loginId) + "'s";
                else if (userId != row.userId) row.fault = "names the user " + shown(userId) + ", its row " + shown(row.userId);
                else if (name != row.name) row.fault = "names the player " + shown(name) + ", its row " + shown(row.name);
            } catch (const std::exception& e) {
                row.fault = std::string("does not decode: ") + e.what();
            }
        });
        for (Row& row : batch) {
            if (!row.fault.empty()) throw damaged("the record of account " + shown(row.loginId) + " " + row.fault);
            Entry& e = accounts_[row.loginId];
            e.userId = row.userId;
            e.name = row.name;
            if (!e.userId.empty()) byUserId_[e.userId] = row.loginId;
            if (!e.name.empty()) ++names_[e.name];
        }
        batch.clear();
    };
    SqlStatement rows(r.handle(), "SELECT login_id, user_id, name, version, crc, record FROM accounts");
    while (rows.step()) {
        Row row{rows.text(0), rows.text(1), rows.text(2), rows.integer(3), rows.blob(5), {}};
        if (row.version > ACCOUNT_SCHEMA)
            throw StoreError("store " + path + ": the account " + shown(row.loginId) + " has record version " +
                             std::to_string(row.version) + ", newer than this server's " +
                             std::to_string(ACCOUNT_SCHEMA));
        if (row.version < 1)
            throw damaged("the record of account " + shown(row.loginId) + " has no version (" +
                          std::to_string(row.version) + ")");
        if (crcOf(row.record) != rows.integer(4))
            throw damaged("the record of account " + shown(row.loginId) + " fails its CRC");
        batch.push_back(std::move(row));
        if (batch.size() == kCheckBatch) decodeBatch();
    }
    decodeBatch();
    if (tables.count("meta")) {
        SqlStatement done(r.handle(), "SELECT value FROM meta WHERE key = 'imported'");
        imported_ = done.step();
    }
    if (tables.count("state")) {
        SqlStatement st(r.handle(), "SELECT space, key, value FROM state");
        while (st.step()) state_[{st.text(0), st.text(1)}] = st.blob(2);
    }
    if (tables.count("ranking")) {
        // In the index's order, so each row joins the end of its board.
        SqlStatement scores(r.handle(),
                            "SELECT board, user_id, score, at FROM ranking ORDER BY board, score DESC, at, user_id");
        while (scores.step()) ranking_.put(scores.text(0), scores.text(1), scores.integer(2), scores.integer(3));
    }
}

std::vector<uint8_t> PlayerStore::unpacked(int64_t version, std::vector<uint8_t> stored) {
    if (version == 1) return stored;
    return pack_->unpack(stored);
}

void PlayerStore::readFormerFiles() {
    auto& found = former_;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder_, ec)) {
        std::string name = e.path().filename().string();
        if (name.size() <= std::string(kSuffix).size() || !name.ends_with(kSuffix)) continue;
        std::error_code fec;
        if (!fs::is_regular_file(e.path(), fec))
            throw StoreError("store file " + e.path().string() +
                             " is not a file; it is left untouched: repair or remove it");
        std::ifstream in(e.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof())
            throw StoreError("store file " + e.path().string() + " cannot be read; it is left untouched");
        ZoneAccountPtr a;
        try {
            a = decodeAccount(bytes);
        } catch (const std::exception& ex) {
            throw StoreError("store file " + e.path().string() + " is damaged (" + ex.what() +
                             "); it is left untouched: repair or remove it");
        }
        if (!a || a->loginId.empty() || fileNameOf(a->loginId) != name)
            throw StoreError("store file " + e.path().string() +
                             " is damaged (no account of this name in it); it is left untouched: repair or remove it");
        found.push_back({a, std::move(bytes)});
    }
    if (ec) throw StoreError("store folder " + folder_ + " cannot be read: " + ec.message());
}

void PlayerStore::importFormerFiles() {
    if (imported_) return;
    const auto found = std::exchange(former_, {});
    try {
        db_->exec("BEGIN IMMEDIATE");
        for (const auto& [a, bytes] : found) {
            if (accounts_.count(a->loginId)) continue;
            const std::string userId = a->user ? a->user->id : std::string();
            const std::string name = a->user ? a->user->name : std::string();
            db_->run(accountWrite(a->loginId, userId, name, packed(bytes)));
            Entry& e = accounts_[a->loginId];
            e.account = a;
            e.durable = std::make_shared<const std::vector<uint8_t>>(bytes);
            reindex(a->loginId, e, userId, name);
        }
        db_->run({"INSERT INTO meta(key, value) VALUES('imported', ?)", {std::to_string(found.size())}});
        db_->exec("COMMIT");
    } catch (const StoreError& ex) {
        try {
            db_->exec("ROLLBACK");
        } catch (const StoreError&) {
        }
        throw StoreError("store " + databasePath() + ": the former files cannot be imported: " + ex.what());
    }
}

void PlayerStore::reindex(const std::string& loginId, Entry& e, const std::string& userId, const std::string& name) {
    if (e.userId != userId) {
        if (!e.userId.empty()) byUserId_.erase(e.userId);
        if (!userId.empty()) byUserId_[userId] = loginId;
    }
    if (e.name != name) {
        if (!e.name.empty() && --names_[e.name] <= 0) names_.erase(e.name);
        if (!name.empty()) ++names_[name];
    }
    e.userId = userId;
    e.name = name;
}

void PlayerStore::watch(const std::string& loginId, Entry& e) {
    // The request's snapshot is the record the requests before it left.
    if (e.deferred) finishDeferred();
    if (txn_.accounts.count(loginId)) return;
    Touched t;
    // What is stored is what the request found unless something outside the requests may have changed the
    // object: then only its own encoding says (an encoding saved on every request that does not need it).
    t.before = e.account && (e.exposed || !e.durable)
                   ? std::make_shared<const std::vector<uint8_t>>(encodeAccount(e.account, sizeOf(e.durable)))
                   : e.durable;
    t.durable = e.durable;
    t.userId = e.userId;
    t.name = e.name;
    txn_.accounts[loginId] = std::move(t);
}

ZoneAccountPtr PlayerStore::find(const std::string& loginId) {
    auto it = accounts_.find(loginId);
    if (it == accounts_.end()) return nullptr;
    Entry& e = it->second;
    if (!e.account) {
        SqlStatement& s = db_->statement("SELECT version, crc, record FROM accounts WHERE login_id = ?");
        s.bind(1, loginId);
        const bool found = s.step();
        const int64_t version = found ? s.integer(0) : 0, crc = found ? s.integer(1) : 0;
        std::vector<uint8_t> row = found ? s.blob(2) : std::vector<uint8_t>();
        s.reset();
        // The account was in the store at the start: a row that cannot be read now is a fault, and a new
        // player in its place would replace it.
        auto fault = [&](const std::string& why) {
            return StoreError("store " + databasePath() + ": the account " + shown(loginId) + " " + why);
        };
        if (!found) throw fault("has no row (its index is damaged, or the row was removed)");
        if (crcOf(row) != crc) throw fault("fails its CRC");
        ZoneAccountPtr a;
        std::vector<uint8_t> record;
        try {
            record = unpacked(version, std::move(row));
            a = decodeAccount(record);
        } catch (const std::exception& ex) {
            throw fault(std::string("does not decode: ") + ex.what());
        }
        if (!a || a->loginId != loginId) throw fault(a ? "holds another account's record" : "does not decode");
        e.account = std::move(a);
        e.durable = std::make_shared<const std::vector<uint8_t>>(std::move(record));
    }
    if (!inRequest_) e.exposed = true;
    watch(loginId, e);
    return e.account;
}

ZoneAccountPtr PlayerStore::findByUserId(const std::string& userId) {
    auto it = byUserId_.find(userId);
    return it == byUserId_.end() ? nullptr : find(it->second);
}

std::string PlayerStore::freeUserId(int64_t from) {
    int64_t id = std::max(from, nextUserId_);
    while (userIdTaken(std::to_string(id))) ++id;
    nextUserId_ = id + 1;
    return std::to_string(id);
}

std::vector<std::string> PlayerStore::userIds() const {
    std::vector<std::string> out;
    for (const auto& [userId, loginId] : byUserId_) out.push_back(userId);
    return out;
}

ZoneAccountPtr PlayerStore::create(const std::string& loginId) {
    auto a = std::make_shared<ZoneAccount>();
    a->loginId = loginId;
    Entry& e = accounts_[loginId];
    e.account = a;
    e.changes = ++changeClock_;
    if (!inRequest_) e.exposed = true;
    Touched t;
    t.created = true;
    txn_.accounts[loginId] = std::move(t);
    return a;
}

bool PlayerStore::save(const ZoneAccountPtr& account) {
    if (!account) return false;
    auto it = accounts_.find(account->loginId);
    if (it == accounts_.end() || it->second.account != account) return false;
    watch(account->loginId, it->second);
    const uint64_t ticket = end();
    if (!ticket) return true;
    waitDurable();
    collect();
    // Only this ticket is taken: the others' news still belongs to the server's next durable().
    auto r = std::find_if(ready_.begin(), ready_.end(), [&](const auto& x) { return x.first == ticket; });
    const bool ok = r != ready_.end() && r->second;
    if (r != ready_.end()) ready_.erase(r);
    return ok;
}

bool PlayerStore::holds(const ZoneAccountPtr& account) const {
    auto it = account ? accounts_.find(account->loginId) : accounts_.end();
    return it != accounts_.end() && it->second.account == account;
}

bool PlayerStore::nameTaken(const std::string& name) const { return names_.count(name) > 0; }

const std::vector<uint8_t>* PlayerStore::state(const std::string& space, const std::string& key) const {
    auto it = state_.find({space, key});
    return it == state_.end() ? nullptr : &it->second;
}

void PlayerStore::putState(const std::string& space, const std::string& key,
                           std::optional<std::vector<uint8_t>> value) {
    const std::pair<std::string, std::string> k{space, key};
    auto it = state_.find(k);
    if (!txn_.state.count(k))
        txn_.state[k] = it == state_.end() ? std::nullopt : std::optional<std::vector<uint8_t>>(it->second);
    if (value) state_[k] = std::move(*value);
    else if (it != state_.end()) state_.erase(it);
    stateChanged(space);
}

void PlayerStore::stateChanged(const std::string& space) {
    auto it = spaceChanges_.find(space);
    if (it == spaceChanges_.end()) it = spaceChanges_.emplace(space, 0).first;
    it->second = ++changeClock_;
}

uint64_t PlayerStore::stateChangeOf(const std::string& space) const {
    auto it = spaceChanges_.find(space);
    return it == spaceChanges_.end() ? 0 : it->second;
}

std::optional<uint64_t> PlayerStore::changeOf(const std::string& userId) const {
    auto id = byUserId_.find(userId);
    if (id == byUserId_.end()) return std::nullopt;
    auto it = accounts_.find(id->second);
    if (it == accounts_.end() || it->second.exposed || it->second.deferred) return std::nullopt;
    return it->second.changes;
}

std::vector<std::string> PlayerStore::stateKeys(const std::string& space) const {
    std::vector<std::string> out;
    for (auto it = state_.lower_bound({space, ""}); it != state_.end() && it->first.first == space; ++it)
        out.push_back(it->first.second);
    return out;
}

void PlayerStore::begin() {
    commitLoose();
    inRequest_ = true;
}

void PlayerStore::restore(const std::string& loginId, const Touched& t) {
    auto it = accounts_.find(loginId);
    if (it == accounts_.end()) return;
    Entry& e = it->second;
    if (t.created) {
        reindex(loginId, e, "", "");
        accounts_.erase(it);
        return;
    }
    e.changes = ++changeClock_;
    e.durable = t.durable;
    reindex(loginId, e, t.userId, t.name);
    // Untouched by the request: its objects stay the ones everybody holds.
    if (!e.account || !t.before || encodeAccount(e.account, t.before->size()) == *t.before) return;
    ZoneAccountPtr was = decodeAccount(*t.before);
    if (!was) return;
    // In place: sessions and features hold the account and its player record.
    DUserInfoPtr keep = e.account->user;
    *e.account = *was;
    if (keep && was->user) {
        *keep = *was->user;
        e.account->user = keep;
    }
}

void PlayerStore::undo(const Undo& u) {
    for (const auto& [loginId, t] : u.accounts) restore(loginId, t);
    for (const auto& [k, old] : u.state) {
        if (old) state_[k] = *old;
        else state_.erase(k);
        stateChanged(k.first);
    }
}

void PlayerStore::rollback() {
    inRequest_ = false;
    undo(Undo{std::move(txn_.accounts), std::move(txn_.state)});
    txn_ = Txn{};
}

bool PlayerStore::toRow(const std::string& loginId, Entry& e, Record now, bool newUserId,
                        std::vector<AccountRow>& rows, std::optional<std::vector<uint8_t>> packed) {
    if (!packed && e.durable && *now == *e.durable) return false;
    const std::string userId = e.account->user ? e.account->user->id : std::string();
    const std::string name = e.account->user ? e.account->user->name : std::string();
    // A durable record means the row is written (or on its way, and fails with this request if it fails).
    const RowWrite how = !e.durable ? RowWrite::Put : newUserId ? RowWrite::Update : RowWrite::UpdateRecord;
    rows.push_back({loginId, userId, name, now, how, std::move(packed)});
    reindex(loginId, e, userId, name);
    e.durable = std::move(now);
    e.changes = ++changeClock_;
    return true;
}

void PlayerStore::stateWrites(Txn& t, Undo& u, std::vector<SqlWrite>& writes) {
    for (auto& [k, old] : t.state) {
        auto it = state_.find(k);
        if (it == state_.end() ? !old : old && *old == it->second) continue;
        if (it == state_.end()) writes.push_back({kDeleteState, {k.first, k.second}});
        else writes.push_back({kPutState, {k.first, k.second, it->second}});
        u.state[k] = std::move(old);
    }
    for (auto& w : t.writes) writes.push_back(std::move(w));
}

uint64_t PlayerStore::submit(uint64_t ticket, std::vector<AccountRow> rows, std::vector<SqlWrite> writes,
                             std::vector<RankChange> ranks, Undo u, bool later) {
    const uint64_t handed = writer_->submit(std::move(rows), std::move(writes), std::move(ranks), later);
    ticketOf_[handed] = ticket;
    ++handedOver_;
    times_[ticket].handedUs = WaitStats::nowUs();
    inFlight_[handed] = std::move(u);
    return ticket;
}

uint64_t PlayerStore::end() {
    inRequest_ = false;
    Txn t = std::move(txn_);
    txn_ = Txn{};
    if (t.empty()) return 0;
    // Tickets reach the writer in their order.
    finishDeferred();
    Undo u;
    std::vector<AccountRow> rows;
    for (auto& [loginId, touched] : t.accounts) {
        auto it = accounts_.find(loginId);
        if (it == accounts_.end() || !it->second.account) continue;
        Entry& e = it->second;
        const bool newUserId = e.userId != (e.account->user ? e.account->user->id : std::string());
        auto now = std::make_shared<const std::vector<uint8_t>>(encodeAccount(e.account, sizeOf(e.durable)));
        if (toRow(loginId, e, std::move(now), newUserId, rows)) u.accounts[loginId] = std::move(touched);
    }
    std::vector<SqlWrite> writes;
    stateWrites(t, u, writes);
    if (rows.empty() && writes.empty()) return 0;
    return submit(++lastTicket_, std::move(rows), std::move(writes), std::move(t.ranks), std::move(u));
}

uint64_t PlayerStore::endDeferred() {
    inRequest_ = false;
    Txn t = std::move(txn_);
    txn_ = Txn{};
    if (t.empty()) return 0;
    Deferred d;
    d.ticket = ++lastTicket_;
    stateWrites(t, d.undo, d.writes);
    d.ranks = std::move(t.ranks);
    for (auto& [loginId, touched] : t.accounts) {
        auto it = accounts_.find(loginId);
        if (it == accounts_.end() || !it->second.account) continue;
        Entry& e = it->second;
        const std::string userId = e.account->user ? e.account->user->id : std::string();
        // Indexed now: the next requests look names and user ids up before the encoding.
        if (e.userId != userId) d.newUserId.insert(loginId);
        reindex(loginId, e, userId, e.account->user ? e.account->user->name : std::string());
        e.deferred = true;
        d.accounts[loginId] = std::move(touched);
    }
    const uint64_t ticket = d.ticket;
    deferred_.push_back(std::move(d));
    return ticket;
}

std::unique_ptr<PlayerStore::Encoding> PlayerStore::encodingOf(std::vector<Deferred> batch) {
    auto enc = std::make_unique<Encoding>();
    enc->batch = std::move(batch);
    for (auto& d : enc->batch)
        for (auto& [loginId, touched] : d.accounts) {
            auto it = accounts_.find(loginId);
            enc->entries.push_back(it == accounts_.end() || !it->second.account ? nullptr : &it->second);
        }
    enc->records.resize(enc->entries.size());
    enc->packed.resize(enc->entries.size());
    return enc;
}

void PlayerStore::encodeOne(Encoding& enc, size_t i, size_t thread) {
    if (!enc.entries[i]) return;
    try {
        const Entry& e = *enc.entries[i];
        enc.records[i] = std::make_shared<const std::vector<uint8_t>>(encodeAccount(e.account, sizeOf(e.durable)));
        // A record as stored makes no row (toRow), so it is not packed.
        if (!e.durable || *enc.records[i] != *e.durable) enc.packed[i] = packers_[thread]->pack(*enc.records[i]);
    } catch (...) {
        std::lock_guard lock(enc.failureLock);
        if (!enc.failure) enc.failure = std::current_exception();
    }
}

void PlayerStore::handOver(Encoding& enc) {
    // Nothing changes the accounts while the pool reads them: the loop waits here, or (started) it has touched
    // none of them since, as a request that finds one finishes the encoding first.
    if (enc.job) pool_->finish(enc.job);
    else pool_->runOn(enc.entries.size(), [&](size_t i, size_t thread) { encodeOne(enc, i, thread); });
    if (enc.failure) std::rethrow_exception(enc.failure);  // as end() throws it
    size_t k = 0;
    for (auto& d : enc.batch) {
        Undo u = std::move(d.undo);
        std::vector<AccountRow> rows;
        for (auto& [loginId, touched] : d.accounts) {
            Entry* e = enc.entries[k];
            Record now = std::move(enc.records[k]);
            auto pack = std::move(enc.packed[k++]);
            if (!e) continue;
            e->deferred = false;
            if (!pack) continue;  // as stored: the pool compared it
            if (toRow(loginId, *e, std::move(now), d.newUserId.count(loginId) > 0, rows, std::move(pack)))
                u.accounts[loginId] = std::move(touched);
        }
        // Nothing to write: answered as on disk, at once.
        if (rows.empty() && d.writes.empty()) {
            const int64_t now = WaitStats::nowUs();
            ready_.push_back({d.ticket, true});
            doneTimes_[d.ticket] = {now, now, now, now};
        } else {
            submit(d.ticket, std::move(rows), std::move(d.writes), std::move(d.ranks), std::move(u), true);
        }
    }
    writer_->wake();
}

void PlayerStore::finishEncoding() {
    while (!encodings_.empty()) handOverOldest();
}

void PlayerStore::handOverEncoded() {
    while (!encodings_.empty() && pool_->done(encodings_.front()->job)) handOverOldest();
}

void PlayerStore::handOverOldest() {
    std::unique_ptr<Encoding> enc = std::move(encodings_.front());
    encodings_.pop_front();
    handOver(*enc);
}

void PlayerStore::finishDeferred() {
    // The started ones are older: their tickets reach the writer first.
    finishEncoding();
    if (deferred_.empty()) return;
    handOver(*encodingOf(std::exchange(deferred_, {})));
}

void PlayerStore::startDeferred() {
    // The batches before are left to encode: the loop waiting for them here held every burst's next requests.
    handOverEncoded();
    if (deferred_.empty()) return;
    if (pool_->threads() == 1) {
        finishDeferred();
        return;
    }
    Encoding* enc = encodings_.emplace_back(encodingOf(std::exchange(deferred_, {}))).get();
    enc->job = pool_->start(enc->entries.size(), [this, enc](size_t i, size_t thread) { encodeOne(*enc, i, thread); });
}

void PlayerStore::collect() {
    // Handed over before a failure's news is taken, so what stands on it fails with it; without a failure they
    // are left to their pass (a burst's slices are encoded while the loop handles the next requests).
    std::vector<WriterDone> done;
    if (!writer_->takeDoneUnlessFailed(done)) {
        finishDeferred();
        done = writer_->takeDone();
    }
    bool failed = false;
    for (const auto& [handed, ok, times] : done) {
        auto it = inFlight_.find(handed);
        if (it == inFlight_.end()) continue;
        const uint64_t ticket = ticketOf_[handed];
        ready_.push_back({ticket, ok});
        auto given = times_.find(ticket);
        doneTimes_[ticket] = {given == times_.end() ? 0 : given->second.handedUs, times.startUs, times.committedUs,
                              times.syncedUs};
        if (given != times_.end()) times_.erase(given);
        if (ok) inFlight_.erase(it);
        else failed = failed || !it->second.undone;
    }
    // Every change still in flight stands on the failed one, and the writer fails them all with it: undone
    // newest first, each request's accounts and state come back as the failed request found them.
    if (failed)
        for (auto it = inFlight_.rbegin(); it != inFlight_.rend(); ++it) {
            if (it->second.undone) continue;
            undo(it->second);
            it->second.undone = true;
        }
    for (const auto& [handed, ok, times] : done) {
        ticketOf_.erase(handed);
        if (!ok) inFlight_.erase(handed);
    }
}

std::vector<std::pair<uint64_t, bool>> PlayerStore::durable() {
    collect();
    // Those of the tickets named now; any not taken are let go at the next call.
    namedTimes_ = std::exchange(doneTimes_, {});
    return std::exchange(ready_, {});
}

int PlayerStore::wakeFd() const { return writer_->wakeFd(); }
bool PlayerStore::hasNews() const { return !ready_.empty() || writer_->hasNews(); }
void PlayerStore::waitDurable() {
    finishDeferred();
    writer_->waitAll();
}
void PlayerStore::failCommits(bool fail) { writer_->failCommits(fail); }
void PlayerStore::failNextSync() { writer_->failNextSync(); }
void PlayerStore::holdCommits(bool hold) { writer_->hold(hold); }
std::optional<CommitTimes> PlayerStore::takeTimes(uint64_t ticket) {
    auto it = namedTimes_.find(ticket);
    if (it == namedTimes_.end()) return std::nullopt;
    const CommitTimes t = it->second;
    namedTimes_.erase(it);
    return t;
}
void PlayerStore::abandon() {
    // The pool's threads read the accounts until their encoding is over.
    for (auto& enc : encodings_) pool_->finish(enc->job);
    encodings_.clear();
    abandoned_ = true;
    times_.clear();
    doneTimes_.clear();
    namedTimes_.clear();
    deferred_.clear();
    writer_->abandon();
}

// --- cross-account tables

void PlayerStore::setScore(const std::string& board, const std::string& userId, int64_t score, int64_t atMs) {
    txn_.writes.push_back({"INSERT OR REPLACE INTO ranking(board, user_id, score, at) VALUES(?,?,?,?)",
                           {board, userId, score, atMs}});
    txn_.ranks.push_back({board, userId, std::pair(score, atMs)});
}

void PlayerStore::removeScore(const std::string& board, const std::string& userId) {
    txn_.writes.push_back({"DELETE FROM ranking WHERE board = ? AND user_id = ?", {board, userId}});
    txn_.ranks.push_back({board, userId, std::nullopt});
}

std::map<std::string, std::optional<std::pair<int64_t, int64_t>>> PlayerStore::pendingScores(const std::string& board) const {
    std::map<std::string, std::optional<std::pair<int64_t, int64_t>>> out;
    for (const auto& r : txn_.ranks)
        if (r.board == board) out[r.userId] = r.score;  // the last write of a player wins
    return out;
}

// The committed board with the open request's own writes in their places: the committed rows around them are
// read deep enough that removing the rewritten players still leaves the page full.
std::vector<PlayerStore::RankRow> PlayerStore::rankingPage(const std::string& board, int64_t first, int64_t count) {
    const auto pending = pendingScores(board);
    if (pending.empty() || first < 0 || count <= 0) return ranking_.page(board, first, count);
    std::vector<RankRow> rows;
    for (auto& r : ranking_.page(board, 0, first + count + int64_t(pending.size())))
        if (!pending.count(r.userId)) rows.push_back(std::move(r));
    for (const auto& [user, score] : pending)
        if (score) rows.push_back({user, score->first, 0, score->second});
    std::sort(rows.begin(), rows.end(), [](const RankRow& a, const RankRow& b) {
        return RankingIndex::before(a.score, a.at, a.userId, b.score, b.at, b.userId);
    });
    std::vector<RankRow> out;
    for (int64_t i = first; i < int64_t(rows.size()) && i < first + count; ++i) {
        out.push_back(rows[size_t(i)]);
        out.back().rank = i + 1;
    }
    return out;
}

int64_t PlayerStore::rankOf(const std::string& board, const std::string& userId) {
    const auto pending = pendingScores(board);
    if (pending.empty()) return ranking_.rankOf(board, userId);
    const auto written = pending.find(userId);
    const auto mine = written != pending.end() ? written->second : ranking_.scoreOf(board, userId);
    if (!mine) return 0;
    const auto [score, at] = *mine;
    int64_t before = ranking_.countBefore(board, score, at, userId);
    // A rewritten player stands where his write puts him, not where the committed board still has him.
    for (const auto& [user, s] : pending) {
        if (auto old = ranking_.scoreOf(board, user); old && RankingIndex::before(old->first, old->second, user, score, at, userId))
            --before;
        if (user != userId && s && RankingIndex::before(s->first, s->second, user, score, at, userId)) ++before;
    }
    return before + 1;
}

void PlayerStore::joinGuild(const std::string& guildId, const std::string& userId, int64_t role, int64_t atMs) {
    txn_.writes.push_back({"INSERT OR REPLACE INTO guild_members(user_id, guild_id, role, joined) VALUES(?,?,?,?)",
                           {userId, guildId, role, atMs}});
}

void PlayerStore::leaveGuild(const std::string& userId) {
    txn_.writes.push_back({"DELETE FROM guild_members WHERE user_id = ?", {userId}});
}

std::string PlayerStore::guildOf(const std::string& userId) {
    SqlStatement& s = db_->statement("SELECT guild_id FROM guild_members WHERE user_id = ?");
    s.bind(1, userId);
    std::string g = s.step() ? s.text(0) : std::string();
    s.reset();
    return g;
}

std::vector<std::string> PlayerStore::guildMembers(const std::string& guildId) {
    std::vector<std::string> out;
    SqlStatement& s = db_->statement("SELECT user_id FROM guild_members WHERE guild_id = ? ORDER BY joined, user_id");
    s.bind(1, guildId);
    while (s.step()) out.push_back(s.text(0));
    s.reset();
    return out;
}

void PlayerStore::addFriend(const std::string& userId, const std::string& friendId, int64_t atMs) {
    constexpr const char* put = "INSERT OR IGNORE INTO friends(user_id, friend_id, since) VALUES(?,?,?)";
    txn_.writes.push_back({put, {userId, friendId, atMs}});
    txn_.writes.push_back({put, {friendId, userId, atMs}});
}

void PlayerStore::removeFriend(const std::string& userId, const std::string& friendId) {
    constexpr const char* del = "DELETE FROM friends WHERE user_id = ? AND friend_id = ?";
    txn_.writes.push_back({del, {userId, friendId}});
    txn_.writes.push_back({del, {friendId, userId}});
}

std::vector<std::string> PlayerStore::friendsOf(const std::string& userId) {
    std::vector<std::string> out;
    SqlStatement& s = db_->statement("SELECT friend_id FROM friends WHERE user_id = ? ORDER BY since, friend_id");
    s.bind(1, userId);
    while (s.step()) out.push_back(s.text(0));
    s.reset();
    return out;
}

void PlayerStore::sendMail(const std::string& to, const std::string& from, int64_t atMs, std::vector<uint8_t> body) {
    txn_.writes.push_back(
        {"INSERT INTO mail(to_user, from_user, sent, body) VALUES(?,?,?,?)", {to, from, atMs, std::move(body)}});
}

std::vector<PlayerStore::Mail> PlayerStore::mailOf(const std::string& to, int64_t limit) {
    std::vector<Mail> out;
    SqlStatement& s =
        db_->statement("SELECT id, from_user, sent, body, read FROM mail WHERE to_user = ? ORDER BY id DESC LIMIT ?");
    s.bind(1, to).bind(2, limit);
    while (s.step()) out.push_back({s.integer(0), s.text(1), s.integer(2), s.blob(3), s.integer(4) != 0});
    s.reset();
    return out;
}

void PlayerStore::markMailRead(int64_t id) {
    txn_.writes.push_back({"UPDATE mail SET read = 1 WHERE id = ?", {id}});
}

void PlayerStore::deleteMail(int64_t id) { txn_.writes.push_back({"DELETE FROM mail WHERE id = ?", {id}}); }

}  // namespace vt::zone
