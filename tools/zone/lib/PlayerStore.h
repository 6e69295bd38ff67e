#pragma once
// The zone server's store: one SQLite database, `zone.db` in the data folder (WAL, synchronous=FULL).
//
// Tables and what reaches them:
//   accounts       one row per account: its `ZoneAccount` as one AMF3 object, the record's schema version and a
//                  CRC-32 of the record as stored; the user id and the player's name beside it for their look-ups.
//                  find() / findByUserId() / create() / nameTaken() / userIdTaken(). Version 1 is the object as it is, version 2
//                  the object packed against the database's dictionary (RecordPack); both are read, and a
//                  changed account is written as version 2.
//   record_dictionary  the one dictionary version 2 records are packed against, made with the database (or with
//                  the first start of a server that packs) and never changed, with its CRC.
//   state          what a feature keeps between requests and across restarts (pending fights, settlements), by
//                  space and key: state() / putState().
//   ranking        one score per player and board, ordered by score (higher first), then by the time it was
//                  reached (earlier first): setScore() / rankingPage() / rankOf() / removeScore(). Pages and
//                  ranks are read from a copy in memory (RankingIndex) that follows the committed table, with
//                  the open request's own ranking writes in their places.
//   guild_members  one guild per player: joinGuild() / leaveGuild() / guildOf() / guildMembers().
//   friends        links both ways: addFriend() / removeFriend() / friendsOf().
//   mail           numbered letters per receiver: sendMail() / mailOf() / markMailRead() / deleteMail().
//
// Transactions: the server opens one per request (begin()), and what a handler changes joins it: every account
// it found or created, every putState() and every table write. end() hands the changes to the writer thread,
// which commits many requests' changes at once (group commit), while a syncer thread puts the log on disk
// behind it; durable() then names the requests whose changes are on disk (the log synced after their commit),
// and only then are their replies sent. A request that is refused (rollback()) or whose commit or sync fails
// gets back the accounts and state it found; the requests handed over after a failed one, until its news is
// taken, fail with it (they stand on its changes), and all are undone newest first; after a failed sync every
// later request fails too. Reads of the cross-account tables see what is committed: a request reads its own
// table writes only after they are durable, but for the ranking, whose pages and ranks show its own new scores
// at once (a player asking for a list finds himself in it).
//
// A damaged database is refused at start with its path and what fails (integrity_check, the tables' columns, a
// damaged log, and each record: its CRC, its decoding, and the columns beside it), and nothing is written to it
// before every check has passed; a store it may not write is refused as such. A record that cannot be read
// later is a fault, never a new player: find() throws. The per-account files of the former store (`<login id in hex>.account`) are
// imported once, in one transaction, and then left where they are.
#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "RankingIndex.h"
#include "RecordPack.h"
#include "Sqlite.h"
#include "model/wire/DUserInfo.h"
#include "platform/amf/Fields.h"

namespace vt::zone {

class ZoneAccount : public amf::Typed {
public:
    static constexpr const char* ALIAS = "vt.zone.ZoneAccount";

    std::string loginId;
    std::string platformType;
    std::string deviceId;
    std::string zoneToken;
    // The digest of the platform token the account was opened with; empty when the platform gave none.
    std::string platformKey;
    DUserInfoPtr user;  // null until the player is created
    // Per feature with daily counts, the server day (days since 1970, UTC) its counts belong to.
    std::map<std::string, int64_t> dailyMarks;
    // Cash charged and cash topped up per server day (local days since 1970, as text): the operating
    // activities' spending and top-up totals.
    std::map<std::string, int64_t> cashSpentByDay, topUpByDay;

    void fields(amf::Fields& f) override {
        f("loginId", loginId);
        f("platformType", platformType);
        f("deviceId", deviceId);
        f("zoneToken", zoneToken);
        f("platformKey", platformKey);
        f("user", user);
        f("dailyMarks", dailyMarks);
        f("cashSpentByDay", cashSpentByDay);
        f("topUpByDay", topUpByDay);
    }

