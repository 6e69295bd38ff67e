#pragma once
// What the modes that hand out stage fights (the story line with its guided twins, the activity dungeons, the
// tower, the co-op rooms) answer alike: a refusal logged as every refusal is and answered with the mode's own
// message, one design reward granted by the server's rules, the shared hit points a lost fight wears down, and
// the stage a fight is handed out for, which the battle's check (1008002) proves a claimed win from.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ZoneRequest.h"
#include "battle/flow/stage/BaseInstanceData.h"
#include "core/net/NetMessage.h"
#include "model/hero/Hero.h"
#include "model/tables/RewardData.h"
#include "model/user/User.h"
#include "model/user/UserTacticalData.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/Value.h"

namespace vt::zone {

// The stage of a fight as the check needs it: the design whose last block's enemies a win must beat, and the
// enemies the mode places there from the start (another player's formation), each as the client builds it.
struct FightStage {
    FightStage() = default;
    FightStage(std::string id, BaseInstanceDataPtr stage, std::vector<std::string> fielded = {})
        : instId(std::move(id)), design(std::move(stage)), formation(std::move(fielded)) {}
    std::string instId;
    BaseInstanceDataPtr design;  // null: the check knows no enemy, so it shows no win
    std::vector<HeroPtr> rivals;  // heroes on the enemy side from the start, under their own ids
    double hpFactor = 1;  // the battle's factor on every unit's hit points
    std::map<std::string, double> startHp;  // hit points an enemy starts with instead of its full ones, by unit id
    // The player's heroes the mode fields by id; none: the records may name any of the player's heroes (the
    // client fields a formation copied from another where the mode's own was never saved).
    std::vector<std::string> formation;
    // The allies of a fight no single player's record gives (a team fight's members), with the owners of the
    // ghosts their fallen heroes may become.
    std::vector<HeroPtr> allies;
    std::vector<std::string> ghostOwners;
};

// A fight on `design` against the formation `rival` exactly as its start reply hands it to the client.
FightStage rivalStage(std::string instId, BaseInstanceDataPtr design, const DUserTacticalDetailInfo& rival,
                      double hpFactor);

// Logs the refusal of the request and queues `answer`, the mode's message that carries `code`.
void replyRefused(ZoneRequest& req, const NetMessagePtr& answer, int32_t code, const std::string& why);

// Grants one design reward (its largest amount) for `reason` and answers what was granted: money, cash, player
// exp, hero exp (to each of `heroIds`, as the client grants it), energy, the items of kinds 601 to 607, hero
// fragments and whole heroes (one already owned as its fragments); none for what this server does not keep, which
// the client then does not grant either.
DRewardInfoPtr grantDesignReward(ZoneRequest& req, const RewardData& r, const std::string& reason,
                                 const std::vector<std::string>& heroIds = {});

// Takes what a lost fight's checked records dealt each monster (`damages`, by unit id, which is the monster's
// key) off the shared hit points `hps`. A lost fight never beats a monster: each keeps at least 1 hit point (one
// at 0 would be left out of the next fight, which would then be won without it). Returns the hit points taken.
double takeLostFightDamage(std::map<std::string, amf::Value>& hps, const std::map<std::string, double>& damages);

// The player's heroes as the client builds them at login: each from its stored record against the player's
// dragon, pets and astrolabe.
std::shared_ptr<User> ownerOf(const DUserInfo& info);

// The fighting power the client's top bar shows for the stored player: the sum of his six strongest heroes, each
// with what his dragon, pets, favour and astrolabe add.
int32_t fightingPowerOf(const DUserInfo& info);

}  // namespace vt::zone
