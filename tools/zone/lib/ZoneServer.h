#pragma once
// The local zone server: listens on one loopback (or given) address, serves any number of clients at once on
// the link's own wire format, and answers each request from the handler table, the design tables and the
// players' store. Life cycle: construct (opens the store, which refuses a damaged file, and binds the port),
// then poll() from one thread (a test's own loop or run() in the program) until stop(); the destructor closes
// every connection. Each request and each reply writes one log line; secrets (tokens, passwords, platform
// parameters) never reach it.
//
// Each request runs in one store transaction: the handler works on the player, the writer thread commits
// (many requests at once), then its replies leave; the connection's next request is read only then, so a
// client sees its answers in order and each answer stands on what is on disk. The loop never waits on the
// disk: the writer signals a descriptor of the poll.
//
// The sockets are the I/O shards' (IoShard.h): with ioThreads, threads of their own read, check and decode the
// requests and write the reply bytes, and the loop runs the handlers, the commits and the replies' encoding
// (replies may point at records the loop changes); without, the loop steps the one shard itself.
//
// Wire: a client opens with [int32 16][16 bytes of key material], the key byte i being keyMapping[material i];
// then frames [int32 body length + 16][AMF3 body][HMAC-MD5 over body and the frame counter]. A frame with a bad
// length or trailer breaks the connection. Server frames are [int32 body length][AMF3 body].
#include <sys/epoll.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "HandlerTable.h"
#include "IoShard.h"
#include "PlayerStore.h"
#include "WaitStats.h"
#include "core/net/LinkSettings.h"

namespace vt::zone {

struct ZoneServerOptions {
    std::string host = "127.0.0.1";
    uint16_t port = 0;  // 0: a free port (see port())
    std::string dataFolder;
    std::string assetsFolder;  // the install folder whose data_bin/ holds the design tables; empty: none
    // The program's start: every design table the server's rules read must be listed and read, else the start
    // fails (DesignTableError) naming the table, so the server never answers a fight or a name against an empty
    // table. Off (tests on a folder of one or two tables): an unread table is only a log line.
    bool requireDesignTables = false;
    std::string zoneId = "zone_101";  // the zone the operating activities' schedules name
    LinkSettings::KeyMapping keyMapping = LinkSettings::defaultKeyMapping();
    int32_t maxFrameLength = LinkSettings::DEFAULT_MAX_FRAME_LENGTH;
    // Where log lines go (default: standard output, one line each).
    std::function<void(const std::string&)> log;
    // The heroes (design ids of the hero table) a newly created player owns, so a first story fight can be
    // fought; ids the table does not hold are skipped with a log line.
    std::vector<std::string> starterHeroes = {"HC001", "h002", "h003"};
    // The bag trinkets (design ids of the equipment table) a new player owns, so the trinket screens have
    // something to wear, polish and transfer; ids the table does not hold are skipped with a log line.
    std::vector<std::string> starterTrinkets = {"r001", "r001", "r002", "r003", "r004"};
    // The materials (kind, design id, count) a new player owns, so the artifact screens have runes to inlay and
    // the essence, scrolls and protection clovers their strengthen and re-roll take.
    std::vector<std::tuple<std::string, std::string, int32_t>> starterMaterials = {
        {"604", "r101", 6}, {"604", "r201", 3}, {"604", "r301", 3}, {"604", "r401", 3},
        {"601", "i019", 5}, {"601", "i020", 20}, {"601", "i025", 5}};
    // A co-op room whose countdown runs out fills its free seats with robots (copies of a member's formation);
    // without robots it times out.
    bool teamFightRobots = true;
    // Commits run on the store's writer thread; false: at once, in the request (a test that steps nothing).
    bool writerThread = true;
    // Threads that do the connections' socket work beside the loop (the program runs some); 0: the loop does it
    // in its own poll, so a test that steps the server and its clients from one thread sees each step answered.
    int ioThreads = 0;
    // Threads that encode a pass's changed players together with the loop (each request's change is found,
    // and its row made, by encoding the player); 0: the loop encodes them alone.
    int encodeThreads = 0;
    // Bounds of one connection: unsent replies beyond maxOutputBytes close it (a client that does not read);
    // one not logged in within loginTimeoutMs is closed. The listen backlog is as deep as the connections allowed.
    size_t maxOutputBytes = 8u << 20;
    int64_t loginTimeoutMs = 30'000;
    // A logged-in connection that sends nothing for this long is closed (its client reconnects and logs in again
    // with its next request; the client sends no heartbeat of its own).
    int64_t idleTimeoutMs = 300'000;
    // At either bound a new connection takes the place of the oldest one (of the server, or of its address) that
    // has not logged in; with none such it is closed at once with a log line. So sockets held open without a
    // login never lock a client out.
    size_t maxConnections = 4096;
    size_t maxConnectionsPerAddress = 2048;
    // The hour of the server's day (UTC) at which the daily task counters and claims start again.
    int32_t taskResetHour = 0;
    // The accounts (login ids) whose GM console lines this server runs; every other account's are refused.
    std::set<std::string> gmAccounts;
    // A development server: every account's GM console lines run.
    bool gmEveryAccount = false;
    // This server stands in for the payment service: the result report of a client's sandbox store credits the
    // bill it names. Off, every such report is refused and nothing is credited.
    bool sandboxPayments = true;
};

class LogWriter;

// A design table the server's rules read that is missing from the list, absent, undecodable or of a class the
// server does not read; what() names the table.
class DesignTableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The design tables (their files in data_bin/) that the server's rules read, and those it has no rule for.
struct ServerDesignTables {
    static const std::vector<std::string>& read();
    static bool clientOnly(const std::string& name);
};

class ZoneServer {
public:
    explicit ZoneServer(ZoneServerOptions options);
    ~ZoneServer();
    ZoneServer(const ZoneServer&) = delete;
    ZoneServer& operator=(const ZoneServer&) = delete;

