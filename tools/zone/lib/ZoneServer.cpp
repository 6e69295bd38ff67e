#include "ZoneServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "EncodePool.h"
#include "EncodedReply.h"
#include "EnergyRegen.h"
#include "LogWriter.h"
#include "TaskCounters.h"
#include "core/base/ISingletonManager.h"
#include "model/wire/ModelTypes.h"
#include "platform/amf/Codec.h"
#include "platform/runtime/Clock.h"

namespace vt::zone {

namespace {
std::string readWhole(const std::filesystem::path& p, bool& ok) {
    std::ifstream in(p, std::ios::binary);
    ok = bool(in);
    return ok ? std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()) : std::string();
}
}  // namespace

struct ZoneServer::Connection {
    int id = 0;
    IoShard* shard = nullptr;  // the one that holds its socket
    ZoneSession session;
    int64_t openedMs = 0;
    int64_t lastRequestMs = 0;  // the idle limit counts from it
    uint32_t address = 0;       // the peer's IPv4 address, in network order
    // Requests whose commit is not yet durable; its shard cuts no next frame meanwhile.
    int waiting = 0;
};

namespace {
// Keys of the loop's epoll set.
constexpr uint64_t kListenKey = 0;
constexpr uint64_t kWakeKey = 1;   // the store's writer
constexpr uint64_t kInboxKey = 2;  // the shards' events
constexpr uint64_t kShardKey = 3;  // the one shard the loop steps itself
constexpr uint64_t kEncodedKey = 4;  // the store's encoders: a started slice is encoded
// Enough requests that the encoders' wake pays, few enough that the writer starts early in a burst's pass.
constexpr size_t kRequestsPerSlice = 64;
}  // namespace

ZoneServer::ZoneServer(ZoneServerOptions options)
    : options_(std::move(options)),
      store_(options_.dataFolder, options_.writerThread, options_.encodeThreads),
      handlers_(HandlerTable::all()) {
    ModelTypes::registerAll();
    loadDesignTables();
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int one = 1;
    ::setsockopt(listen_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(options_.port);
    if (::inet_pton(AF_INET, options_.host.c_str(), &a.sin_addr) != 1) {
        ::close(listen_);
        throw std::runtime_error("zone server: " + options_.host + " is not an IPv4 address");
    }
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listen_, int(std::min<size_t>(options_.maxConnections, 65535))) != 0) {
        std::string why = std::strerror(errno);
        ::close(listen_);
        throw std::runtime_error("zone server: cannot listen on " + options_.host + ":" +
                                 std::to_string(options_.port) + ": " + why);
    }
    // The descriptor table grows by doubling as connections come, and each step of a threaded process waits for
    // a grace period of the kernel's (tens of milliseconds, inside an accept or another thread's open in the middle
    // of a burst): grown here once to what the connections may take. Past the descriptor limit it grows as it goes.
    const int room = int(std::min<size_t>(options_.maxConnections + 64, size_t{1} << 20));
    if (const int high = ::fcntl(listen_, F_DUPFD_CLOEXEC, room); high >= 0) ::close(high);
    socklen_t len = sizeof a;
    ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    // One set the kernel keeps: a pass costs what is ready, not a scan of every connection.
    epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.u64 = kListenKey;
    bool added = epoll_ >= 0 && ::epoll_ctl(epoll_, EPOLL_CTL_ADD, listen_, &ev) == 0;
    ev.data.u64 = kWakeKey;
    added = added && ::epoll_ctl(epoll_, EPOLL_CTL_ADD, store_.wakeFd(), &ev) == 0;
    ev.data.u64 = kInboxKey;
    added = added && ::epoll_ctl(epoll_, EPOLL_CTL_ADD, inbox_.wakeFd(), &ev) == 0;
    ev.data.u64 = kEncodedKey;
    added = added && ::epoll_ctl(epoll_, EPOLL_CTL_ADD, store_.encoders().doneFd(), &ev) == 0;
    if (added) {
        const IoLimits limits{options_.keyMapping, options_.maxFrameLength, options_.maxOutputBytes};
        const int threads = std::max(options_.ioThreads, 0);
        for (int i = 0; i < std::max(threads, 1); ++i)
            shards_.push_back(std::make_unique<IoShard>(limits, inbox_, threads > 0));
        ev.data.u64 = kShardKey;
        if (threads == 0) added = ::epoll_ctl(epoll_, EPOLL_CTL_ADD, shards_[0]->pollFd(), &ev) == 0;
    }
    if (!added) {
        std::string why = std::strerror(errno);
        if (epoll_ >= 0) ::close(epoll_);
        ::close(listen_);
        throw std::runtime_error("zone server: no event set: " + why);
    }
    log("listening on " + options_.host + ":" + std::to_string(port_) + ", store " + store_.folder() + " (" +
        std::to_string(store_.size()) + " accounts)");
    started_ = true;
}

