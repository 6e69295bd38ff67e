#include "model/user/UserResourceWar.h"

namespace vt {

namespace {
// Reward records as views whose owned amount is their design amount.
std::vector<RewardUiDataPtr> ownedViews(const std::vector<DRewardInfoPtr>& rewards) {
    std::vector<RewardUiDataPtr> views;
    for (const auto& reward : rewards) {
        if (!reward) continue;
        auto view = reward->readUiData();
        if (!view) continue;
        view->curAmount = view->designAmount;
        views.push_back(std::move(view));
    }
    return views;
}
}  // namespace

void UserResourceWarReport::initByMsg(const DUserResourceWarReport& r) {
    id = r.id.value_or("");
    type = r.type;
    name = r.name.value_or("");
    userId = r.userId.value_or("");
    level = r.level;
    socityName = r.socityName.value_or("");
    icon = r.icon.value_or("");
    lastTeam = r.lastTeam.value_or("");
    integration = r.integration;
    percent = r.percent;
    changeScore = r.changeScore;
    isBeatBack = r.isBeatBack;
    for (auto& v : ownedViews(r.rewardDatas)) rewardDatas.push_back(std::move(v));
}

int32_t UserResourceWarReport::beatenTeams() const {
    return !lastTeam.empty() && lastTeam[0] >= '0' && lastTeam[0] <= '9' ? lastTeam[0] - '0' : 0;
}

void UserResourceWar::initByMsg(const std::shared_ptr<DUserResourceWarInfo>& record) {
    if (!record) return;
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
        if (!l) continue;  // a team position without a record has no line-up
        auto lineup = std::make_shared<UserResourceLineup>();
        lineup->initByMsg(*l);
        lineup->index = l->index;
        defendLineups.push_back(std::move(lineup));
    }
    if (r.ownRewardInfos) ownRewardInfos = ownedViews(*r.ownRewardInfos);
}

}  // namespace vt
