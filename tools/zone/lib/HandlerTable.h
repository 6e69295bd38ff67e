#pragma once
// The requests the server answers, by message number. Each feature lists its requests in one table of its own
// (tools/zone/handlers/<Feature>Handlers.cpp) and, when its group has one, the builder of its failure message;
// Handlers.cpp names every feature's table once.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ZoneRequest.h"
#include "model/tables/RewardData.h"
#include "model/wire/DRewardInfo.h"

namespace vt {
class CFightResult;
class DFriendsListInfo;
class DMailInfo;
class DRankListInfo;
class DSocietyForestBossInfo;
}

namespace vt::zone {

using Handler = void (*)(ZoneRequest&);
using RefusalBuilder = NetMessagePtr (*)(int32_t code);

// The failure message of a group whose failure answer is a message of one code field.
template <class CodeMessage>
NetMessagePtr codeRefusal(int32_t code) {
    auto m = std::make_shared<CodeMessage>();
    m->code = code;
    return m;
}
// The classes of a feature whose own are its design table's aliases and its messages.
template <class Table, void (*Messages)()>
void registerTableAndMessages() {
    Table::registerClassAliases();
    Messages();
}

struct HandlerEntry {
    int32_t msgNum;
    Handler handler;
    // Whether the request needs a zone login first (a request before it is refused).
    bool needsLogin = true;
};

struct FeatureHandlers {
    const char* name;
    std::vector<HandlerEntry> handlers;
    // Message number group (the three digits after the leading 1: 1006xxx is group 6) and its failure message.
    int32_t group = -1;
    RefusalBuilder refusal = nullptr;
    // Registers the feature's message classes with the codec (the client's own classes).
    void (*registerClasses)() = nullptr;
    // Work of the feature's own clock (rooms that time out), run once per poll of the server.
    void (*tick)(ZoneServer&) = nullptr;
    // A connection closed: what the feature held for its session (a seat in a room) is let go.
    void (*closed)(ZoneServer&, const ZoneSession&) = nullptr;
};

class HandlerTable {
public:
    void add(const FeatureHandlers& feature);
    const HandlerEntry* find(int32_t msgNum) const;
    RefusalBuilder refusalOf(int32_t msgNum) const;
    static int32_t groupOf(int32_t msgNum) { return (msgNum / 1000) % 1000; }
    const std::vector<void (*)(ZoneServer&)>& ticks() const { return ticks_; }
    const std::vector<void (*)(ZoneServer&, const ZoneSession&)>& closers() const { return closers_; }