ZoneServer::~ZoneServer() {
    shards_.clear();  // which closes every connection's socket
    if (listen_ >= 0) ::close(listen_);
    if (epoll_ >= 0) ::close(epoll_);
}

void ZoneServer::log(const std::string& line) {
    if (options_.log) {
        options_.log(line);
        return;
    }
    // The lines of a pass leave together at its end (flushLog), written by a thread of their own: formatting
    // and writing them cost the loop microseconds per request. The first ones (the address it listens on)
    // leave at once.
    if (!out_) out_ = std::make_unique<LogWriter>(STDOUT_FILENO, "vantor-zone: ");
    out_->line(line);
    if (!started_) out_->drain();
}

void ZoneServer::flushLog(bool now) {
    if (out_) out_->flush(now);
}

int64_t ZoneServer::nowMs() const { return runtime::Clock::deviceMs(); }

const std::vector<std::string>& ServerDesignTables::read() {
    // The fight check bounds each hit from the skill table; the name rules read the forbidden words.
    static const std::vector<std::string> names = {
        "ItemContainer",        "HeroContainer",          "EquipContainer",       "SkillContainer",
        "VipContainer",         "UserContainer",          "StorylineContainer",   "TowerContainer",
        "ActivityContainer",    "TeamFightContainer",     "RoziviContainer",      "ResourceWarContainer",
        "ArenaContainer",       "AstrolabeContainer",     "StoreContainer",       "LotteryContainer",
        "PurchaseContainer",    "ForestContainer",        "GiftKeyContainer",     "SensitiveWordContainer",
        "NoticeContainer",      "FriendsContainer",       "ArtifactContainer",    "SocietyContainer",
        "TopUpContainer",       "MysteryShopContainer",   "MoneyTreeContainer",   "OperatingActivityContainer",
        "BonusContainer",       "SevenDayCrazyContainer", "ArtifactBattleContainer", "SchoolContainer"};
    return names;
}

bool ServerDesignTables::clientOnly(const std::string& name) {
    // Texts, sounds, the device's reminders, the lessons, the fame tips and the bag's layout: drawn by the
    // client, never part of an answer.
    static const std::set<std::string> names = {"StringTableContainer",       "SoundContainer",
                                                "LocalNotificationContainer", "GuideContainer",
                                                "FameTipsContainer",          "BackPackContainer"};
    return names.count(name) > 0;
}

void ZoneServer::loadDesignTables() {
    if (options_.assetsFolder.empty()) return;
    namespace fs = std::filesystem;
    std::set<std::string> readOnes;
    const auto problem = [&](const std::string& name, const std::string& why) {
        const std::string line = "design table " + name + ": " + why;
        if (options_.requireDesignTables) throw DesignTableError(line);
        log(line);
    };
    fs::path base = fs::path(options_.assetsFolder) / "data_bin";
    bool ok = false;
    std::string list = readWhole(base / "list.txt", ok);
    if (!ok) {
        if (options_.requireDesignTables) throw DesignTableError("no design tables: " + (base / "list.txt").string() + " is missing");
        log("no design tables: " + (base / "list.txt").string() + " is missing");
        return;
    }
    size_t pos = 0;
    while (pos < list.size()) {
        size_t end = list.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = list.size();
        std::string name = list.substr(pos, end - pos);
        pos = end + 1;
        if (name.empty() || name[0] == '#') continue;
        // The list names files of its own folder only.
        if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) continue;
        // A table only the client draws from is not decoded at all: it costs the start time and memory.
        if (ServerDesignTables::clientOnly(name)) continue;
        std::string bytes = readWhole(base / name, ok);
        if (!ok) {
            problem(name, "missing from " + base.string());
            continue;
        }
        bool taken = false;
        try {
            amf::Value v = amf::decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
            auto* target = v.isTyped() ? dynamic_cast<ISingletonManager*>(v.asTyped().get()) : nullptr;
            taken = target && target->setInstance(v.asTyped());
        } catch (const std::exception& e) {
            problem(name, std::string("does not read: ") + e.what());
            continue;
        }
        if (taken) readOnes.insert(name);
        else problem(name, "not read by the server");
    }
    if (!options_.requireDesignTables) return;
    for (const auto& name : ServerDesignTables::read())
        if (!readOnes.count(name)) problem(name, "not in " + (base / "list.txt").string());
}

