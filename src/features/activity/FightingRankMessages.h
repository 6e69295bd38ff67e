#pragma once
// The fighting-power ranking activity's exchange (group 32): its state (asked with 1032003 type 6), and the
// claim of one threshold reward. Refusals are the group's error reply 1032099.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/net/Msg.h"
#include "features/activity/OperatingActivityMessages.h"
#include "model/user/DRankListInfo.h"

namespace vt {

class SActivityStandardFightingRefreshResponse : public Msg<1032008> {
public:
    std::vector<DRankListInfoPtr> topFightingList;  // best first
    DRankListInfoPtr ownRankInfo;
    std::string configureId;
    VT_FIELDS(topFightingList, ownRankInfo, configureId)
};

class CActivityStandardFightingGetRewardsRequest : public Msg<1032009> {
public:
    int32_t StandardFighting = 0;  // the threshold claimed
    VT_FIELDS(StandardFighting)
};

class SActivityStandardFightingGetRewardsResponse : public Msg<1032010> {
public:
    std::vector<int32_t> fightingPowerGetRewards;  // every threshold claimed so far
    ActivityRewardInfos rewards;
    VT_FIELDS(fightingPowerGetRewards, rewards)
};

void registerFightingRankMessageClasses();

}  // namespace vt
