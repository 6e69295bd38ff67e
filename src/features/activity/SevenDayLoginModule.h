#pragma once
// The seven-day login bonus: shows the days of the bonus with the states the server sends (1032003 type 2,
// answered by 1032004), claims the player's current day (1032001, answered by 1032002) and draws the overdue
// view when the server says the bonus is over. No clock is read here: which day is current, and which days are
// claimable, claimed or missed, comes from the server alone. One instance through readModule.
#include <cstdint>
#include <memory>
#include <vector>

#include "app/main/BaseModule.h"
#include "features/activity/OperatingActivityMessages.h"
#include "features/activity/login/IPanelLoginBonus.h"

namespace vt {

class ActivitySevenDayLoginData;

class SevenDayLoginModule : public BaseModule {
public:
    static constexpr int32_t HOME_KEY = 105;
    static std::shared_ptr<SevenDayLoginModule> instance() { return readModule<SevenDayLoginModule>(); }

    void initNetwork() override;
    void initUICallback() override;

    void showLoginBonusPanel();
    void overdueRefresh();
    bool loginTipsVisible() const;
    void hidePanleBtn();

    // The rows of the days with the states of `states` (a missing entry counts as `missing`).
    static std::vector<LoginBonusUiDataPtr> dayRows(const ActivitySevenDayLoginData& design,
                                                    const std::vector<int32_t>& states, int32_t missing,
                                                    bool overdue);
    bool alreadyClaimedToday() const { return _sevenDayLoginGetRewards; }

private:
    IPanelLoginBonus* panel() const;
    void sevenDayRefreshResponse(const std::shared_ptr<SActivitySevenDayRefreshResponse>& msg);
    void sevenDayGetRewardResponse(const std::shared_ptr<SActivitySevenDayGetRewardsResponse>& msg);
    void onClickReceiveBonus(const MessagePtr& msg);
    void describe(const ActivitySevenDayLoginData& design);

    bool _sevenDayLoginGetRewards = false;
    LoginBonusUiDataPtr _sevenDayUiData;
};

}  // namespace vt
