#pragma once
// The activity dungeons' controller: asks the server for the player's group records (1013005) and fills the
// activity dungeon screen with the groups and, for a tapped group with fights left, its stages with the fights
// left, the cool-down and the double-reward offer; fights a tapped stage through the default formation and the
// battle (1013001), settles it (1013003, kept for the re-login resend) and shows the result. One instance
// through readModule, replaced at logout.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "battle/view/result/FightResultUiData.h"
#include "features/activity/ActivityContainer.h"
#include "features/activity/ActivityMessages.h"
#include "screens/activity/ActivityUiData.h"

namespace vt {

class IPanelActivityBattleList;
class User;

class ActivityModule : public BaseModule {
public:
    static std::shared_ptr<ActivityModule> instance() { return readModule<ActivityModule>(); }

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    void checkAndShowGroupList();
    void showGroupList();
    void refreshInstanceInfo();
    void checkReconnected(const std::optional<std::map<int32_t, bool>>& flushedMsgs);
    static void handleError(int32_t code);
    static constexpr const char* TACTICAL_ID = "slots_default";
    static constexpr const char* REWARD_REASON = "ACTIVITY";

    // The view records, on the player's records at the server time `nowMs` (default records are added).
    static std::vector<ActivityChapterUiDataPtr> groupRecords(User& u, double nowMs);
    static std::vector<ActivityInstanceUiDataPtr> stageRecords(const ActivityGroupData& g, const User& u);

    const std::string& currGroupId() const { return currGroupId_; }
    const std::string& currInstId() const { return currInstId_; }
    bool currDouble() const { return currDouble_; }
    const std::shared_ptr<CActivityFightFinish>& pendingFinish() const { return pending_; }
    const FightResultUiDataPtr& shownResult() const { return shownResult_; }

private:
    IPanelActivityBattleList* panel() const;
    void onNetRefreshUserData(const std::shared_ptr<SActivityRefreshUserData>& msg);
    void onUIChapterItem(const MessagePtr& msg);
    void onUIReturnToGroupList(const MessagePtr& msg);
    void onUIInstanceItem(const MessagePtr& msg);
    void onNetInstRewardResp(const std::shared_ptr<SActivityRewardResp>& msg);
    void onFightFinished(const std::string& guid, bool win);
    void onNetFightFinish(const std::shared_ptr<SActivityFightFinish>& msg);
    void onWinLoseAniFinished(bool win);
    void onUIFightResultReturn();

    std::string currGroupId_;
    std::string currInstId_;
    bool currDouble_ = false;
    std::shared_ptr<SActivityRewardResp> msgInstReward_;
    bool hasRewards_ = false;
    FightResultUiDataPtr result_;
    FightResultUiDataPtr shownResult_;
    std::shared_ptr<CActivityFightFinish> pending_;
};

}  // namespace vt
