// Friends (group 1017) across the server's players: applications wait in the receiver's record until accepted
// or refused (a receiver online is sent its new list at once), a friendship is kept on both sides, and energy
// gifts are counted per server day (a gift given waits on the receiver's side until collected). Each player's
// friends record is feature state of the store, so a request's changes to both players join its transaction.
// Every refusal is a result code and changes nothing; limits come from the friend design table. A friend may be
// challenged to a duel that grants nothing.
#include <algorithm>

#include "HandlerTable.h"
#include "SettlementLedger.h"
#include "TaskCounters.h"
#include "ZoneServer.h"
#include "core/base/Module.h"
#include "core/base/Utility.h"
#include "features/arena/ArenaContainer.h"
#include "features/friend/FriendMessages.h"
#include "model/tables/BonusContainer.h"
#include "model/tables/FriendsContainer.h"
#include "platform/amf/Codec.h"

namespace vt::zone {

namespace {

// Runs the requests by loading one or two ZoneFriends records by user id, checking them, editing
// the copies in memory and saving them before an answer is built. Each load decodes the stored
// bytes anew, so an edit that is not saved is lost, and a list built before the save would show
// the old state. load also rolls the daily counters over, which lets the handlers compare them
// with the limits directly. withPlayer stands in front of the request handlers, so they use
// req.user() without a check. The duel handlers only read the friend relation and leave the fight
// itself to a ledger.
constexpr const char* SPACE = "friends";
constexpr int64_t DAY_MS = 86'400'000;
// Caps the recommendations only; a search for a given tag or name returns every match.
constexpr size_t RECOMMENDED = 10;

// One player's side of the friend relations.
class ZoneFriends : public amf::Typed {
public:
    // Written with the stored record and registered in registerClasses. Without that registration
    // load could not get a ZoneFriends back from the bytes.
    static constexpr const char* ALIAS = "vt.zone.ZoneFriends";
    std::vector<std::string> friends;
    std::vector<std::string> applys;  // players waiting for this player's answer, oldest first
    // Ids this player has given a gift to on the current day. It serves both as the
    // once-per-friend check and, by its size, as the day's count.
    std::vector<std::string> energySendOut;
    // Ids whose gift is waiting to be collected. The day change does not clear it, so a gift can
    // be collected on a later day.
    std::vector<std::string> energyReceive;
    // Counts gifts collected today, not the energy they brought.
    int32_t getEnergyEveryDay = 0;
    int64_t day = 0;  // the server day the gift counts belong to
    // Server time in milliseconds, set when the session closes; 0 until the first close.
    double lastOfflineTime = 0;
    VT_FIELDS_OF(amf::Typed, friends, applys, energySendOut, energyReceive, getEnergyEveryDay, day, lastOfflineTime)
};
using ZoneFriendsPtr = std::shared_ptr<ZoneFriends>;

bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }
void drop(std::vector<std::string>& v, const std::string& s) { std::erase(v, s); }

// Never returns null: a player without a stored record, or with one that does not decode to
// ZoneFriends, gets a fresh one. The result is a private copy, so two loads of the same id do not
// see each other's edits.
ZoneFriendsPtr load(ZoneServer& server, const std::string& userId) {
    ZoneFriendsPtr rec;
    if (const auto* bytes = server.store().state(SPACE, userId)) {
        try {
            auto v = amf::decode(std::span(bytes->data(), bytes->size()));
            if (v.isTyped()) rec = std::dynamic_pointer_cast<ZoneFriends>(v.asTyped());
        } catch (const std::exception& e) {
            // A decoding failure is logged and the request goes on with an empty record. The
            // stored bytes stay as they are until some handler saves this player.
            server.log("friends of " + userId + " do not read: " + e.what());
        }
    }
    if (!rec) rec = std::make_shared<ZoneFriends>();
    // Whole days of the server clock, the same for all players: 86,400,000 ms and 172,799,999 ms
    // both give day 1, and one millisecond more gives day 2.
    const int64_t today = server.nowMs() / DAY_MS;
    // The reset happens on reading, so no timer is needed. It is not saved here; until a handler
    // saves the record, each load of that day repeats it with the same result. A fresh record
    // starts at day 0 and is stamped here too.
    if (rec->day != today) {
        rec->day = today;
        rec->energySendOut.clear();
        rec->getEnergyEveryDay = 0;
    }
    return rec;
}

void save(ZoneServer& server, const std::string& userId, const ZoneFriendsPtr& rec) {
    server.store().putState(SPACE, userId, amf::encodeAs(std::static_pointer_cast<amf::Typed>(rec)));
}

// Returns a copy, and falls back to the default values of FriendsInteractData when the table gives
// no row.
FriendsInteractData limits() {
    auto d = FriendsContainer::instance()->readInteractData();
    return d ? *d : FriendsInteractData{};
}

// Gives null for an id with no account or no created player; the callers leave such rows out.
std::shared_ptr<DFriendInfo> infoOf(ZoneServer& server, const std::string& userId) {
    auto account = server.store().findByUserId(userId);
    if (!account || !account->user) return nullptr;
    const auto& u = *account->user;
    auto info = std::make_shared<DFriendInfo>();
    // A player without a tag is shown under the user id, so the row still carries something a
    // request can name.
    info->gamerTag = u.gamerTag.empty() ? u.id : u.gamerTag;
    info->name = u.name;
    info->level = u.level;
    info->online = server.connectionOf(account) != 0;
    // Loads the other player's whole record for this one value, so a list costs one extra load per
    // row.
    info->lastOfflineTime = load(server, userId)->lastOfflineTime;
    info->iconid = u.userIcon;
    return info;
}

// Reads from the store, not from a handler's copy, so changes must be saved before this is called.
// Friends and applicants that no longer resolve to a player are left out of the rows but stay in
// the record, while the two energy lists go out as plain ids.
std::shared_ptr<SFriendListResponse> listOf(ZoneServer& server, const std::string& userId, int32_t panelType) {
    auto rec = load(server, userId);
    auto r = std::make_shared<SFriendListResponse>();
    r->panelType = panelType;
    for (const auto& id : rec->friends)
        if (auto i = infoOf(server, id)) r->friends.push_back(i);
    for (const auto& id : rec->applys)
        if (auto i = infoOf(server, id)) r->applys.push_back(i);
    r->getEnergyEveryDay = rec->getEnergyEveryDay;
    r->energyReceive = rec->energyReceive;
    r->energySendOut = rec->energySendOut;
    return r;
}

// The common answer for a request that ends in a code. APPLY_IS_SEND is the one code treated as
// success; any other is logged and marks the request refused. It returns void, so handlers can
// leave with "return code(...)".
void code(ZoneRequest& req, int32_t c, const std::string& why, const std::string& tag = "") {
    if (c != SFriendCode::APPLY_IS_SEND) {
        req.server().log("#" + std::to_string(req.session().connection) + " refused " + std::to_string(req.msgNum()) +
                         " with " + std::to_string(c) + ": " + why);
        req.markRefused();
    }
    auto m = std::make_shared<SFriendCode>(c);
    m->addGamerTag = tag;
    req.reply(m);
}

// A request of a connection whose player is not created yet: there is no record to act on.
template <void (*H)(ZoneRequest&)>
void withPlayer(ZoneRequest& req) {
    // The handler is a template argument, so each instantiation is a plain function that fits the
    // handler table without a capture.
    if (!req.user()) return code(req, SFriendCode::USER_NOT_CACHE, "no player");
    H(req);
}

void onList(ZoneRequest& req) {
    auto msg = req.as<CFriendListRequest>();
    req.reply(listOf(req.server(), req.user()->id, msg ? msg->panelType : SFriendListResponse::FRIEND_TYPE));
}

void onAdd(ZoneRequest& req) {
    auto msg = req.as<CFriendAddRequest>();
    auto& server = req.server();
    const std::string self = req.user()->id;
    if (!msg) return code(req, SFriendCode::STATUS_USER_NOT_EXIST, "no request");
    if (msg->gamerTag == self) return code(req, SFriendCode::STATUS_ADD_FRIEND_IS_SELF, "self");
    // The gamerTag field of the request is looked up as a user id here, and that same value is
    // what the friends and applys lists hold.
    auto target = server.store().findByUserId(msg->gamerTag);
    if (!target || !target->user) return code(req, SFriendCode::STATUS_USER_NOT_EXIST, "no player " + msg->gamerTag);
    auto mine = load(server, self), theirs = load(server, msg->gamerTag);
    const auto l = limits();
    if (has(mine->friends, msg->gamerTag)) return code(req, SFriendCode::STATUS_ADD_FRIEND_IS_ALREADY, "already friends");
    // An application takes no slot on the sender's side yet, but acceptance would, so a full
    // sender is stopped now. onAgree tests both sides again because the lists may have filled in
    // the meantime.
    if (static_cast<int64_t>(mine->friends.size()) >= l.friendsMax)
        return code(req, SFriendCode::STATUS_SELF_FULL, "own list full");
    if (has(theirs->applys, self)) return code(req, SFriendCode::STATUS_ADD_FRIENDlIST__ALREADY, "already applied");
    // Sizes are cast to a signed type to compare with the table's limits. Reaching a limit is
    // already full: with friendsMax 50, 49 friends pass and 50 are refused.
    if (static_cast<int64_t>(theirs->friends.size()) >= l.friendsMax ||
        static_cast<int64_t>(theirs->applys.size()) >= l.applyMax)
        return code(req, SFriendCode::STATUS_DEST_FULL, "target's list full");
    // Only the receiver's record changes; the sender's own record keeps no trace of the
    // application.
    theirs->applys.push_back(self);
    save(server, msg->gamerTag, theirs);
    code(req, SFriendCode::APPLY_IS_SEND, "", msg->gamerTag);
    // The receiver online gets its new list at once, as its friends screen would ask for it, so an open
    // application list shows the applicant and the tips light without a reopening.
    if (int conn = server.connectionOf(target))
        req.pushTo(conn, listOf(server, msg->gamerTag, SFriendListResponse::FRIEND_TYPE));
}

void onRemove(ZoneRequest& req) {
    auto msg = req.as<CFriendRemoveRequest>();
    auto& server = req.server();
    const std::string self = req.user()->id;
    auto mine = load(server, self);
    // Only the caller's side has to hold the friendship. drop does nothing for a missing id, so a
    // relation left on one side can still be removed.
    if (!msg || !has(mine->friends, msg->gamerTag))
        return code(req, SFriendCode::STATUS_USER_NOT_EXIST, "not a friend");
    auto theirs = load(server, msg->gamerTag);
    // The gift lists are not touched, so a gift received before the removal can still be
    // collected: onGetEnergy looks at energyReceive, not at friends.
    drop(mine->friends, msg->gamerTag);
    drop(theirs->friends, self);
    save(server, self, mine);
    save(server, msg->gamerTag, theirs);
    req.reply(listOf(server, self, SFriendListResponse::FRIEND_TYPE));
}

void onAgree(ZoneRequest& req) {
    auto msg = req.as<CFriendAgreeApplyRequest>();
    auto& server = req.server();
    const std::string self = req.user()->id;
    auto mine = load(server, self);
    // The pending application is the proof that the other player asked; without it nobody could be
    // made a friend by naming an id.
    if (!msg || !has(mine->applys, msg->gamerTag))
        return code(req, SFriendCode::STATUS_APPLY_NOT_EXIST, "no application");
    auto target = server.store().findByUserId(msg->gamerTag);
    if (!target || !target->user) return code(req, SFriendCode::STATUS_USER_NOT_EXIST, "no player " + msg->gamerTag);
    auto theirs = load(server, msg->gamerTag);
    const auto l = limits();
    // A refusal for a full list comes before the drops, so the application stays pending and can
    // be accepted once there is room.
    if (static_cast<int64_t>(mine->friends.size()) >= l.friendsMax)
        return code(req, SFriendCode::STATUS_SELF_FULL, "own list full");
    if (static_cast<int64_t>(theirs->friends.size()) >= l.friendsMax)
        return code(req, SFriendCode::STATUS_DEST_FULL, "target's list full");
    drop(mine->applys, msg->gamerTag);
    // Two players can have applied to each other. Accepting either application removes both, so no
    // stale one is left between friends.
    drop(theirs->applys, self);
    // The checks on both sides keep an id from being listed twice, which would use up two places
    // of friendsMax.
    if (!has(mine->friends, msg->gamerTag)) mine->friends.push_back(msg->gamerTag);
    if (!has(theirs->friends, self)) theirs->friends.push_back(self);
    save(server, self, mine);
    save(server, msg->gamerTag, theirs);
    req.reply(listOf(server, self, SFriendListResponse::FRIEND_TYPE));
}

void onRefuse(ZoneRequest& req) {
    auto msg = req.as<CFriendRefuseApplyRequest>();
    auto& server = req.server();
    const std::string self = req.user()->id;
    auto mine = load(server, self);
    // Refusing all ignores the tag and also succeeds on an empty list; refusing one needs a tag
    // that is really waiting.
    if (msg && msg->allRefuse) {
        mine->applys.clear();
    } else {
        if (!msg || !msg->gamerTag || !has(mine->applys, *msg->gamerTag))
            return code(req, SFriendCode::STATUS_APPLY_NOT_EXIST, "no application");
        // The applicant gets no message. With the id gone from applys, that player may apply
        // again.
        drop(mine->applys, *msg->gamerTag);
    }
    save(server, self, mine);
    req.reply(listOf(server, self, SFriendListResponse::FRIEND_TYPE));
}

// The gift counterpart of code: each result but SUCCESS is logged and marks the request refused,
// and the tag is sent back in both cases.
void giftResult(ZoneRequest& req, int32_t result, const std::string& tag, const std::string& why) {
    auto m = std::make_shared<SFriendsSendOutEnergyResponse>();
    m->result = result;
    m->gamerTag = tag;
    if (result != SFriendsSendOutEnergyResponse::SUCCESS) {
        req.server().log("#" + std::to_string(req.session().connection) + " refused 1017011 with " +
                         std::to_string(result) + ": " + why);
        req.markRefused();
    }
    req.reply(m);
}

void onSendEnergy(ZoneRequest& req) {
    using R = SFriendsSendOutEnergyResponse;
    auto msg = req.as<CFriendsSendOutEnergy>();
    auto& server = req.server();
    const std::string self = req.user()->id;
    const std::string tag = msg ? msg->gamerTag : std::string();
    auto target = server.store().findByUserId(tag);
    if (!target || !target->user) return giftResult(req, R::TARGET_USER_NOT_EXIST, tag, "no player");
    auto mine = load(server, self);
    if (!has(mine->friends, tag)) return giftResult(req, R::TARGET_IS_NOT_FRIENDS, tag, "not a friend");
    // One gift per friend and day. load has already emptied the list if the day changed, so an
    // entry here means today.
    if (has(mine->energySendOut, tag)) return giftResult(req, R::ALREADY_SEND, tag, "given today");
    // Limits gifts given, while onGetEnergy applies the same maxEnergyTimes to gifts collected.
    // The two counts are separate, so giving does not use up collecting.
    if (static_cast<int64_t>(mine->energySendOut.size()) >= limits().maxEnergyTimes)
        return giftResult(req, R::MAX_TIMES_LIMIT, tag, "day's gifts given");
    auto theirs = load(server, tag);
    mine->energySendOut.push_back(tag);
    // Reached only after all refusals, so a refused gift does not advance either task counter.
    raiseTask(req, BonusContainer::BONUS_TYPE_SEND_POWER_COUNT), raiseTask(req, BonusContainer::BONUS_MAIN_TYPE_SEND_POWER);
    // A giver has at most one gift waiting. If A gives today and tomorrow and B collects neither,
    // B holds one entry, though both gifts count for A.
    if (!has(theirs->energyReceive, self)) theirs->energyReceive.push_back(self);
    save(server, self, mine);
    save(server, tag, theirs);
    giftResult(req, R::SUCCESS, tag, "");
    if (int conn = server.connectionOf(target)) {
        auto push = std::make_shared<SFriendsReceiveEnergy>();
        // Sends the whole waiting list, not just the new giver, so the client can replace its
        // copy.
        push->energyReceive = theirs->energyReceive;
        server.push(conn, push);
    }
}

void onGetEnergy(ZoneRequest& req) {
    using R = SFriendsGetEnergyResponse;
    auto msg = req.as<CFriendsGetEnergy>();
    auto& server = req.server();
    const std::string self = req.user()->id;
    auto mine = load(server, self);
    auto answer = std::make_shared<R>();
    // The result is not set on the good path, so the test below relies on a new answer starting
    // out as SUCCESS.
    answer->gamerTag = msg ? msg->gamerTag : std::string();
    answer->getEnergyEveryDay = mine->getEnergyEveryDay;
    const auto l = limits();
    // The waiting entry is tested before the daily limit. At the limit the gift is kept: with
    // maxEnergyTimes 5 and a count of 4, this one is granted and the next is refused but stays for
    // another day.
    if (!msg || !has(mine->energyReceive, msg->gamerTag)) answer->result = R::NO_THIS_FRIENDS;
    else if (mine->getEnergyEveryDay >= l.maxEnergyTimes) answer->result = R::GET_ENERGY_MAX;
    if (answer->result != R::SUCCESS) {
        req.markRefused();
        req.reply(answer);
        return;
    }
    // The check above has shown that the id is present, so the iterator can be erased without
    // comparing it to end().
    auto it = std::find(mine->energyReceive.begin(), mine->energyReceive.end(), msg->gamerTag);
    // Removing the entry is what makes a gift collectable once; a repeated request finds nothing
    // and gets NO_THIS_FRIENDS.
    mine->energyReceive.erase(it);
    mine->getEnergyEveryDay += 1;
    save(server, self, mine);
    // The energy comes from the design table, not from the giver, whose balance is not touched by
    // either gift handler.
    req.grant(Currency::Energy, l.bonusPoint, "FRIEND_ENERGY");
    answer->energy = l.bonusPoint;
    answer->getEnergyEveryDay = mine->getEnergyEveryDay;
    req.reply(answer);
}

void onSearch(ZoneRequest& req) {
    auto msg = req.as<CFriendSearchRequest>();
    auto& server = req.server();
    const std::string self = req.user()->id;
    auto mine = load(server, self);
    auto answer = std::make_shared<SFriendSearchResponse>();
    // Creates the optional list up front, so a search without a match answers with an empty list
    // instead of none.
    answer->searchList.emplace();
    // Without a target there is nothing to compare, so such a request is served as a
    // recommendation. Otherwise the tag or the name must match exactly, and several players
    // sharing a name are all returned.
    const bool recommended = !msg || msg->autoSearch || !msg->searchTarget;
    for (const auto& id : server.store().userIds()) {
        if (id == self) continue;
        auto info = infoOf(server, id);
        if (!info) continue;
        if (recommended) {
            // Existing friends are skipped only in recommendations; a direct search still finds
            // them.
            if (has(mine->friends, id)) continue;
            answer->searchList->push_back(info);
            // Stops at the first ten usable players in the order userIds gives them, so the
            // selection is neither random nor ranked.
            if (answer->searchList->size() >= RECOMMENDED) break;
        } else if (*msg->searchTarget == info->gamerTag || *msg->searchTarget == info->name) {
            answer->searchList->push_back(info);
        }
    }
    req.reply(answer);
}

// --- the friendly duel: a fight on an arena stage against a friend's arena defence line-up, decided by the
// battle's own check (1008002) and settled once under its guid; it grants nothing and changes neither player.

struct Duel {
    // The rival's user id, kept with the open duel; fields names it for the ledger's reading and
    // writing.
    std::string friendId;
    void fields(amf::Fields& f) { f("friendId", friendId); }
};
using DuelLedger = SettlementLedger<Duel, SFriendCompetitionFightFinishResponse>;
// The name keeps these duels apart from other ledgers on the server. Start and finish both come
// through here, so they reach the same one.
DuelLedger& duels(ZoneRequest& req) { return DuelLedger::of(req.server(), "friends.duel"); }

void onCompetition(ZoneRequest& req) {
    auto msg = req.as<CFriendCompetitionRequest>();
    auto& server = req.server();
    const std::string self = req.user()->id;
    if (!msg || msg->friendId == self) return code(req, SFriendCode::FRIEND_COMPETITION_RIVAL, "no rival or self");
    auto target = server.store().findByUserId(msg->friendId);
    if (!target || !target->user) return code(req, SFriendCode::STATUS_USER_NOT_EXIST, "no player " + msg->friendId);
    // Only a friend may be challenged: the relation is the server's, whatever the client's list shows.
    if (!has(load(server, self)->friends, msg->friendId))
        return code(req, SFriendCode::FRIEND_COMPETITION_RIVAL, "not a friend");
    // Empty positions are null, so a line-up counts as missing only when every slot is null.
    auto slots = arenaDefenceOf(*target->user);
    if (std::none_of(slots.begin(), slots.end(), [](const auto& h) { return h != nullptr; }))
        return code(req, SFriendCode::FRIEND_COMPETITION_FRINED_TACTICAL_ERROR, "the friend has no defence line-up");
    auto stages = ArenaContainer::instance()->stageIds();
    if (stages.empty()) return code(req, SFriendCode::STATUS_NORMAL, "no arena stage");
    // Picks the stage by the clock: with 4 stages, a time of 1,000,003 ms gives index 3. The empty
    // check above also keeps the modulo from dividing by zero.
    const std::string& stage = stages[size_t(server.nowMs()) % stages.size()];
    auto answer = std::make_shared<SFriendCompetitionResponse>();
    answer->instanceId = stage;
    answer->rivalName = target->user->name;
    // The same object goes to the client and into the stage given to the ledger, so both work with
    // one rival line-up.
    answer->rivalTactical = std::make_shared<DUserTacticalDetailInfo>();
    answer->rivalTactical->id = "slots_arena_defend";
    answer->rivalTactical->heroSlots = slots;
    auto arena = ArenaContainer::instance();
    // Opens the duel for this player and returns the guid the finish request must bring back. The
    // health factor is 1 when the arena has no options.
    answer->guid = duels(req).start(self,
                                    rivalStage(stage, arena->readInstanceData(stage), *answer->rivalTactical,
                                               arena->options ? arena->options->hpFactor : 1),
                                    Duel{msg->friendId});
    req.reply(answer);
}

void onCompetitionFinish(ZoneRequest& req) {
    auto msg = req.as<CFriendCompetitionFightFinishRequest>();
    // Gives the ledger one way to turn down a finish, turning its reason into a logged
    // STATUS_NORMAL code.
    auto refuse = [&](const std::string& why) { code(req, SFriendCode::STATUS_NORMAL, why); };
    if (!msg) return refuse("no finish");
    // The win flag is taken from the ledger's outcome, not from the client's message. The callback
    // only builds the answer and grants nothing, so the stored Duel is not needed.
    duels(req).finish(req, req.user()->id, msg->guid, refuse, [](const Duel&, const FightOutcome& outcome) {
        auto answer = std::make_shared<SFriendCompetitionFightFinishResponse>();
        answer->bWin = outcome.win;
        return answer;
    });
}

// The session's player went offline: the time the friend rows count their days from.
void onClosed(ZoneServer& server, const ZoneSession& session) {
    // A connection can close before its player is created; there is then no id to store a time
    // under.
    if (!session.account || !session.account->user) return;
    const std::string id = session.account->user->id;
    // Loaded anew at closing, so changes other players made to this record during the session are
    // kept when it is saved.
    auto rec = load(server, id);
    rec->lastOfflineTime = static_cast<double>(server.nowMs());
    save(server, id, rec);
}

void registerClasses() {
    FriendsContainer::registerTypes();
    Module::registerMessageClass<CFriendAddRequest>(CFriendAddRequest::MSG_NUM);
    Module::registerMessageClass<CFriendRemoveRequest>(CFriendRemoveRequest::MSG_NUM);
    Module::registerMessageClass<CFriendAgreeApplyRequest>(CFriendAgreeApplyRequest::MSG_NUM);
    Module::registerMessageClass<CFriendRefuseApplyRequest>(CFriendRefuseApplyRequest::MSG_NUM);
    Module::registerMessageClass<CFriendListRequest>(CFriendListRequest::MSG_NUM);
    Module::registerMessageClass<SFriendListResponse>(SFriendListResponse::MSG_NUM);
    Module::registerMessageClass<SFriendCode>(SFriendCode::MSG_NUM);
    Module::registerMessageClass<CFriendsSendOutEnergy>(CFriendsSendOutEnergy::MSG_NUM);
    Module::registerMessageClass<SFriendsSendOutEnergyResponse>(SFriendsSendOutEnergyResponse::MSG_NUM);
    Module::registerMessageClass<CFriendsGetEnergy>(CFriendsGetEnergy::MSG_NUM);
    Module::registerMessageClass<SFriendsGetEnergyResponse>(SFriendsGetEnergyResponse::MSG_NUM);
    Module::registerMessageClass<SFriendsReceiveEnergy>(SFriendsReceiveEnergy::MSG_NUM);
    Module::registerMessageClass<CFriendSearchRequest>(CFriendSearchRequest::MSG_NUM);
    Module::registerMessageClass<SFriendSearchResponse>(SFriendSearchResponse::MSG_NUM);
    Module::registerMessageClass<CFriendCompetitionRequest>(CFriendCompetitionRequest::MSG_NUM);
    Module::registerMessageClass<SFriendCompetitionResponse>(SFriendCompetitionResponse::MSG_NUM);
    Module::registerMessageClass<CFriendCompetitionFightFinishRequest>(CFriendCompetitionFightFinishRequest::MSG_NUM);
    Module::registerMessageClass<SFriendCompetitionFightFinishResponse>(SFriendCompetitionFightFinishResponse::MSG_NUM);
    Module::registerMessageClass<DFriendInfo>(2017001);
    Module::registerMessageClass<DFriendsListInfo>(2017002);
    // Registered by name, not by message number, because this type is stored in the state and is
    // not a message of its own.
    Utility::registerClassAlias<ZoneFriends>(ZoneFriends::ALIAS);
}

}  // namespace