void ZoneServer::run() {
    while (!stopping_) poll(100);
}

void ZoneServer::settle() {
    if (epoll_ < 0) return;  // killed
    for (;;) {
        store_.commitLoose();
        store_.waitDurable();
        deliverDurable();
        // The replies handed over are written, and what the clients sent by now is read.
        for (auto& s : shards_) s->sync();
        if (held_.empty() && !inbox_.hasNews() && logins_.empty()) return;
        takeEvents();
    }
}

void ZoneServer::poll(int waitMs) {
    if (epoll_ < 0) return;  // killed
    // What became durable since the last step is answered first, so a wait below never holds a ready reply.
    deliverDurable();
    if (inbox_.hasNews() || !logins_.empty()) waitMs = 0;
    // The lines of the passes before leave before a wait, unless commits still to come wake the loop soon (a
    // wake of the log's thread per commit cost a burst's loop its core); in a burst the log's thread is woken
    // once a tenth of a second.
    if ((waitMs > 0 && held_.empty()) || WaitStats::nowUs() - logHandedUs_ >= 100'000) {
        flushLog(true);
        logHandedUs_ = WaitStats::nowUs();
    }
    events_.resize(8);
    int rc;
    do {
        rc = ::epoll_wait(epoll_, events_.data(), int(events_.size()), waitMs);
    } while (rc < 0 && errno == EINTR);
    for (int k = 0; k < rc; ++k) {
        const uint64_t key = events_[size_t(k)].data.u64;
        if (key == kListenKey) accept();
        else if (key == kShardKey) shards_[0]->step();
        else if (key == kWakeKey) deliverDurable();
        else if (key == kEncodedKey) {
            store_.encoders().clearDoneSignal();
            store_.handOverEncoded();
        }
    }
    takeEvents();
    closeIdle();
    for (int id : closing_) close(id, "closed by the server");
    closing_.clear();
    for (auto tick : handlers_.ticks()) tick(*this);
    store_.commitLoose();
    flushShards();
    if (waitsWanted_.exchange(false)) log("waits: " + waits_.summary());
    flushLog();
}

void ZoneServer::takeEvents() {
    size_t unfinished = 0;  // requests of the pass whose players wait for finishDeferred()
    auto take = [&](IoEvent& e) {
        // A long pass hands its changes over in slices: the writer commits and the syncer syncs the first
        // slice while the loop still handles the rest, instead of all of a burst's commits waiting for its
        // last request's handler. A slice's players are encoded by the encoders while the loop handles the
        // next one, so the loop's own time per request is the handler's.
        if (unfinished >= kRequestsPerSlice) {
            store_.startDeferred();
            unfinished = 0;
        }
        // Slices encoded meanwhile go to the writer, and replies whose commit landed leave now, not after every
        // other request has been handled.
        store_.handOverEncoded();
        if (store_.hasNews()) deliverDurable();
        switch (e.kind) {
            case IoEvent::Kind::Log: log(e.text); break;
            case IoEvent::Kind::Closed: forget(e.connection, e.text); break;
            case IoEvent::Kind::Request: {
                auto it = connections_.find(e.connection);
                if (it != connections_.end()) handle(*it->second, e, std::move(e.value));
                ++unfinished;
                break;
            }
        }
    };
    // The requests of players in the game go before logins and new players: a burst of logins costs the loop
    // several times a game request each, and a player's next answer waited behind all of them. Each connection
    // has one request out, so no connection's requests change their order; the logins go a slice a pass, after
    // the players' requests that came meanwhile, so a stream of those never holds them back for long.
    for (IoEvent& e : inbox_.take()) {
        if (e.kind == IoEvent::Kind::Request && !playing(e.connection)) logins_.push_back(std::move(e));
        else take(e);
    }
    for (size_t n = 0; n < kRequestsPerSlice && !logins_.empty(); ++n) {
        IoEvent e = std::move(logins_.front());
        logins_.pop_front();
        take(e);
    }
    // The pass's last slice is encoded by the encoders too: the loop goes on with what comes meanwhile, and
    // hands it to the writer once the encoders tell it is done (poll). A request that finds one of its players
    // waits for it.
    store_.startDeferred();
    if (store_.hasNews()) deliverDurable();
}