    size_t amfSameFields() const override { return sizeof(*this); }
};
using ZoneAccountPtr = std::shared_ptr<ZoneAccount>;

class StoreWriter;
class EncodePool;

// How an account's row is written: made (or replaced) whole, or updated with or without its user id.
enum class RowWrite { Put, Update, UpdateRecord };
// An account's record as a request left it, for the writer (which packs it on its own thread).
struct AccountRow {
    std::string loginId, userId, name;
    std::shared_ptr<const std::vector<uint8_t>> record;
    RowWrite how;
    // The record packed already (by the thread that encoded it); none: the writer packs it.
    std::optional<std::vector<uint8_t>> packed;
};

// When a request's changes reached each step to the disk (WaitStats::nowUs()): handed to the writer, its group
// begun, committed, and the log synced.
struct CommitTimes {
    int64_t handedUs = 0, startUs = 0, committedUs = 0, syncedUs = 0;
};

// A ranking write: a new score and the time it was reached, or none for a removal.
struct RankChange {
    std::string board, userId;
    std::optional<std::pair<int64_t, int64_t>> score;
};

class PlayerStore {
public:
    // The version of the account record as this server writes it; a newer one is refused at start.
    static constexpr int64_t ACCOUNT_SCHEMA = 2;
    static constexpr const char* DATABASE = "zone.db";

    // Creates the folder and the database when missing, checks it, imports the former files once; throws
    // StoreError for a damaged database or former file. threaded: commits run on a writer thread (else at
    // once, in end()).
    explicit PlayerStore(std::string folder, bool threaded = true, int encodeThreads = 0);
    ~PlayerStore();
    PlayerStore(const PlayerStore&) = delete;
    PlayerStore& operator=(const PlayerStore&) = delete;

    const std::string& folder() const { return folder_; }
    std::string databasePath() const;

    // Null when the account has never logged in; throws StoreError when it has but its row cannot be read (gone
    // from under the server, or damaged since the start).
    ZoneAccountPtr find(const std::string& loginId);
    ZoneAccountPtr findByUserId(const std::string& userId);
    ZoneAccountPtr create(const std::string& loginId);
    // Outside a request: writes the account now and waits until it is durable; false when the disk refuses.
    bool save(const ZoneAccountPtr& account);
    bool nameTaken(const std::string& name) const;
    // Whether a player has this user id; unlike findByUserId() the account does not join the request.
    bool userIdTaken(const std::string& userId) const { return byUserId_.count(userId) > 0; }
    // A user id (a number) no player has, from `from` up; the search starts past the last one it found, so a
    // burst of new players walks no ids taken before. A look-up of the index only: no account joins the request.
    std::string freeUserId(int64_t from);
    // Every player's user id, in text order (a search over the players).
    std::vector<std::string> userIds() const;
    // Whether the account is (still) the store's: one created by a request that failed is not.
    bool holds(const ZoneAccountPtr& account) const;
    size_t size() const { return accounts_.size(); }

    // Feature state: null when there is none.
    const std::vector<uint8_t>* state(const std::string& space, const std::string& key) const;
    // No value removes it.
    void putState(const std::string& space, const std::string& key, std::optional<std::vector<uint8_t>> value);
    // Every key of a space (a feature loading what outlived a restart).
    std::vector<std::string> stateKeys(const std::string& space) const;

    // --- change stamps, for what a feature builds from the records and keeps until they change
    // Moves whenever the player's record is written or undone; none when the store cannot vouch for the object
    // standing as its record: a user id no account has, an account handed out outside a request (it may change
    // where the store does not see) or changed by a request whose encoding is still pending.
    std::optional<uint64_t> changeOf(const std::string& userId) const;
    // Moves with every write of the space's state and with every undo of one.
    uint64_t stateChangeOf(const std::string& space) const;

