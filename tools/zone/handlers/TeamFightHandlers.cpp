// The co-op fight's rooms. A random match (1038001) seats the player in the first open room of the stage (or a
// new one) and tells every member who sits where (1038011); the room starts when its three seats are taken, or
// when its countdown (the table's matchingTimeout after the last join) runs out, its free seats then taken by
// robots that fight with a copy of a member's formation. The start (1038002) names the guid, the stage, the drop
// map and the sync centre (the lowest seat of a player). The fight waits until every player's stage is loaded
// (1038005 -> 1038006); batches (1038004) and chat (1038013) go to the other players of the room, each batch
// stamped with its sender's seat, never trusting a seat or room the sender names. The result (1038108) is checked
// as every fight is and answered with the verdict and the stage's rewards (1038109); a forced quit, or a
// connection lost during the fight, takes the member's units off the others' stages (1038110), passes the sync
// centre on (1038014) and counts towards a punishment that keeps the player from matching for a while.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "HandlerTable.h"
#include "SettlementLedger.h"
#include "StageFights.h"
#include "TaskCounters.h"
#include "ZoneServer.h"
#include "battle/team/CSTeamFightResultInfo.h"
#include "battle/team/CSTeamSyncChatMsg.h"
#include "battle/team/TeamFightContainer.h"
#include "battle/team/TeamFightRoomMessages.h"
#include "battle/team/TeamSyncClasses.h"
#include "model/tables/BonusContainer.h"
#include "model/user/UserBonusData.h"
#include "model/user/UserTacticalData.h"

