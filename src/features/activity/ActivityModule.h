#pragma once
// The activity dungeons' controller: asks the server for the player's group records (1013005) and fills the
// activity dungeon screen with the groups and, for a tapped group with fights left, its stages with the fights
// left, the cool-down and the double-reward offer. One instance through readModule, replaced at logout.
#include <memory>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "features/activity/ActivityContainer.h"
#include "features/activity/ActivityMessages.h"
#include "features/campaign/battlelist/ActivityUiData.h"

namespace vt {

class PanelActivityBattleList;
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

    // The view records, on the player's records at the server time `nowMs` (default records are added).
    static std::vector<ActivityChapterUiDataPtr> groupRecords(User& u, double nowMs);
    static std::vector<ActivityInstanceUiDataPtr> stageRecords(const ActivityGroupData& g, const User& u);

    const std::string& currGroupId() const { return currGroupId_; }

private:
    PanelActivityBattleList* panel() const;
    void onNetRefreshUserData(const std::shared_ptr<SActivityRefreshUserData>& msg);
    void onUIChapterItem(const MessagePtr& msg);
    void onUIReturnToGroupList(const MessagePtr& msg);

    std::string currGroupId_;
};

}  // namespace vt