    // --- cross-account tables (writes join the open transaction; reads see what is committed)
    using RankRow = RankingIndex::Row;
    void setScore(const std::string& board, const std::string& userId, int64_t score, int64_t atMs);
    void removeScore(const std::string& board, const std::string& userId);
    // Rows rank first+1 ... first+count.
    std::vector<RankRow> rankingPage(const std::string& board, int64_t first, int64_t count);
    // 0 when the player has no score on the board.
    int64_t rankOf(const std::string& board, const std::string& userId);

    void joinGuild(const std::string& guildId, const std::string& userId, int64_t role, int64_t atMs);
    void leaveGuild(const std::string& userId);
    std::string guildOf(const std::string& userId);  // empty: none
    std::vector<std::string> guildMembers(const std::string& guildId);

    void addFriend(const std::string& userId, const std::string& friendId, int64_t atMs);
    void removeFriend(const std::string& userId, const std::string& friendId);
    std::vector<std::string> friendsOf(const std::string& userId);

    struct Mail {
        int64_t id = 0;
        std::string from;
        int64_t sentMs = 0;
        std::vector<uint8_t> body;
        bool read = false;
    };
    void sendMail(const std::string& to, const std::string& from, int64_t atMs, std::vector<uint8_t> body);
    // The receiver's newest letters first.
    std::vector<Mail> mailOf(const std::string& to, int64_t limit);
    void markMailRead(int64_t id);
    void deleteMail(int64_t id);

    // --- transactions (the server's)
    // Starts a request's transaction; what was changed outside one (a feature's clock) is committed first.
    void begin();
    // The request is refused: its accounts and state are as it found them.
    void rollback();
    // Hands the request's changes to the writer: 0 when it changed nothing (its replies may leave now), else
    // the ticket durable() names once they are on disk.
    uint64_t end();
    // As end(), but the accounts are encoded (compared with their records, and made the rows) with those of the
    // other requests ended so, by several threads at once, at finishDeferred(); the ticket comes now (0: the
    // request touched nothing). A request that finds one of those accounts, end() and waitDurable() finish them
    // first, so each request still stands on the ones before it (durable() only on a failure, see there).
    uint64_t endDeferred();
    void finishDeferred();
    // As finishDeferred(), but the accounts are encoded by the pool's threads while the caller goes on with the
    // next requests: a request that finds one of them waits for it, and the rows reach the writer, in order,
    // at a later handOverEncoded(), startDeferred() or finishDeferred(). Several batches may be encoding at once.
    void startDeferred();
    // Hands the rows of the started batches whose encoding is over to the writer, oldest first, up to the first
    // one still encoding; never waits.
    void handOverEncoded();
    // Commits what was changed outside a request (a feature's clock, a test's set-up).
    void commitLoose() { end(); }
    // The tickets committed since the last call, with whether they are on disk; a failed one has had its
    // changes undone. Deferred requests are handed over first only when a failure's news is to be taken (they
    // stand on what failed, so they fail with it); else they wait for their pass's finishDeferred().
    std::vector<std::pair<uint64_t, bool>> durable();
    // When a ticket the last durable() named went through the writer's steps, once; none for one that wrote
    // nothing.
    std::optional<CommitTimes> takeTimes(uint64_t ticket);
    // Signalled (readable) when durable() has news; for the server's poll.
    int wakeFd() const;
    // Whether durable() has news, without a system call.
    bool hasNews() const;
    // Blocks until every ticket handed out is committed or failed.
    void waitDurable();
    // Requests whose changes have gone to the writer so far (tests: how early a pass hands them over).
    uint64_t handedOver() const { return handedOver_; }
    // The threads that encode the accounts, for other batches of independent encodings of the loop's (replies).
    EncodePool& encoders() { return *pool_; }
    // Tests: every commit from now fails as a full or broken disk would.
    void failCommits(bool fail);
    // Tests: the log's next sync fails, as a disk's write-back error would (with the writer's thread only). Its
    // requests, and every one after, fail: what the disk holds after that is unknown.
    void failNextSync();
    // Tests: while held, the requests handed over wait; released, they commit as one group.
    void holdCommits(bool hold);
    // Tests: the process is killed. What the writer has not committed is lost and nothing more is written, not
    // even at destruction; the database stays as the disk holds it, for another store to open.
    void abandon();

