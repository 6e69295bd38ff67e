#pragma once
// The first top-up gift: the stand-alone screen opened by home's first top-up control (drawn at once from the
// player record), and the one receiver of the claim reply (1032012), which marks the gift claimed on that screen
// and on the hub's first top-up pane alike and grants the rewards once. One instance through readModule.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/main/BaseModule.h"
#include "features/activity/OperatingActivityMessages.h"

namespace vt {

class ActivityFirstTopUpModule : public BaseModule {
public:
    static constexpr int32_t HOME_KEY = 110;
    static std::shared_ptr<ActivityFirstTopUpModule> instance() { return readModule<ActivityFirstTopUpModule>(); }

    void initNetwork() override;
    void initUICallback() override;

    void showPanel();
    void onFreshViewFromTop();
    // The pane state of a player state: claimed 0, claimable 1, not topped up 2.
    static int32_t paneState(int32_t firstTopUpState);

private:
    void onFirstTopUpGetRewards(const std::shared_ptr<SActivityFirstTopUpGetRewardsResponse>& msg);
    void onClickFirstTopUp(const MessagePtr& msg);
    void onClickFirstTopUpReceive(const MessagePtr& msg);
};

}  // namespace vt