bool ZoneServer::playing(int connection) const {
    auto it = connections_.find(connection);
    return it != connections_.end() && it->second->session.account && it->second->session.account->user;
}

void ZoneServer::flushShards() {
    for (auto& s : shards_) s->flush();
}

void ZoneServer::deliverDurable() {
    struct Answer {
        Held held;
        bool ok;
        std::optional<CommitTimes> times;
        Connection* to = nullptr;  // none: gone meanwhile, what it asked for is kept, unanswered
        Frames frames;
    };
    std::vector<Answer> answers;
    for (const auto& [ticket, ok] : store_.durable()) {
        auto h = held_.find(ticket);
        if (h == held_.end()) continue;
        Answer& a = answers.emplace_back(Answer{std::move(h->second), ok, store_.takeTimes(ticket), nullptr, {}});
        held_.erase(h);
        auto it = connections_.find(a.held.connection);
        if (it == connections_.end()) continue;
        Connection& c = *it->second;
        a.to = &c;
        --c.waiting;
        if (!ok) {
            // Nothing is answered for a change that is not on disk; the store has undone it.
            if (c.session.account && !store_.holds(c.session.account)) {
                c.session.account = nullptr;
                watchDeadline(c);
            }
            ZoneRequest req(*this, c.session, a.held.msgNum, amf::Value{});
            req.refuse(-99, "the store cannot be written");
            a.held.replies = std::move(req.replies());
        }
    }
    if (answers.empty()) {
        flushShards();
        return;
    }
    // The replies of a commit are encoded together by the store's encoders: one after another, a thousand
    // players' answers held the loop for tens of milliseconds. Nothing changes the records meanwhile.
    store_.encoders().run(answers.size(), [&](size_t i) {
        if (answers[i].to) answers[i].frames = framesOf(answers[i].held.connection, answers[i].held.replies);
    });
    for (auto& a : answers) {
        // Other members hear of a change once it is on disk, whether or not its sender is still there.
        if (a.ok) sendPushes(a.held.pushes);
        if (!a.to) continue;
        // Since the commit landed (a request that wrote nothing: since its handler ended).
        const int64_t from = a.times ? a.times->syncedUs : WaitStats::nowUs();
        hand(*a.to, std::move(a.frames), true);
        countWaits(a.held.arrival, a.times, from);
    }
    flushShards();
}

void ZoneServer::closeIdle() {
    const int64_t now = nowMs();
    // A pass over every connection only when a deadline has come, not in every step.
    if (now < nextIdleCheck_) return;
    nextIdleCheck_ = INT64_MAX;
    for (auto& [id, c] : connections_) {
        if (c->session.loggedIn()) {
            // A request waiting for its commit is no silence of the client's.
            if (c->waiting > 0 || now - c->lastRequestMs < options_.idleTimeoutMs) {
                watchDeadline(*c);
                continue;
            }
            log("#" + std::to_string(id) + " closed: no request within " + std::to_string(options_.idleTimeoutMs) +
                " ms");
            closing_.push_back(id);
            continue;
        }
        if (now - c->openedMs < options_.loginTimeoutMs) {
            watchDeadline(*c);
            continue;
        }
        log("#" + std::to_string(id) + " closed: no login within " + std::to_string(options_.loginTimeoutMs) + " ms");
        closing_.push_back(id);
    }
}

void ZoneServer::watchDeadline(const Connection& c) {
    const int64_t due = c.session.loggedIn() ? c.lastRequestMs + options_.idleTimeoutMs
                                             : c.openedMs + options_.loginTimeoutMs;
    nextIdleCheck_ = std::min(nextIdleCheck_, due);
}

bool ZoneServer::evictForNew(const uint32_t* address) {
    // Ids grow with the time of the accept: the first match is the oldest.
    for (auto& [id, c] : connections_) {
        if (c->session.loggedIn() || (address && c->address != *address)) continue;
        if (std::find(closing_.begin(), closing_.end(), id) != closing_.end()) continue;
        log("#" + std::to_string(id) + " closed: not logged in, and a new connection needs its place");
        close(id, "closed by the server");
        return true;
    }
    return false;
}

