#pragma once
// The task controller: opens the task screen with the player's task record fresh from the server, builds the
// rows of its daily, main-line and mail tabs from the task table and the player record, sorts them, keeps the
// tabs' and the home button's red dots, sends claims and applies their replies. Mail and friends' energy gifts
// belong to their own features: this module shows them in its tabs, passes the player's taps on and redraws
// when they call back. The server owns every counter and decides every claim; nothing runs on a timer, the
// free-energy row and the dots are computed whenever they are built.
//
// Tabs: 0 daily (with the free-energy row), 1 main line, 2 mail, 3 friends' gifts; showType is the list tab
// (0 to 2) that every redraw shows. One instance through readModule, replaced at logout.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "core/base/Installed.h"
#include "features/task/BonusMessages.h"
#include "model/view/BonusUiData.h"

namespace vt {

class BonusBasicData;
class IPanelBonus;
class User;

// What the task controller needs of the mail and friends features, installed by the program; the defaults send
// nothing.
class TaskFeatureLink : public Installed<TaskFeatureLink> {
public:
    virtual void requestMailList() {}                            // MailModule.onMailListRequest
    virtual void collectMail(const std::string& id) { (void)id; }  // MailModule.onMailGetAttachResquest
    virtual void requestFriendList() {}                         // 1017005 with panelType 2
    virtual void collectEnergy(const std::string& gamerTag) { (void)gamerTag; }  // 1017013
};

// A friend energy gift's collection reply (1017014), as the friends feature hands it on.
struct EnergyGiftResult {
    static constexpr int32_t SUCCESS = 0, NO_THIS_FRIENDS = -1, GET_ENERGY_MAX = -2;
    int32_t result = SUCCESS;
    std::string gamerTag;
    int32_t energy = 0;
    int32_t getEnergyEveryDay = 0;
};

class BonusMoudule : public BaseModule {
public:
    static constexpr const char* REASON = "BONUS";
    static constexpr int32_t HOME_TIPS_KEY = 102;
    static std::shared_ptr<BonusMoudule> instance() { return readModule<BonusMoudule>(); }

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    // --- what other features call
    void sendBonusDataRequest();
    // Redraws the selected list tab, whatever tab is named.
    void updatePanel(int32_t tab = 0);
    void bonusShowType(int32_t tab) { showType = tab; }
    bool tipsVisible();
    bool friendsTipsVisible() const;
    void updateFriendsBonusPanel();
    void onBonusGetEnergy(const EnergyGiftResult& msg);
    void showPanel();

    // --- rows, sorted as the tabs show them
    std::vector<BonusUiDataPtr> dailyRows();
    std::vector<BonusUiDataPtr> mainLineRows() const;
    std::vector<BonusUiDataPtr> mailRows() const;
    // A task's progress as its row shows it; none when the task has no row now.
    struct TaskProgress {
        bool claimed = false;  // claimed today (daily tasks)
        int32_t current = 0, target = 0;
        int32_t kind = BonusUiData::KIND_DAILY;
    };
    std::optional<TaskProgress> progressOf(const BonusBasicData& task) const;
    // The row of one task; null when the task has no row now (claimed main-line task, level or previous task
    // not reached, VIP gift without rewards at the player's VIP level).
    BonusUiDataPtr readTaskRow(const BonusBasicData& task) const;
    // The free-energy row after the window rule; null when the table has no window.
    BonusUiDataPtr energyRow();
    // Claimable first, then not yet reached, then claimed; then the id in the locale's order.
    static int sortGroup(const BonusUiData& row);
    static void sortRows(std::vector<BonusUiDataPtr>& rows);
    // Red dots of a tab.
    bool dailyTipsVisible();
    bool mainLineTipsVisible() const;
    bool mailTipsVisible() const;

    // --- replies
    void onBonusDataResponse(const std::shared_ptr<SBonusDataResponse>& msg);
    void onBonusResponse(const std::shared_ptr<SBonusResponse>& msg);
    void onBonusError(const std::shared_ptr<SBonusError>& msg);
    void onBonuseConsumeRefreshResponse(const std::shared_ptr<SBonuseConsumeRefreshResponse>& msg);

    int32_t showType = 1;

private:
    IPanelBonus* panel() const;
    void refreshTips();
    void claim(const MessagePtr& msg);
    bool dailyDone(const std::string& id) const;

    void onClickDailyTab(const MessagePtr&);
    void onClickMainLineTab(const MessagePtr&);
    void onClickMailTab(const MessagePtr&);
    void onClickFriendsBonus(const MessagePtr&);
    void onClickReceiveMailBonus(const MessagePtr& msg);
    void onClickReceiveFriendsBonus(const MessagePtr& msg);

    int32_t _monthCardState = 0;
    int32_t _foreverMonthCarState = 0;
    BonusFriendUiDataPtr _bonusFriendUiData;
};

}  // namespace vt