    // Every feature of the server (Handlers.cpp).
    static HandlerTable all();

private:
    std::map<int32_t, HandlerEntry> handlers_;
    std::map<int32_t, RefusalBuilder> refusals_;
    std::vector<void (*)(ZoneServer&)> ticks_;
    std::vector<void (*)(ZoneServer&, const ZoneSession&)> closers_;
};

// One table per feature, defined in its handlers file.
const FeatureHandlers& loginHandlers();
const FeatureHandlers& userHandlers();
const FeatureHandlers& fightHandlers();
struct FightStage;
// A mode's fight exchange hands out a guid for one stage: the fight's check then matches the report against that
// stage and proves a claimed win from its design. Kept in the server's store, so a fight started before a restart
// is still checked and settled after it. It replaces the player's earlier fight.
void registerFight(ZoneServer& server, const std::string& playerId, const std::string& guid, const FightStage& stage);
// What the check of a registered fight found; none before its check (or for another guid).
struct FightOutcome {
    bool win = false;
    int32_t lostAllies = 0;
    double fightTimeMs = 0;
    int32_t revives = 0;  // revive records in the checked stream
    std::map<std::string, double> damages;  // net damage the checked stream deals each unit, by unit id
};
// An enemy a claimed win must beat: the design its spawn names (empty: a unit there from the start) and the
// damage that beats it.
struct FightEnemy {
    std::string designId;
    double hp = 0;
};
// The enemies of the player's registered fight of that guid by unit id; empty for another guid or none.
std::map<std::string, FightEnemy> fightEnemies(ZoneServer& server, const std::string& playerId,
                                               const std::string& guid);
std::optional<FightOutcome> fightOutcome(ZoneServer& server, const std::string& playerId, const std::string& guid);
// The allied units the check of the player's registered fight of that guid accepts hits from, each with the most
// one of its hits may deal; empty for another guid or none.
std::map<std::string, double> fightAllies(ZoneServer& server, const DUserInfo& player, const std::string& guid);
const FeatureHandlers& formationHandlers();
const FeatureHandlers& roziviHandlers();
const FeatureHandlers& heroHandlers();
const FeatureHandlers& storylineHandlers();
const FeatureHandlers& towerHandlers();
const FeatureHandlers& teamFightHandlers();
// The check of a fight's result record stream on `stage` (the SFightServerAuth code): readable, well formed,
// of that stage, and a claimed win that its records show against the stage's enemies.
int32_t checkFightSequence(const CFightResult& msg, const FightStage& stage);
const FeatureHandlers& activityHandlers();
const FeatureHandlers& astrolabeHandlers();
const FeatureHandlers& favourHandlers();
const FeatureHandlers& equipHandlers();
// A trinket of the design as it drops: level 1, its base attributes, rolled attributes; null for no design.
std::shared_ptr<DTrinketInfo> rollTrinket(ZoneRequest& req, const std::string& dataId, const std::string& id);
// The bag trinkets a new player starts with (ZoneServerOptions::starterTrinkets).
void grantStarterTrinkets(ZoneRequest& req, DUserInfo& u);
const FeatureHandlers& itemHandlers();
const FeatureHandlers& storeHandlers();
const FeatureHandlers& lotteryHandlers();
const FeatureHandlers& purchaseHandlers();
const FeatureHandlers& worldMapHandlers();
// The calls for help against world-map bosses that the members of that guild have running: bosses neither beaten
// nor gone whose finder is a member now, with their hit points now, oldest call first.
std::vector<std::shared_ptr<DSocietyForestBossInfo>> guildBossCalls(ZoneServer& server, const std::string& guildId);
const FeatureHandlers& arenaHandlers();
// A player's arena defence line-up by slot (null entries for empty slots), the attack line-up standing in until
// a defence was saved; empty when neither holds a hero.
std::vector<DHeroInfoPtr> arenaDefenceOf(const DUserInfo& u);
// The arena's ranking as the ladder stands: the holders of places 1 to `count`, robots included, and the asking
// player's own row (his place, or not placed before he ever opened the arena), each a row of the ranking list.
struct ArenaRanking {
    std::vector<std::shared_ptr<DRankListInfo>> rows;
    std::shared_ptr<DRankListInfo> own;
    // Stands for `rows`: the same number, the same rows (the same objects, unchanged).
    uint64_t page = 0;
};
ArenaRanking arenaRanking(ZoneServer& server, const DUserInfo& u, int32_t count);
const FeatureHandlers& resourceWarHandlers();
const FeatureHandlers& rankHandlers();
const FeatureHandlers& systemHandlers();
const FeatureHandlers& friendHandlers();
// The player's friends as the zone login's record carries them.
std::shared_ptr<DFriendsListInfo> friendsListInfoOf(ZoneServer& server, const std::string& userId);
const FeatureHandlers& mailHandlers();
// Puts a mail into the player's record (inside the running request) and pushes it to him when he is online;
// null when there is no such player.
std::shared_ptr<DMailInfo> sendMail(ZoneServer& server, const std::string& userId, const std::string& title,
                                    const std::string& text, std::vector<DRewardInfoPtr> attachments,
                                    int64_t keepDays);
std::shared_ptr<DMailInfo> sendMailTo(ZoneServer& server, const ZoneAccountPtr& account, const std::string& title,
                                      const std::string& text, std::vector<DRewardInfoPtr> attachments,
                                      int64_t keepDays);
// The same inside a request: the push leaves with the request's replies, once its changes are on disk.
std::shared_ptr<DMailInfo> sendMail(ZoneRequest& req, const std::string& userId, const std::string& title,
                                    const std::string& text, std::vector<DRewardInfoPtr> attachments,
                                    int64_t keepDays);
// The welcome mail of the design folder, when it has one, for a newly created player (whose creation reply
// carries it; its push leaves with that reply).
void sendWelcomeMail(ZoneRequest& req, const ZoneAccountPtr& account);
const FeatureHandlers& artifactHandlers();
const FeatureHandlers& guildHandlers();
// The login record's guild: the player's guild as stored now (with its applications for a member who handles
// them), or none.
void fillLoginGuild(ZoneServer& server, DUserInfo& user);
// The id of the guild the player is a member of now, as the guild keeps it; empty for none.
std::string guildIdOfMember(ZoneServer& server, const std::string& userId);
// The name of that guild; empty for none.
std::string guildNameOfMember(ZoneServer& server, const std::string& userId);
// Pushes the message to the members of that guild who are online, but `except`; no one for an unknown guild.
void pushToGuild(ZoneRequest& req, const std::string& guildId, const NetMessagePtr& msg, const std::string& except);
const FeatureHandlers& topUpHandlers();
const FeatureHandlers& mysteryShopHandlers();
const FeatureHandlers& moneyTreeHandlers();
const FeatureHandlers& operatingActivityHandlers();
// Adds cash charged (or, from the top-up, cash topped up) to the player's day, for the activities' totals.
void recordActivityCash(ZoneAccount& account, bool topUp, int64_t amount, int64_t nowMs);
// The login record's sign-in calendar rolled to today, so the home's sign-in dot is right before the calendar opens;
// the cash sign-in too (a new day clears its gift and names the day's library).
void fillLoginSign(ZoneRequest& req, DUserInfo& u);
// Inside a top-up of `toppedUp` cash: grants the day's cash sign-in gift when the activity runs, the amount is at
// least the design's and the gift was not granted yet today; what was granted (nothing otherwise).
std::vector<DRewardInfoPtr> grantCashSign(ZoneRequest& req, DUserInfo& u, int64_t toppedUp);
// The cash topped up on the local calendar day that holds `ms`.
int64_t toppedUpOn(const ZoneAccount& account, int64_t ms);
// Called after each day the sign-in calendar signs (not its VIP share), inside that request: where a feature
// counts the player's sign-ins (the task counters) it adds its function here.
std::vector<void (*)(ZoneRequest&, DUserInfo&)>& signInListeners();
const FeatureHandlers& taskHandlers();
const FeatureHandlers& carnivalHandlers();
const FeatureHandlers& artifactBattleHandlers();
const FeatureHandlers& guideHandlers();
const FeatureHandlers& schoolHandlers();
// The player's school state brought to the server's clock: the running period's events placed anew at its start
// and at each refresh, open events past their end missed, no period outside the periods' hours.
void refreshSchool(ZoneServer& server, DUserInfo& user);

}  // namespace vt::zone
