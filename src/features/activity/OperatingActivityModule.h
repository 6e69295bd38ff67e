#pragma once
// The activity hub's controller: asks the server which operating activities run (1032003, type 0), shows them as
// tabs in three groups (new, recommended, common), fills the pane of the activity on view, and sends the claims
// and the fund purchase of the panes, granting what their replies carry. The server decides every claim; the
// client changes nothing before a reply. The one error reply of group 32 (1032099) is answered here for every
// activity screen. Schedules (times left, the new window, the fund day) are read on the server's time.
// One instance through readModule, replaced at logout.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "core/base/Installed.h"
#include "features/activity/OperatingActivityContainer.h"
#include "features/activity/OperatingActivityMessages.h"
#include "features/activity/hub/IPanelActivity.h"

namespace vt {

class NoticeData;
class User;

// An announcement of the announcement table shown as an activity, with its own schedule.
struct ActivityNotice {
    std::shared_ptr<NoticeData> record;
    OperatingActivityConfigurePtr configure;  // null when its schedule is not one
};
std::optional<ActivityNotice> activityNoticeOf(const std::string& id);

// What the hub needs of other features, installed by the program; the defaults know no zone and open nothing.
class OperatingActivityLink : public Installed<OperatingActivityLink> {
public:
    virtual std::string currentZoneId() { return ""; }
    virtual void showTopUp() {}
    virtual void showStore(const std::string& storeId) { (void)storeId; }
    virtual void setHomeBtnVisible(int32_t key, bool visible) { (void)key, (void)visible; }
};

class OperatingActivityModule : public BaseModule {
public:
    static constexpr const char* REASON = "OPERATING_ACTIVITY";
    static constexpr int32_t CASH_CARD_TYPE = 200;

    static std::shared_ptr<OperatingActivityModule> instance() { return readModule<OperatingActivityModule>(); }

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    void showPanel();
    bool checkActivityIsOpen(const std::optional<std::string>& configureId) const;
    void onFreshViewFromTop();
    bool activityTipsVisible() const;
    void errorMsgResponse(const std::shared_ptr<SActivityErrorResponse>& msg);
    // The text of an error code, empty for a code that shows none.
    static std::string errorText(int32_t code);

    // --- the view records, on the player's record at `now` (the server's time)
    static std::vector<ActivityTabUiDataPtr> buildTabs(const std::vector<std::string>& listed, const std::string& shownId,
                                                       double now);
    static ActivityCumulativeUiDataPtr readActivityCumulativeUiData(const ActivityAccumulateRewards& grade,
                                                                     const std::string& configureId, const User& u,
                                                                     bool isConsume);
    // The fund day: whole days since the purchase, plus one.
    static int32_t fundDay(double fundStarTime, double now);
    static int32_t fundBuyState(const User& u, const ActivityFundData& fund, int32_t* vipLevel, int32_t* cashShort);
    static std::vector<FundUiDataPtr> fundRows(const User& u, const ActivityFundData& fund, double now);
    static std::vector<TrainUiDataPtr> trainRows(const User& u, const ActivityTrainingData& data,
                                                 const std::string& configureId);
    static std::vector<ActivityCommonUiDataPtr> levelRows(const User& u, const ActivityUserLevelData& data);
    static std::vector<ActivityCommonUiDataPtr> instanceRows(const User& u, const ActivityPassInstanceData& data);
    // Unclaimed first, then the target, then the id in the locale's order.
    static void sortCommonRows(std::vector<ActivityCommonUiDataPtr>& rows);
    // "剩余" with days, hours or minutes; `blanks` after the first word (tabs none, panes two).
    static std::string lastTimeText(int32_t minutes, int32_t blanks);

    const std::optional<std::string>& showActivityId() const { return _showActivityId; }
    const std::string& currentTopUpId() const { return _currentTopUpId; }
    const std::string& currentConsumeId() const { return _currentConsumeId; }
    // The pane of an activity id: -1 for none.
    static int32_t paneOf(const std::optional<std::string>& configureId);

private:
    IPanelActivity* panel() const;
    IActivityPane* pane(int32_t kind) const;
    void updateView(const std::optional<std::string>& id);
    void fillScheduled(IActivityPane& p, const OperatingActivityBasicData& record, const OperatingActivityConfigure& c,
                       const std::string& extra);
    void fillFirstTopUp();
    void fillCumulative(const std::string& id, bool isConsume);
    void fillFundBuyState();
    void fillFund();
    void fillTrain(const std::string& id);
    void fillCashSign();

    void onRefreshAllResponse(const std::shared_ptr<SActivityRefreshAllResponse>& msg);
    void onAccumulateGetRewards(const std::shared_ptr<SActivityAccumulateGetRewardsResponse>& msg);
    void onLevelRewards(const std::shared_ptr<SActivityLevelRewardsResponse>& msg);
    void onFundRewards(const std::shared_ptr<SActivityFundRewardsResponse>& msg);
    void onFundBuy(const std::shared_ptr<SActivityFundBuyResponse>& msg);
    void onLoginRewards(const std::shared_ptr<SActivityLoginGetRewardsResponse>& msg);
    void onTrainingRewards(const std::shared_ptr<SActivityTrainingGetRewardsResponse>& msg);
    void onUserLevelRewards(const std::shared_ptr<SActivityUserLevelRewardsResponse>& msg);
    void onPassInstanceRewards(const std::shared_ptr<SActivityPassInstanceRewardsResponse>& msg);
    void onError(const std::shared_ptr<SActivityErrorResponse>& msg) { errorMsgResponse(msg); }

    void onChangeActivityTab(const MessagePtr& msg);
    void onOpenTopUp(const MessagePtr& msg);
    void onClickFirstTopUpReceive(const MessagePtr& msg);
    void onClickReceiveCumulativeTopUp(const MessagePtr& msg);
    void onClickReceiveCumulativeConsum(const MessagePtr& msg);
    void onClickBattleBtn(const MessagePtr& msg);
    void onClickOpenShopBtn(const MessagePtr& msg);
    void onRefreshFirstView(const MessagePtr& msg);
    void onRefreshAccumulateTopUp(const MessagePtr& msg);
    void onClickFundReceive(const MessagePtr& msg);
    void onClickFundBuy(const MessagePtr& msg);
    void onClickTrainReceive(const MessagePtr& msg);
    void onClickLevelReceive(const MessagePtr& msg);
    void onClickInstanceReceive(const MessagePtr& msg);

    std::optional<std::string> _showActivityId;
    std::string _currentTopUpId;
    std::string _currentConsumeId;
    ActivityCumulativeUiDataPtr _currentCumulativeUiData;
    FundUiDataPtr _fundData;
    TrainUiDataPtr _trainingUiData;
    ActivityCommonUiDataPtr _commonUiData;
};

}  // namespace vt