// Wraps the same list onList sends, for callers outside this handler group. An id without a stored
// record gives empty lists, not null.
std::shared_ptr<DFriendsListInfo> friendsListInfoOf(ZoneServer& server, const std::string& userId) {
    auto info = std::make_shared<DFriendsListInfo>();
    info->friendListResponse = listOf(server, userId, SFriendListResponse::FRIEND_TYPE);
    return info;
}

// Built once on the first call, so the returned reference stays valid for the life of the program.
// onClosed is hooked in without withPlayer, as it gets a session instead of a request and makes
// its own player check.
const FeatureHandlers& friendHandlers() {
    static const FeatureHandlers f{
        .name = "friends",
        .handlers = {{CFriendAddRequest::MSG_NUM, &withPlayer<&onAdd>},
                     {CFriendRemoveRequest::MSG_NUM, &withPlayer<&onRemove>},
                     {CFriendAgreeApplyRequest::MSG_NUM, &withPlayer<&onAgree>},
                     {CFriendRefuseApplyRequest::MSG_NUM, &withPlayer<&onRefuse>},
                     {CFriendListRequest::MSG_NUM, &withPlayer<&onList>},
                     {CFriendsSendOutEnergy::MSG_NUM, &withPlayer<&onSendEnergy>},
                     {CFriendsGetEnergy::MSG_NUM, &withPlayer<&onGetEnergy>},
                     {CFriendSearchRequest::MSG_NUM, &withPlayer<&onSearch>},
                     {CFriendCompetitionRequest::MSG_NUM, &withPlayer<&onCompetition>},
                     {CFriendCompetitionFightFinishRequest::MSG_NUM, &withPlayer<&onCompetitionFinish>}},
        .registerClasses = &registerClasses,
        .closed = &onClosed,
    };
    return f;
}

}  // namespace vt::zone
