/*
 * Replaces a player's war state with one record: plain members are overwritten, line-ups are
 * rebuilt as new objects and owned rewards become views.
 */
#include "model/user/UserResourceWar.h"

#include "model/user/UserResourceWarReport.h"

namespace vt {

void UserResourceWar::initByMsg(const std::shared_ptr<DUserResourceWarInfo>& record) {
    if (!record) return;
    // Shared, not cloned. robbedRewards has no member of its own in the state and is reached only
    // through this pointer.
    dResourceWarInfo = record;
    const auto& r = *record;
    userId = r.userId;
    name = r.name;
    socityName = r.socityName;
    level = r.level;
    bread = r.bread;
    breadRecTime = r.breadRecTime;
    integration = r.integration;
    pointLevel = r.pointLevel;
    startTime = r.startTime;
    fightingStartTime = r.fightingStartTime;
    targetUserId = r.targetUserId;
    locked = r.locked;
    lastSpecialItemId = r.lastSpecialItemId;
    specialItemId = r.specialItemId;
    specialItemRefreshTime = r.specialItemRefreshTime;
    fightCount = r.fightCount;
    defendRage = r.defendRage;
    attackRage = r.attackRage;
    remainTeam = r.remainTeam;
    changeScore = r.changeScore;
    robPercent = r.robPercent;
    successCount = r.successCount;
    rewardInfosMax = r.rewardInfosMax;
    rewardInfos = r.rewardInfos;
    defendheroHpPct = r.defendheroHpPct;
    attackheroHpPct = r.attackheroHpPct;
    defendLineups.clear();
    for (const auto& l : r.defendLineups) {
        // Later teams move down: with records for teams 0 and 2 only, team 2 lands at position 1,
        // so look a team up by its index.
        if (!l) continue;  // a team position without a record has no line-up
        auto lineup = std::make_shared<UserResourceLineup>();
        lineup->initByMsg(*l);
        lineup->index = l->index;
        defendLineups.push_back(std::move(lineup));
    }
    // A missing list keeps the views of the earlier record; an empty list clears them.
    if (r.ownRewardInfos) ownRewardInfos = ownedRewardViews(*r.ownRewardInfos);
}

}  // namespace vt
