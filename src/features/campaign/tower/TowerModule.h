#pragma once
// The tower's controller: asks the server for the current floor and opens the tower screen with the floors
// around it, fights a floor through the tower's formation and the battle, settles it (1026005, kept for the
// re-login resend) and shows the result, and claims the daily reward. One instance through readModule,
// replaced at logout.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "battle/view/result/FightResultUiData.h"
#include "core/base/Installed.h"
#include "core/net/HeldRequest.h"
#include "features/campaign/tower/IPanelTower.h"
#include "features/campaign/tower/TowerContainer.h"
#include "features/campaign/tower/TowerMessages.h"

namespace vt {

// The tower shop and the shared background, beside the tower, installed by the program; until then the shop
// button does nothing and the shared background is shown again.
class TowerFeatureLink : public Installed<TowerFeatureLink> {
public:
    virtual void showStore(const std::string& storeId) { (void)storeId; }
    virtual void showBackground();
};

class TowerModule : public BaseModule {
public:
    static constexpr const char* TACTICAL_ID = "slots_tower";
    static constexpr const char* REWARD_REASON = "TOWER";
    static constexpr const char* DAILY_REASON = "TOWER_REWARD";

    static std::shared_ptr<TowerModule> instance() { return readModule<TowerModule>(); }

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    void initPanel(bool show);
    void showPanel();
    void refreshTopAry();
    // The floor rows around floor n: n - 4 to n + 4 (from 1), numbers without a floor left out.
    std::vector<TowerUiDataPtr> readInstList(int32_t n) const;
    void onUiStartFight(const std::shared_ptr<TowerEvent>& e);
    void checkReconnected(const std::optional<std::map<int32_t, bool>>& flushedMsgs);
    static void recordResultUIData(const DRewardInfoPtr& reward, FightResultUiData& result);

    // --- state
    const std::string& groupId() const { return groupId_; }
    const std::string& instanceId() const { return instanceId_; }
    std::shared_ptr<CTowerFightFinish> pendingFinish() const {
        return std::static_pointer_cast<CTowerFightFinish>(pending_.request());
    }
    const FightResultUiDataPtr& shownResult() const { return shownResult_; }

private:
    IPanelTower* panel() const;
    std::vector<RewardUiDataPtr> counters() const;
    void onInitResponse(const std::shared_ptr<SInitTowerInfoResponse>& msg);
    void onInstRewards(const std::shared_ptr<STowerInstanceRewardResponse>& msg);
    void onFightFinished(const std::string& guid, bool win);
    void onFightFinishMsg(const std::shared_ptr<STowerFightFinish>& msg);
    void onWinLose(bool win);
    void onDailyReward(const std::shared_ptr<SGetGroupRewardResponse>& msg);
    void onUiStartFightEvent(const MessagePtr& msg);
    void onClickReciveDailyReward(const MessagePtr& msg);
    void onClickCommonShop(const MessagePtr& msg);

    std::string groupId_;
    std::string instanceId_;
    std::optional<std::vector<std::shared_ptr<RewardData>>> dailyRewards_;
    bool received_ = false;
    bool today_ = false;
    FightResultUiDataPtr result_;
    FightResultUiDataPtr shownResult_;
    HeldRequest pending_;
};

}  // namespace vt