    uint16_t port() const { return port_; }
    const std::string& host() const { return options_.host; }
    const ZoneServerOptions& options() const { return options_; }

    // One step: accept, read, answer, send. Waits at most waitMs for network activity.
    void poll(int waitMs = 0);
    // Steps until every request read is answered: its changes durable and its replies handed to the sockets
    // (tests; with ioThreads it waits for the shards, so a client's step is answered in one step as without).
    void settle();
    // Polls until stop() (from a signal handler or another thread).
    void run();
    void stop() { stopping_ = true; }

    PlayerStore& store() { return store_; }
    const HandlerTable& handlers() const { return handlers_; }
    void log(const std::string& line);
    // Hands the log lines to their writer (standard output only): once they fill a batch, or all with `now`.
    void flushLog(bool now = false);
    // The server's clock, milliseconds since 1970 (the runtime clock, so tests can set it).
    int64_t nowMs() const;

    // Where the answers since the last summary waited, stage by stage (WaitStats::summary()).
    std::string waitSummary() { return waits_.summary(); }
    // Asks for that summary as a log line at the end of the next pass; safe in a signal handler.
    void tellWaits() { waitsWanted_ = true; }

    // Pushes a message to a connection outside a request (a kick); false when it is gone.
    bool push(int connection, const NetMessagePtr& msg);
    // Closes a connection at once, as a dropped network would (tests).
    void dropConnection(int connection);
    // Tests: the server is killed, as its process would be. Every connection is reset, nothing more is read
    // or answered (replies waiting for their commit never leave), sessions end without their features hearing
    // of it, and what the writer has not committed is lost. All that is left to do is destroy it; a new server
    // on the same folder and port stands in for the restarted process.
    void kill();
    // The connection whose session holds that account, 0 when none.
    int connectionOf(const ZoneAccountPtr& account) const;
    size_t connectionCount() const { return connections_.size(); }
    // Connections accepted since the start.
    int connectionsAccepted() const { return nextId_ - 1; }
    // Requests answered so far.
    int64_t requestsHandled() const { return handled_; }
    // State a feature keeps between requests (rooms), by the feature's name; it lives as long as the server.
    std::shared_ptr<void>& featureState(const std::string& name) { return featureState_[name]; }

private:
    struct Connection;
    void accept();
    // What the shards told: requests (answered), connections they let go, their log lines.
    void takeEvents();
    // Whether the connection has logged in and has its player (its requests go before logins).
    bool playing(int connection) const;
    void handle(Connection& c, const IoEvent& e, amf::Value v);
    // Messages encoded as frames, with their log lines; reads nothing the loop changes meanwhile, so many
    // connections' frames are made on several threads at once.
    struct Frames {
        std::vector<uint8_t> bytes;
        std::vector<std::string> lines;
    };
    static Frames framesOf(int connection, const std::vector<NetMessagePtr>& msgs);
    // The messages as frames to the connection's shard; endsRequest: they answer its request.
    void send(Connection& c, const std::vector<NetMessagePtr>& msgs, bool endsRequest);
    void hand(Connection& c, Frames frames, bool endsRequest);
    void close(int id, const std::string& why);
    // The connection is gone (closed by the loop or by its shard): its session ends.
    void forget(int id, const std::string& why);
    void loadDesignTables();
    void deliverDurable();
    void sendPushes(const std::vector<std::pair<int, NetMessagePtr>>& pushes);
    void flushShards();
    void closeIdle();
    // The connection's next deadline (its login, or its idle limit): the idle check looks at it then.
    void watchDeadline(const Connection& c);
    // At a bound: the oldest connection not logged in (of that address when given) makes room; false: none.
    bool evictForNew(const uint32_t* address);
    // When a request reached each step before its handler (WaitStats::nowUs()).
    struct Arrival {
        int64_t arrivedUs = 0, decodedUs = 0, handledUs = 0;
    };
    struct Held {
        int connection;
        int32_t msgNum;
        std::vector<NetMessagePtr> replies;
        std::vector<std::pair<int, NetMessagePtr>> pushes;
        Arrival arrival;
    };
    // The waits of an answered request, its store steps given when it wrote anything.
    void countWaits(const Arrival& a, const std::optional<CommitTimes>& commit, int64_t replyFromUs);

