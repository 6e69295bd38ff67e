#pragma once
// The sign-in calendar: asks the server for the month's calendar (1032003 type 1, answered by 1032005), shows the
// days with the states and the reward library the server names, signs a day (again for a day's VIP share) and
// claims the accumulated sign-in reward (1032006, answered by 1032007). The next accumulated reward is worked
// out here from the design's grades and the server's counts; no clock is read. One instance through readModule.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/main/BaseModule.h"
#include "features/activity/OperatingActivityMessages.h"
#include "features/activity/sign/IPanelSignBonus.h"
#include "model/tables/RewardData.h"

namespace vt {

class OperatingActivityContainer;
class UserSignInfo;

// The next accumulated sign-in reward: sign-ins so far, the count it is due at and its rewards.
struct ActivityAccumulateInfo {
    int32_t current = 0;
    int32_t total = 0;
    std::vector<RewardDataPtr> rewardDatas;
};

class ActivitySignModule : public BaseModule {
public:
    static constexpr int32_t HOME_KEY = 107;
    static std::shared_ptr<ActivitySignModule> instance() { return readModule<ActivitySignModule>(); }

    void initNetwork() override;
    void initUICallback() override;

    void showPanel();
    bool signTipsVisible() const;

    static ActivityAccumulateInfo getAccumulateInfo(const UserSignInfo& info, const OperatingActivityContainer& table);
    // The screen's cell state of a server day state; 3 and 4 cross over, anything else is not yet reached.
    static int32_t cellState(int32_t serverState);

private:
    IPanelSignBonus* panel() const;
    void onSignRefreshResponse(const std::shared_ptr<SActivitySignRefreshResponse>& msg);
    void onSignGetRewardsResponse(const std::shared_ptr<SActivitySignGetRewardsResponse>& msg);
    void onClickReceiveBonus(const MessagePtr& msg);
    void onClickReceiveAccumulateBonus(const MessagePtr& msg);

    SignBonusUiDataPtr _signUiData;
};

}  // namespace vt
