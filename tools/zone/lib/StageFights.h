#pragma once
// What the modes that hand out stage fights (the story line with its guided twins, the activity dungeons, the
// tower, the co-op rooms) answer alike: a refusal logged as every refusal is and answered with the mode's own
// message, one design reward granted by the server's rules, and the shared hit points a lost fight wears down.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ZoneRequest.h"
#include "core/net/NetMessage.h"
#include "model/tables/RewardData.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/Value.h"

namespace vt::zone {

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

}  // namespace vt::zone