namespace vt::zone {

namespace {

constexpr int32_t SEATS = 3;
constexpr const char* SERVICE_ID = "teamfight";
constexpr const char* TACTICAL_ID = "slots_team_fight";

struct Member {
    ZoneAccountPtr account;  // none for a robot
    DUserTeamFightSnapshotPtr snap;
    bool ready = false;
    bool done = false;  // reported its result or quit
    bool robot() const { return !account; }
    static Member of(ZoneAccountPtr a, DUserTeamFightSnapshotPtr s) {
        Member m;
        m.account = std::move(a);
        m.snap = std::move(s);
        return m;
    }
};

struct Room {
    int32_t id = 0;
    std::string instId;
    std::array<std::optional<Member>, SEATS> seats;
    int64_t lastJoinMs = 0;
    bool started = false;
    bool readySent = false;
    std::string guid;
    int32_t syncCenterSeat = -1;
};

struct Punishment {
    int32_t quits = 0;
    int64_t lastQuitMs = 0;
    int64_t untilMs = 0;
};

struct Rooms {
    int32_t nextId = 1;
    std::map<int32_t, Room> rooms;
    std::map<std::string, int32_t> roomOf;  // player id -> room id
    std::map<std::string, Punishment> punished;
};

// Each player's fight is the room it started in, settled by its report; a report sent again (after a
// re-login) gets the same answer, granting nothing again, also once the room is gone.
using Ledger = SettlementLedger<int32_t, STeamFightFinished>;
Ledger& ledger(ZoneServer& server) { return Ledger::of(server, "teamfight.settlement"); }

Rooms& rooms(ZoneServer& server) {
    auto& slot = server.featureState("teamfight");
    if (!slot) slot = std::make_shared<Rooms>();
    return *std::static_pointer_cast<Rooms>(slot);
}

std::string playerId(const ZoneAccountPtr& a) { return a && a->user ? a->user->id : std::string(); }

void pushTo(ZoneServer& server, const Member& m, const NetMessagePtr& msg) {
    if (m.robot()) return;
    if (int c = server.connectionOf(m.account)) server.push(c, msg);
}

void pushOthers(ZoneServer& server, const Room& room, int32_t exceptSeat, const NetMessagePtr& msg) {
    for (int32_t s = 0; s < SEATS; ++s)
        if (s != exceptSeat && room.seats[size_t(s)]) pushTo(server, *room.seats[size_t(s)], msg);
}

int32_t seatOf(const Room& room, const std::string& id) {
    for (int32_t s = 0; s < SEATS; ++s)
        if (room.seats[size_t(s)] && room.seats[size_t(s)]->snap->userId == id) return s;
    return -1;
}

bool hasPlayers(const Room& room) {
    return std::any_of(room.seats.begin(), room.seats.end(),
                       [](const auto& m) { return m && !m->robot() && !m->done; });
}

// The room the request's player sits in, or null.
Room* roomOfPlayer(ZoneServer& server, const std::string& id) {
    auto& r = rooms(server);
    auto it = r.roomOf.find(id);
    if (it == r.roomOf.end()) return nullptr;
    auto room = r.rooms.find(it->second);
    return room == r.rooms.end() ? nullptr : &room->second;
}

void disband(ZoneServer& server, int32_t roomId) {
    auto& r = rooms(server);
    auto it = r.rooms.find(roomId);
    if (it == r.rooms.end()) return;
    for (const auto& m : it->second.seats)
        if (m && !m->robot()) {
            auto own = r.roomOf.find(m->snap->userId);
            if (own != r.roomOf.end() && own->second == roomId) r.roomOf.erase(own);
        }
    server.log("team fight room " + std::to_string(roomId) + " closed");
    r.rooms.erase(it);
}

// The player's team-fight formation as the room shows it: the stored heroes and pets of its slots.
DUserTeamFightSnapshotPtr snapshotOf(const DUserInfo& u) {
    auto s = std::make_shared<DUserTeamFightSnapshot>();
    s->id = TACTICAL_ID;
    s->userId = u.id;
    s->userName = u.name;
    if (!u.tacticalList) return s;
    auto tc = std::find_if(u.tacticalList->begin(), u.tacticalList->end(),
                           [](const auto& t) { return t && t->id == TACTICAL_ID; });
    if (tc == u.tacticalList->end()) return s;
    s->heroSlots.emplace();
    if ((*tc)->heroIdSlots)
        for (const auto& id : *(*tc)->heroIdSlots) {
            DHeroInfoPtr hero;
            if (id)
                for (const auto& h : u.allHeroes)
                    if (h && h->id == *id) hero = h;
            s->heroSlots->push_back(hero);
        }
    s->roziviPetSlots.emplace();
    if ((*tc)->roziviPetIdxSlots)
        for (const auto& v : *(*tc)->roziviPetIdxSlots) {
            const double idx = v.isInt() ? v.asInt() : v.isDouble() ? v.asDouble() : -1;
            std::shared_ptr<DRoziviPetInfo> pet;
            if (idx >= 0 && u.rozivi && idx < double(u.rozivi->pets.size())) pet = u.rozivi->pets[size_t(idx)];
            s->roziviPetSlots->push_back(pet);
        }
    if (u.rozivi) {
        s->roziviLevel = u.rozivi->level;
        s->roziviPets = u.rozivi->pets;
    }
    return s;
}

bool heroAt(const DUserTeamFightSnapshot& s, size_t slot) {
    return s.heroSlots && slot < s.heroSlots->size() && (*s.heroSlots)[slot];
}

std::vector<std::string> heroIdsOf(const DUserTeamFightSnapshot& s) {
    std::vector<std::string> out;
    if (s.heroSlots)
        for (const auto& h : *s.heroSlots)
            if (h) out.push_back(h->id);
    return out;
}

// A robot fights with a copy of a player's formation under ids of its own, so no two units of the room share one.
DUserTeamFightSnapshotPtr robotOf(const DUserTeamFightSnapshot& model, int32_t roomId, int32_t seat) {
    auto r = std::make_shared<DUserTeamFightSnapshot>(model);
    r->userId = "robot_" + std::to_string(roomId) + "_" + std::to_string(seat);
    r->userName = "机器人" + std::to_string(seat + 1);
    r->seat = seat;
    r->isRobot = true;
    if (r->heroSlots) {
        for (auto& h : *r->heroSlots) {
            if (!h) continue;
            auto copy = std::make_shared<DHeroInfo>(*h);
            copy->id = r->userId + "_" + h->id;
            copy->guid = copy->id;
            h = copy;
        }
    }
    return r;
}

std::shared_ptr<STeamFightMatchingSuccess> failure(int32_t code) {
    auto m = std::make_shared<STeamFightMatchingSuccess>();
    m->code = code;
    return m;
}

std::shared_ptr<STeamFightMatchingUserChange> joinPush(const Room& room, std::vector<DUserTeamFightSnapshotPtr> snaps) {
    auto m = std::make_shared<STeamFightMatchingUserChange>();
    m->serviceId = std::string(SERVICE_ID);
    m->roomId = room.id;
    m->join = true;
    m->userSnapshots = std::move(snaps);
    return m;
}

// The start goes to every player; the one whose join filled the room gets it after its own join answer.
void start(ZoneServer& server, Room& room, ZoneRequest* req = nullptr, int32_t reqSeat = -1) {
    room.started = true;
    room.guid = "tf-" + std::to_string(room.id) + "-" + std::to_string(server.nowMs());
    for (int32_t s = 0; s < SEATS; ++s)
        if (room.seats[size_t(s)] && !room.seats[size_t(s)]->robot()) {
            room.syncCenterSeat = s;
            break;
        }
    for (const auto& m : room.seats)
        if (m && !m->robot()) ledger(server).open(m->snap->userId, room.guid, room.id);
    auto m = std::make_shared<STeamFightMatchingSuccess>();
    m->code = STeamFightMatchingSuccess::CODE_SUCCESS;
    m->guid = room.guid;
    m->instId = room.instId;
    m->syncCenterSeat = room.syncCenterSeat;
    m->mapRewards = std::map<std::string, amf::Value>{};
    server.log("team fight room " + std::to_string(room.id) + " starts " + room.instId + ", sync centre seat " +
               std::to_string(room.syncCenterSeat));
    pushOthers(server, room, reqSeat, m);
    if (req) req->reply(m);
}

// Minutes a player who quit a fight must wait: the table's first punishment, doubled by each quit within its
// reset time of the last, up to its limit.
void punish(ZoneServer& server, const std::string& id) {
    auto table = TeamFightContainer::instance();
    const int64_t now = server.nowMs();
    auto& p = rooms(server).punished[id];
    if (p.quits > 0 && now - p.lastQuitMs > int64_t(table->quitPunishResetTime) * 60'000) p.quits = 0;
    ++p.quits;
    p.lastQuitMs = now;
    const double minutes =
        std::min<double>(table->quitPunishLimit, table->quitPunishInit * std::pow(2.0, std::min(p.quits - 1, 30)));
    p.untilMs = now + static_cast<int64_t>(minutes * 60'000);
}

// The member at the seat has left a started fight: the others take its units off and the sync centre moves on.
void quitFight(ZoneServer& server, Room& room, int32_t seat) {
    Member& m = *room.seats[size_t(seat)];
    if (m.done) return;
    m.done = true;
    // Its result is no longer the room's: a report sent after a re-login finds no room.
    rooms(server).roomOf.erase(m.snap->userId);
    ledger(server).drop(m.snap->userId);
    punish(server, m.snap->userId);
    auto gone = std::make_shared<STeamFightForceQuit>();
    gone->userId = m.snap->userId;
    gone->unitIds = heroIdsOf(*m.snap);
    pushOthers(server, room, seat, gone);
    if (room.syncCenterSeat != seat) return;
    for (int32_t s = 0; s < SEATS; ++s) {
        const auto& o = room.seats[size_t(s)];
        if (s == seat || !o || o->robot() || o->done) continue;
        room.syncCenterSeat = s;
        pushTo(server, *o, std::make_shared<STeamFightChangeSyncCenter>());
        break;
    }
}

void leaveBeforeStart(ZoneServer& server, Room& room, int32_t seat) {
    const std::string id = room.seats[size_t(seat)]->snap->userId;
    room.seats[size_t(seat)].reset();
    rooms(server).roomOf.erase(id);
    auto leave = std::make_shared<STeamFightMatchingUserChange>();
    leave->serviceId = std::string(SERVICE_ID);
    leave->roomId = room.id;
    leave->join = false;
    leave->leaveUserIdxs = std::vector<int32_t>{seat};
    pushOthers(server, room, seat, leave);
}

// --- 1038001

void onRandomMatch(ZoneRequest& req) {
    auto msg = req.as<CTeamFightRandomMatch>();
    auto u = req.user();
    if (!msg || !u) {
        req.reply(failure(STeamFightMatchingSuccess::CODE_ERROR_INSTANCE_NOT_FOUND));
        return;
    }
    ZoneServer& server = req.server();
    auto& all = rooms(server);
    if (roomOfPlayer(server, u->id)) {
        req.reply(failure(STeamFightMatchingSuccess::CODE_ERROR_ALREADY_IN_ROOM));
        return;
    }
    if (auto p = all.punished.find(u->id); p != all.punished.end() && p->second.untilMs > server.nowMs()) {
        auto f = failure(STeamFightMatchingSuccess::CODE_ERROR_DURING_PUNISHMENT);
        f->quitPunishmentLeft = static_cast<int32_t>((p->second.untilMs - server.nowMs() + 59'999) / 60'000);
        req.reply(f);
        return;
    }
    auto inst = TeamFightContainer::instance()->readInstData(msg->instId);
    if (!inst) {
        req.reply(failure(STeamFightMatchingSuccess::CODE_ERROR_INSTANCE_NOT_FOUND));
        return;
    }
    if (u->level < inst->userLv) {
        req.reply(failure(STeamFightMatchingSuccess::CODE_ERROR_USER_LEVEL_NOT_PERMITTED));
        return;
    }
    auto snap = snapshotOf(*u);
    if (!heroAt(*snap, 0) || !heroAt(*snap, 1)) {
        req.reply(failure(STeamFightMatchingSuccess::CODE_ERROR_HERO_LESS_THAN_TWO));
        return;
    }
    if (!snap->roziviPetSlots || snap->roziviPetSlots->empty() || !(*snap->roziviPetSlots)[0]) {
        req.reply(failure(STeamFightMatchingSuccess::CODE_ERROR_NO_PET));
        return;
    }
    Room* room = nullptr;
    for (auto& [id, r] : all.rooms)
        if (!r.started && r.instId == inst->id &&
            std::any_of(r.seats.begin(), r.seats.end(), [](const auto& m) { return !m; })) {
            room = &r;
            break;
        }
    if (!room) {
        Room r;
        r.id = all.nextId++;
        r.instId = inst->id;
        room = &all.rooms.emplace(r.id, r).first->second;
    }
    int32_t seat = 0;
    while (room->seats[size_t(seat)]) ++seat;
    snap->seat = seat;
    room->seats[size_t(seat)] = Member::of(req.session().account, snap);
    room->lastJoinMs = server.nowMs();
    all.roomOf[u->id] = room->id;
    std::vector<DUserTeamFightSnapshotPtr> everyone;
    for (const auto& m : room->seats)
        if (m) everyone.push_back(m->snap);
    req.reply(joinPush(*room, everyone));
    pushOthers(server, *room, seat, joinPush(*room, {snap}));
    if (std::all_of(room->seats.begin(), room->seats.end(), [](const auto& m) { return static_cast<bool>(m); }))
        start(server, *room, &req, seat);
}

// The room of a room request: the sender's own, whatever room id it names.
Room* requestRoom(ZoneRequest& req, int32_t& seat) {
    auto u = req.user();
    Room* room = u ? roomOfPlayer(req.server(), u->id) : nullptr;
    seat = room ? seatOf(*room, u->id) : -1;
    return seat >= 0 ? room : nullptr;
}

// --- 1038012

void onCancel(ZoneRequest& req) {
    int32_t seat = -1;
    Room* room = requestRoom(req, seat);
    if (!room || room->started) return;
    leaveBeforeStart(req.server(), *room, seat);
    if (!hasPlayers(*room)) disband(req.server(), room->id);
}

// --- 1038005

void onStageReady(ZoneRequest& req) {
    int32_t seat = -1;
    Room* room = requestRoom(req, seat);
    if (!room || !room->started) return;
    room->seats[size_t(seat)]->ready = true;
    if (room->readySent) return;
    for (const auto& m : room->seats)
        if (m && !m->robot() && !m->done && !m->ready) return;
    room->readySent = true;
    pushOthers(req.server(), *room, -1, std::make_shared<STeamFightStageReady>());
}

// --- 1038007: the start report needs no answer; the result carries what the check reads.

void onInitUnits(ZoneRequest&) {}

// --- 1038004 and 1038013

void onResultInfo(ZoneRequest& req) {
    auto msg = req.as<CSTeamFightResultInfo>();
    int32_t seat = -1;
    Room* room = requestRoom(req, seat);
    if (!msg || !room || !room->started || room->seats[size_t(seat)]->done) return;
    msg->seat = seat;
    msg->roomId = room->id;
    pushOthers(req.server(), *room, seat, msg);
}

void onChat(ZoneRequest& req) {
    auto msg = req.as<CSTeamSyncChatMsg>();
    int32_t seat = -1;
    Room* room = requestRoom(req, seat);
    if (!msg || !room || !room->started) return;
    // A member speaks over its own units only.
    const auto ids = heroIdsOf(*room->seats[size_t(seat)]->snap);
    if (!msg->unitId || std::find(ids.begin(), ids.end(), *msg->unitId) == ids.end()) return;
    msg->roomId = room->id;
    pushOthers(req.server(), *room, seat, msg);
}

// --- 1038108

void onFinished(ZoneRequest& req) {
    auto msg = req.as<CTeamFightFinished>();
    auto u = req.user();
    int32_t seat = -1;
    Room* room = requestRoom(req, seat);
    auto answer = std::make_shared<STeamFightFinished>();
    if (!msg || !msg->fightMsg || !u) {
        answer->code = STeamFightFinished::CODE_ERROR_USER_NOT_FOUND;
        req.reply(answer);
        return;
    }
    const std::string guid = msg->fightMsg->guid;
    if (auto again = ledger(req.server()).resent(u->id, guid)) {
        req.reply(again);
        return;
    }
    if (!room || !room->started) {
        answer->code = STeamFightFinished::CODE_ERROR_ROOM_NOT_FOUND;
        req.reply(answer);
        return;
    }
    Member& me = *room->seats[size_t(seat)];
    if (!ledger(req.server()).pending(u->id, guid)) {
        answer->code = STeamFightFinished::CODE_ERROR_FIGHT_GUID_NOT_MATCH;
        req.reply(answer);
        return;
    }
    if (msg->fightMsg->forceQuit) {
        quitFight(req.server(), *room, seat);
        auto self = std::make_shared<STeamFightForceQuit>();
        self->userId = u->id;
        self->isSelf = true;
        self->unitIds = heroIdsOf(*me.snap);
        req.reply(self);
    } else {
        auto check = std::make_shared<SFightServerAuth>();
        check->guid = room->guid;
        auto inst = TeamFightContainer::instance()->readInstData(room->instId);
        // The room's members fight side by side: each one's heroes as the clients build them from the room's
        // formations.
        FightStage fought{room->instId, inst};
        for (const auto& m : room->seats) {
            if (!m || !m->snap) continue;
            UserTacticalData line;
            line.initByMsgDetailInfo(*m->snap);
            for (const auto& h : line.heroSlots)
                if (h) fought.allies.push_back(h);
            fought.ghostOwners.push_back(m->snap->userId);
        }
        check->code = checkFightSequence(*msg->fightMsg, fought);
        answer->fightMsg = check;
        answer->bWin = check->code == SFightServerAuth::CODE_SUCCESS && msg->fightMsg->bWin;
        if (answer->bWin) {
            answer->instRewards.emplace();
            if (inst) {
                const auto heroes = heroIdsOf(*me.snap);
                for (const auto& r : inst->rewardList)
                    if (r)
                        if (auto g = grantDesignReward(req, *r, "STORYLINE", heroes)) answer->instRewards->push_back(g);
            }
            raiseTask(req, BonusContainer::BONUS_TYPE_TEAMFIGHTSUCCESS);
        }
        answer->teamFightSuccessTimes = taskCounters(req)->teamFightSuccessTimes;
        ledger(req.server()).settle(u->id, guid, answer);
        me.done = true;
        req.reply(answer);
    }
    rooms(req.server()).roomOf.erase(u->id);
    if (!hasPlayers(*room)) disband(req.server(), room->id);
}

// --- the rooms' clock and lost connections

void tick(ZoneServer& server) {
    auto& all = rooms(server);
    const int64_t now = server.nowMs();
    const int64_t span = int64_t(TeamFightContainer::instance()->matchingTimeout) * 1000;
    std::vector<int32_t> timedOut;
    for (auto& [id, room] : all.rooms) {
        if (room.started || now - room.lastJoinMs < span) continue;
        if (!server.options().teamFightRobots) {
            timedOut.push_back(id);
            continue;
        }
        const Member* model = nullptr;
        for (const auto& m : room.seats)
            if (m && !m->robot()) model = &*m;
        if (!model) {
            timedOut.push_back(id);
            continue;
        }
        std::vector<DUserTeamFightSnapshotPtr> robots;
        const DUserTeamFightSnapshotPtr pattern = model->snap;
        for (int32_t s = 0; s < SEATS; ++s) {
            if (room.seats[size_t(s)]) continue;
            auto r = robotOf(*pattern, room.id, s);
            room.seats[size_t(s)] = Member::of(nullptr, r);
            robots.push_back(r);
        }
        pushOthers(server, room, -1, joinPush(room, robots));
        start(server, room);
    }
    for (int32_t id : timedOut) {
        pushOthers(server, all.rooms[id], -1, std::make_shared<STeamFightMatchingTimeout>());
        disband(server, id);
    }
}

void closed(ZoneServer& server, const ZoneSession& session) {
    const std::string id = playerId(session.account);
    Room* room = id.empty() ? nullptr : roomOfPlayer(server, id);
    if (!room) return;
    const int32_t seat = seatOf(*room, id);
    if (seat < 0) return;
    if (room->started) {
        // The result may still come after a re-login: the seat stays, its units leave the others' stages.
        quitFight(server, *room, seat);
    } else {
        leaveBeforeStart(server, *room, seat);
    }
    if (!hasPlayers(*room)) disband(server, room->id);
}

void registerClasses() {
    TeamFightContainer::registerClassAliases();
    registerTeamSyncClasses();
}

}  // namespace

const FeatureHandlers& teamFightHandlers() {
    static const FeatureHandlers f{
        .name = "teamfight",
        .handlers = {{CTeamFightRandomMatch::MSG_NUM, &onRandomMatch},
                     {CTeamFightMatchingCancel::MSG_NUM, &onCancel},
                     {CTeamFightStageReady::MSG_NUM, &onStageReady},
                     {CTeamFightInitUnits::MSG_NUM, &onInitUnits},
                     {CSTeamFightResultInfo::MSG_NUM, &onResultInfo},
                     {CSTeamSyncChatMsg::MSG_NUM, &onChat},
                     {CTeamFightFinished::MSG_NUM, &onFinished}},
        .registerClasses = &registerClasses,
        .tick = &tick,
        .closed = &closed,
    };
    return f;
}

}  // namespace vt::zone
