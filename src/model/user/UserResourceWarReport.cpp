/*
 * Turns wire reports and reward records into the form the game shows, with absent texts made
 * empty.
 */
#include "model/user/UserResourceWarReport.h"

namespace vt {

std::vector<RewardUiDataPtr> ownedRewardViews(const std::vector<DRewardInfoPtr>& rewards) {
    std::vector<RewardUiDataPtr> views;
    for (const auto& reward : rewards) {
        // Null records and those without view data are dropped, so positions in the result need
        // not match the input.
        if (!reward) continue;
        auto view = reward->readUiData();
        if (!view) continue;
        // A reward of 50 becomes 50 held of 50.
        view->curAmount = view->designAmount;
        views.push_back(std::move(view));
    }
    return views;
}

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
    for (auto& v : ownedRewardViews(r.rewardDatas)) rewardDatas.push_back(std::move(v));
}

int32_t UserResourceWarReport::beatenTeams() const {
    // Only the first character counts: "2" gives 2, "12" gives 1, and "x2" or an empty text gives
    // 0.
    return !lastTeam.empty() && lastTeam[0] >= '0' && lastTeam[0] <= '9' ? lastTeam[0] - '0' : 0;
}

}  // namespace vt
