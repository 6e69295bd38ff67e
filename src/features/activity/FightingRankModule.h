#pragma once
// The fighting-power ranking activity's controller: asks for the activity's state (1032003 type 6, answered by
// 1032008), fills its screen with the own place, the threshold rows, the leading players with the place
// rewards and the activity's end, and claims one threshold reward (1032009, answered by 1032010). Whether a
// claim is due is the server's to decide; refusals come as the group's error reply, answered by the hub.
// One instance through readModule.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/main/BaseModule.h"
#include "features/activity/FightingRankMessages.h"
#include "features/activity/rank/IPanelFightingRank.h"

namespace vt {

class ActivityBattleRankData;
class BonusMailData;

class FightingRankModule : public BaseModule {
public:
    static constexpr int32_t HOME_KEY = 106;
    static std::shared_ptr<FightingRankModule> instance() { return readModule<FightingRankModule>(); }

    void initNetwork() override;
    void initUICallback() override;

    void showPanel();

    // --- pure rules (tests)
    static FightingRankUiDataPtr readRankUiData(const DRankListInfo& info);
    // One row per threshold of the design, in order, claimed when its value is in `claimed`.
    static std::vector<FightingRankBonusUiDataPtr> thresholdRows(const ActivityBattleRankData& design, int32_t fighting,
                                                                 const std::vector<int32_t>& claimed);
    // The rewards of places 1 to 3 (entries 0 to 2 of the design, whatever their rank says).
    static std::vector<FightingRankBonusUiDataPtr> placeRewards(const ActivityBattleRankData& design);
    static std::vector<RewardUiDataPtr> rewardViews(const std::shared_ptr<BonusMailData>& mail);

private:
    IPanelFightingRank* panel() const;
    void onPanleRefresh(const std::shared_ptr<SActivityStandardFightingRefreshResponse>& msg);
    void onGetRewards(const std::shared_ptr<SActivityStandardFightingGetRewardsResponse>& msg);
    void onClickReceiveBonus(const MessagePtr& msg);

    FightingRankBonusUiDataPtr claiming_;  // the row whose claim is under way
};

}  // namespace vt