void ZoneServer::accept() {
    for (;;) {
        sockaddr_in peer{};
        socklen_t peerLen = sizeof peer;
        int fd = ::accept4(listen_, reinterpret_cast<sockaddr*>(&peer), &peerLen, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        const uint32_t address = peer.sin_addr.s_addr;
        const auto held = perAddress_.find(address);
        const bool addressFull = held != perAddress_.end() && held->second >= options_.maxConnectionsPerAddress;
        if ((addressFull && !evictForNew(&address)) ||
            (connections_.size() >= options_.maxConnections && !evictForNew(nullptr))) {
            ::close(fd);
            log("#" + std::to_string(nextId_++) + " refused: the server holds its maximum of " +
                (addressFull ? std::to_string(options_.maxConnectionsPerAddress) + " connections of that address"
                             : std::to_string(options_.maxConnections) + " connections") +
                ", all logged in");
            continue;
        }
        auto c = std::make_unique<Connection>();
        c->id = nextId_++;
        c->shard = shards_[size_t(c->id) % shards_.size()].get();
        c->session.connection = c->id;
        c->openedMs = c->lastRequestMs = nowMs();
        c->address = address;
        ++perAddress_[address];
        watchDeadline(*c);
        log("#" + std::to_string(c->id) + " connected");
        IoShard* shard = c->shard;
        const int id = c->id;
        connections_[id] = std::move(c);
        shard->adopt(id, fd);
    }
}

void ZoneServer::close(int id, const std::string& why) {
    auto it = connections_.find(id);
    if (it == connections_.end()) return;
    it->second->shard->close(id);
    forget(id, why);
}

void ZoneServer::forget(int id, const std::string& why) {
    auto it = connections_.find(id);
    if (it == connections_.end()) return;  // let go by the loop before its shard told of it
    log("#" + std::to_string(id) + " closed: " + why);
    // Taken out first: a feature letting the session go may push to the other connections.
    std::unique_ptr<Connection> gone = std::move(it->second);
    connections_.erase(it);
    if (auto a = perAddress_.find(gone->address); a != perAddress_.end() && --a->second == 0) perAddress_.erase(a);
    if (gone->session.account)
        if (auto s = sessionOf_.find(gone->session.account->loginId); s != sessionOf_.end() && s->second == id)
            sessionOf_.erase(s);
    for (auto closed : handlers_.closers()) closed(*this, gone->session);
}

void ZoneServer::dropConnection(int connection) { close(connection, "dropped"); }

void ZoneServer::kill() {
    for (auto& s : shards_) s->kill();
    inbox_.take();
    logins_.clear();
    connections_.clear();
    perAddress_.clear();
    sessionOf_.clear();
    closing_.clear();
    held_.clear();
    store_.abandon();
    if (listen_ >= 0) ::close(listen_);
    if (epoll_ >= 0) ::close(epoll_);
    listen_ = epoll_ = -1;
    log("killed");
}

int ZoneServer::connectionOf(const ZoneAccountPtr& account) const {
    if (!account) return 0;
    // The index names the last connection a request left holding the account; it still must hold it.
    auto at = sessionOf_.find(account->loginId);
    if (at == sessionOf_.end()) return 0;
    auto it = connections_.find(at->second);
    return it != connections_.end() && it->second->session.account == account ? at->second : 0;
}

void ZoneServer::handle(Connection& c, const IoEvent& e, amf::Value v) {
    const Arrival arrival{e.arrivedUs, e.decodedUs, WaitStats::nowUs()};
    const int32_t num = e.msgNum;
    std::string tag = "#" + std::to_string(c.id) + " ";
    c.lastRequestMs = nowMs();
    store_.begin();
    if (c.session.account) store_.find(c.session.account->loginId);  // the player joins the transaction
    const ZoneAccountPtr before = c.session.account;
    ZoneRequest req(*this, c.session, num, std::move(v));
    const HandlerEntry* h = handlers_.find(num);
    std::string who = c.session.account ? " " + c.session.account->loginId : std::string();
    log(tag + "<- " + std::to_string(num) + who);
    ++handled_;
    if (!h) {
        req.refuse(-99, "no handler");
    } else if (h->needsLogin && !c.session.loggedIn()) {
        req.refuse(-99, "before the zone login");
    } else {
        try {
            // Whatever the handler reads or charges of the player's energy is as of now.
            settleEnergy(req);
            h->handler(req);
        } catch (const std::exception& e) {
            req.replies().clear();
            req.refuse(-99, std::string("handler failed: ") + e.what());
        }
    }
    if (!req.refused() && req.spent()) req.reply(consumptionPush(req));
    // A login: the connection of the account is found without a walk over every connection.
    if (c.session.account && c.session.account != before) sessionOf_[c.session.account->loginId] = c.id;
    if (req.refused()) {
        store_.rollback();
        if (c.session.account && !store_.holds(c.session.account)) {
            c.session.account = nullptr;
            watchDeadline(c);
        }
    } else if (uint64_t ticket = store_.endDeferred()) {
        ++c.waiting;
        held_[ticket] = Held{c.id, num, std::move(req.replies()), std::move(req.pushes()), arrival};
        return;
    }
    const int64_t answeredUs = WaitStats::nowUs();
    send(c, req.replies(), true);
    if (!req.refused()) sendPushes(req.pushes());
    countWaits(arrival, CommitTimes{answeredUs, answeredUs, answeredUs, answeredUs}, answeredUs);
}

void ZoneServer::countWaits(const Arrival& a, const std::optional<CommitTimes>& commit, int64_t replyFromUs) {
    const int64_t now = WaitStats::nowUs();
    waits_.add(WaitStats::Decode, a.decodedUs - a.arrivedUs);
    waits_.add(WaitStats::Queue, a.handledUs - a.decodedUs);
    if (commit) {
        waits_.add(WaitStats::Store, commit->handedUs - a.handledUs);
        // A request that wrote nothing meets no writer.
        if (commit->syncedUs > commit->handedUs) {
            waits_.add(WaitStats::CommitWait, commit->startUs - commit->handedUs);
            waits_.add(WaitStats::Commit, commit->committedUs - commit->startUs);
            waits_.add(WaitStats::Fsync, commit->syncedUs - commit->committedUs);
        }
    }
    waits_.add(WaitStats::Reply, now - replyFromUs);
    waits_.add(WaitStats::Total, now - a.arrivedUs);
}

void ZoneServer::sendPushes(const std::vector<std::pair<int, NetMessagePtr>>& pushes) {
    for (const auto& [connection, msg] : pushes) push(connection, msg);
}

void ZoneServer::send(Connection& c, const std::vector<NetMessagePtr>& msgs, bool endsRequest) {
    hand(c, framesOf(c.id, msgs), endsRequest);
}

void ZoneServer::hand(Connection& c, Frames frames, bool endsRequest) {
    for (auto& line : frames.lines) log(line);
    // A request answered with nothing still ends: its connection's next frame may be cut.
    if (!frames.bytes.empty() || endsRequest) c.shard->send(c.id, std::move(frames.bytes), endsRequest);
}

ZoneServer::Frames ZoneServer::framesOf(int connection, const std::vector<NetMessagePtr>& msgs) {
    Frames f;
    std::vector<uint8_t>& out = f.bytes;
    for (const auto& msg : msgs) {
        // The body straight into the frames, behind room for its length: no body of its own to copy.
        const size_t at = out.size();
        out.resize(at + 4);
        try {
            if (auto* once = dynamic_cast<EncodedReply*>(msg.get())) {
                const std::vector<uint8_t>& body = once->body();
                out.insert(out.end(), body.begin(), body.end());
            } else {
                amf::Writer w(out);
                w.write(amf::Value(std::static_pointer_cast<amf::Typed>(msg)));
            }
        } catch (const std::exception& e) {
            // A reply that cannot be encoded leaves no half frame in the stream the client reads.
            out.resize(at);
            f.lines.push_back("#" + std::to_string(connection) + " -> " + std::to_string(msg->msgNum) +
                              " not sent: " + e.what());
            continue;
        }
        const size_t bodySize = out.size() - at - 4;
        const auto n = static_cast<uint32_t>(bodySize);
        const uint8_t len[4] = {uint8_t(n >> 24), uint8_t(n >> 16), uint8_t(n >> 8), uint8_t(n)};
        std::memcpy(out.data() + at, len, 4);
        f.lines.push_back("#" + std::to_string(connection) + " -> " + std::to_string(msg->msgNum) + " (" +
                          std::to_string(bodySize) + " bytes)");
    }
    return f;
}

bool ZoneServer::push(int connection, const NetMessagePtr& msg) {
    auto it = connections_.find(connection);
    if (it == connections_.end()) return false;
    send(*it->second, {msg}, false);
    return true;
}

}  // namespace vt::zone