    // The former store file of an account: the id in hexadecimal, so no outside text ever shapes a path.
    static std::string fileNameOf(const std::string& loginId);

private:
    // An account's encoded record, never changed once made: the request's snapshot, the entry and the writer
    // share one instead of copying its kilobytes.
    using Record = std::shared_ptr<const std::vector<uint8_t>>;
    struct Entry {
        ZoneAccountPtr account;  // null until first found
        Record durable;  // the record as last written (null: never written)
        std::string userId, name;
        // Handed out outside a request (a test's or a feature's own hold on it): it may have been changed
        // where the store does not see, so its record is not taken to be the object's.
        bool exposed = false;
        bool deferred = false;  // changed by a request whose encoding waits for finishDeferred()
        uint64_t changes = 0;  // changeOf(): a value of changeClock_
    };
    struct Touched {
        Record before;  // the record as the request found it
        Record durable;  // the entry's durable record then
        std::string userId, name;
        bool created = false;
    };
    struct Txn {
        std::map<std::string, Touched> accounts;  // by login id
        std::map<std::pair<std::string, std::string>, std::optional<std::vector<uint8_t>>> state;  // old values
        std::vector<SqlWrite> writes;
        std::vector<RankChange> ranks;  // the ranking writes among them, for the index once they are durable
        bool empty() const { return accounts.empty() && state.empty() && writes.empty(); }
    };
    struct Undo {
        std::map<std::string, Touched> accounts;
        std::map<std::pair<std::string, std::string>, std::optional<std::vector<uint8_t>>> state;
        bool undone = false;  // with an older failure, before the writer names this one failed
    };
    // A request ended by endDeferred(): its state and table writes made, its accounts still to encode.
    struct Deferred {
        uint64_t ticket;
        std::map<std::string, Touched> accounts;
        std::set<std::string> newUserId;  // the accounts whose user id the request changed
        Undo undo;  // its state part
        std::vector<SqlWrite> writes;
        std::vector<RankChange> ranks;
    };

    void open();
    // A new store, made whole under another name and then named zone.db.
    void makeNew();
    // Every check of an existing store, before anything writes to it: its size, whether it may be written, its
    // header, its log, then (read only) its pages and indexes, tables and columns, dictionary and every record.
    // Loads the accounts' index, the state and the ranking; the dictionary when it has one.
    std::optional<std::vector<uint8_t>> check();
    std::optional<std::vector<uint8_t>> checkContents(SqlDb& r);
    // Its tables and columns, dictionary and records, with the state and ranking they load (beside the
    // integrity check, which runs on a thread of its own meanwhile).
    void checkRows(SqlDb& r, std::optional<std::vector<uint8_t>>& dictionary);
    // The record as the accounts table stores it, and back.
    std::vector<uint8_t> packed(const std::vector<uint8_t>& record) { return pack_->pack(record); }
    std::vector<uint8_t> unpacked(int64_t version, std::vector<uint8_t> stored);
    // The former files, read and checked (before anything is written), then imported in one transaction.
    void readFormerFiles();
    void importFormerFiles();
    void watch(const std::string& loginId, Entry& e);
    void restore(const std::string& loginId, const Touched& t);
    void reindex(const std::string& loginId, Entry& e, const std::string& userId, const std::string& name);
    void undo(const Undo& u);
    void collect();
    // The row of an account a request touched, now encoded as `now`; false (no row) when it is as stored.
    // Given `packed`, the caller has found it differs from the stored record, and it is not compared again.
    bool toRow(const std::string& loginId, Entry& e, Record now, bool newUserId, std::vector<AccountRow>& rows,
               std::optional<std::vector<uint8_t>> packed = std::nullopt);
    // The state writes of a request and its table writes, with the state's undo.
    void stateWrites(Txn& t, Undo& u, std::vector<SqlWrite>& writes);
    // The open request's last ranking write of each player on the board (none: removed).
    std::map<std::string, std::optional<std::pair<int64_t, int64_t>>> pendingScores(const std::string& board) const;
    // Hands a request's rows and writes to the writer; a ticket of the store's own for it.
    // later: the writer is woken by the caller once it has handed over the rest of its batch.
    uint64_t submit(uint64_t ticket, std::vector<AccountRow> rows, std::vector<SqlWrite> writes,
                    std::vector<RankChange> ranks, Undo u, bool later = false);