    ZoneServerOptions options_;
    // Standard output's writer, when options_.log is not given; the last member to go, so every line is out.
    std::unique_ptr<LogWriter> out_;
    PlayerStore store_;
    HandlerTable handlers_;
    int listen_ = -1;
    int epoll_ = -1;
    std::vector<epoll_event> events_;
    // Before the shards, which put into it until they stop.
    IoInbox inbox_;
    std::vector<std::unique_ptr<IoShard>> shards_;
    uint16_t port_ = 0;
    int nextId_ = 1;
    std::map<int, std::unique_ptr<Connection>> connections_;
    std::map<uint32_t, size_t> perAddress_;  // connections by peer address
    std::unordered_map<std::string, int> sessionOf_;  // by login id: the connection that logged in last
    std::vector<int> closing_;
    // No connection reaches its login or idle deadline before this (the idle check runs then).
    int64_t nextIdleCheck_ = INT64_MAX;
    std::atomic<bool> stopping_{false};
    std::atomic<bool> waitsWanted_{false};
    WaitStats waits_;
    bool started_ = false;  // listening: log lines wait for the end of their pass
    int64_t logHandedUs_ = 0;  // when the log's lines were last all handed to its thread
    int64_t handled_ = 0;
    std::map<std::string, std::shared_ptr<void>> featureState_;
    // Replies waiting for their request's commit, by the store's ticket.
    // Requests before a player is in the game (logins, new players), taken a slice a pass (takeEvents).
    std::deque<IoEvent> logins_;
    std::map<uint64_t, Held> held_;
};

}  // namespace vt::zone