    std::string folder_;
    RankingIndex ranking_;  // the ranking table as committed; the writer changes it, so it outlives the writer
    std::unique_ptr<SqlDb> db_;  // the main thread's: reads, start-up
    std::unique_ptr<StoreWriter> writer_;
    std::unique_ptr<RecordPack> pack_;  // the main thread's, for the import (the writer packs with its own)
    // Looked up on every request: hashed (entries stay where they are as it grows; encodings hold them).
    std::unordered_map<std::string, Entry> accounts_;
    std::map<std::string, std::string> byUserId_;  // user id -> login id
    std::map<std::string, int> names_;
    std::map<std::pair<std::string, std::string>, std::vector<uint8_t>> state_;
    // The stamps of changeOf() and stateChangeOf(): each change takes the clock's next value, so a stamp never
    // comes back, not even for an account made anew.
    uint64_t changeClock_ = 0;
    std::map<std::string, uint64_t, std::less<>> spaceChanges_;
    void stateChanged(const std::string& space);
    Txn txn_;
    bool imported_ = false;  // the former files were imported by an earlier start
    std::vector<std::pair<ZoneAccountPtr, std::vector<uint8_t>>> former_;
    bool inRequest_ = false;  // between begin() and end() / rollback()
    bool abandoned_ = false;
    int64_t nextUserId_ = 0;  // freeUserId() searches from here
    std::map<uint64_t, Undo> inFlight_;  // by the writer's ticket
    std::map<uint64_t, uint64_t> ticketOf_;  // the writer's ticket -> the store's
    uint64_t lastTicket_ = 0;  // the store's, handed out in order
    uint64_t handedOver_ = 0;
    std::vector<Deferred> deferred_;
    // Deferred requests whose accounts the pool's threads encode while the loop goes on (startDeferred()),
    // oldest first: their tickets reach the writer in that order.
    struct Encoding;
    std::deque<std::unique_ptr<Encoding>> encodings_;
    std::unique_ptr<Encoding> encodingOf(std::vector<Deferred> batch);
    // Account i of the batch encoded (and packed when it changed) on that thread of the pool.
    void encodeOne(Encoding& enc, size_t i, size_t thread);
    // Waits for the pool's encoding of them (none: encodes them itself) and hands their rows to the writer.
    void handOver(Encoding& enc);
    void finishEncoding();
    void handOverOldest();  // the oldest started batch, once its encoding is over
    std::unique_ptr<EncodePool> pool_;
    // One per thread of the pool: a pass's changed records are packed where they were encoded, beside the
    // loop, rather than one after another on the writer's way to its sync.
    std::vector<std::unique_ptr<RecordPack>> packers_;
    std::vector<std::pair<uint64_t, bool>> ready_;
    // By the store's ticket: handed to the writer; done since the last durable(); named by the last durable().
    std::map<uint64_t, CommitTimes> times_, doneTimes_, namedTimes_;
};

}  // namespace vt::zone
