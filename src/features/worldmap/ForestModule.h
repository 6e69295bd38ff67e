#pragma once
// The world map's controller. It opens the world-map screen, lets the player enter an area and explore its grid
// cell by cell for action points, settles what each cell held (treasure, nothing, a monster or the exit
// portal's guard), runs the cell fights and the boss fights on the battle code, sells action points and the
// reveal of a whole area, keeps the table of known bosses with their claims and damage lists, and sends a
// pending fight settlement again after a re-login. The server decides every outcome: the player record and the
// grid change only on its replies.
//
// State, all lost at logout with the instance: the entry mark (1 exploration, 2 boss list, 3 boss rewards,
// which also picks where the return step goes), the chosen area and cell, the boss of the boss fight under
// way, the continuation of an action-point purchase, the last fight's verdict and result record, and the two
// settlements, each held from its send to the reply that settles it. One instance through readModule.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "core/base/Installed.h"
#include "core/net/HeldRequest.h"
#include "features/worldmap/ForestBoss.h"
#include "features/worldmap/ForestMessages.h"
#include "features/worldmap/ForestUiData.h"
#include "platform/amf/Value.h"

namespace vt {

class IPanelForest;
class FightResultUiData;
class User;

// What the world map hands the tutorial, installed by the program: the first cell its search grid marks open
// while the grid's view lives, as a point in stage coordinates.
class ForestFeatureLink : public Installed<ForestFeatureLink> {
public:
    virtual void showForestSearchGuide(double x, double y) { (void)x, (void)y; }
};

class ForestModule : public BaseModule {
public:
    static constexpr const char* TACTICAL_SLOTS_FOREST = "slots_default";
    static constexpr const char* TACTICAL_SLOTS_FOREST_BOSS = "slots_forest_boss";
    static constexpr const char* REASON_EXPLORE = "FOREST_EXPLORE";
    static constexpr const char* REASON_BOSS = "FOREST_BOSS";
    static constexpr const char* REASON_BUY = "FOREST_BUY";

    static std::shared_ptr<ForestModule> instance() { return readModule<ForestModule>(); }

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    // --- opening
    // Opens the world map behind the loading screen: fn (or the module's own loading) runs once it is up.
    void showPanel(std::function<void()> fn = nullptr, int32_t enterType = 1);
    void onLoadingForest();
    void onForestEnter(const std::string& forestId);
    void onForestExplore(const std::string& forestId, int32_t x, int32_t y);
    void onClickInstanceStartFight(const std::string& forestId, int32_t x, int32_t y);
    // Runs work at once when the points cover cost, else offers a purchase that runs it after.
    void doActionPointWork(int32_t cost, std::function<void()> work);
    void buyActionPoint(std::function<void()> next, bool notEnough);
    void sendForestActionPointBuyRequest();
    void actionPointBuyCancel() { actionPointBuyNextFunction_ = nullptr; }
    // The return step: the screen again, then the grid, the boss list or the boss rewards by the entry mark.
    void showSecondPanel();

    // --- the boss table
    void resetForest();
    // Adds or replaces the boss of the record's id; a null record, or one without an id, adds nothing.
    void addBossInfo(const DForestBossInfoPtr& info);
    // The zone login's form: an entry that is not a boss record is skipped with a log line.
    void addBossInfo(const amf::Value& info);
    // Fills the held boss in place; a boss not held is only logged.
    void updateBossInfo(const DForestBossInfoPtr& info);
    // Drops the bosses that have timed out, then answers the table.
    const std::map<std::string, ForestBossPtr>& forestBoss();
    ForestBossPtr readForestBoss(const std::string& id);
    void deleteForestBoss(const std::string& id) { bosses_.erase(id); }
    std::vector<ForestBossPtr> fightableBosses();
    // Beaten bosses whose rewards the player can claim, earliest kill first.
    std::vector<ForestBossPtr> claimableBosses();

    // --- bosses
    void onClickBossStartFight(const std::optional<std::string>& bossId = std::nullopt);
    void onClickBossStartFightInSociety(const std::string& bossId);
    void cbTacticalBossStartFight(const std::string& bossId);
    void refreshBoss(int32_t mark);

    // --- the settlements
    void sendInstanceFightFinish(const std::shared_ptr<CForestInstanceFightFinish>& req);
    void sendBossFightFinish(const std::string& guid);
    // After a re-login: each held settlement goes out again unless the flushed map names its number true.
    void checkReconnected(const HeldRequest::Flushed& flushedMsgs);

    // --- the result screens: what the battle controller runs after a battle's ending
    // The cell fight's, by the settlement held (also at once for a skip, which has no battle).
    void cellWinLose();
    // The boss fight's: the record handed over is none after a loss; back is the return step.
    void bossWinLose();

    // --- state, for tests
    int32_t panelEnterType() const { return panelEnterType_; }
    const std::string& currentForestId() const { return currentForestId_; }
    bool hasPurchaseContinuation() const { return actionPointBuyNextFunction_ != nullptr; }
    const HeldRequest& pendingInstanceFinish() const { return cellFinish_; }
    const HeldRequest& pendingBossFinish() const { return bossFinish_; }
    int32_t lastErrorCode() const { return lastErrorCode_; }
    const std::shared_ptr<FightResultUiData>& resultUIData() const { return resultUIData_; }

private:
    void decodeArtAhead();
    IPanelForest* panel() const;
    void refreshActionPoint();
    void showBtnTips();
    void showExplorePanel(const std::string& forestId);
    void showEntrancePanel();
    void openGrid(const std::string& forestId, int32_t x, int32_t y);
    void showEventSign(int32_t x, int32_t y, const UserEvent& e);
    void showExploreEventAmount(const std::string& forestId, bool resetTip);
    ForestBossPtr ownBossOf(const std::string& forestId);
    void sendExplore(int32_t x, int32_t y);
    void showRewards(const std::vector<DRewardInfoPtr>& rewards);
    std::shared_ptr<FightResultUiData> buildWinRecord(const std::string& slots, const std::vector<DRewardInfoPtr>* rewards,
                                                      bool grant, bool listRewards, const char* reason,
                                                      bool battled = true);
    void showResult(bool win, std::function<void()> back, bool handOver);
    void showDamage(const std::string& bossId, const ForestBossUiDataPtr& boss, const ForestBossBonusUiDataPtr& bonus);

    void onForestTextureLoadComplete(const MessagePtr& msg);
    void onClickForestSearchEntrance(const MessagePtr& msg);
    void onClickForestSearchItem(const MessagePtr& msg);
    void onClickRefreshSearchItem(const MessagePtr& msg);
    void onClickSearchShowAllForestType(const MessagePtr& msg);
    void onBuyActionPointClick(const MessagePtr& msg);
    void onClickSearchBossFight(const MessagePtr& msg);
    void onClickSearchBossGuildHelp(const MessagePtr& msg);
    void onClickBossList(const MessagePtr& msg);
    void onClickForestBossFight(const MessagePtr& msg);
    void onClickForestBossBonusList(const MessagePtr& msg);
    void onClickForestReceiveBossBonus(const MessagePtr& msg);
    void onClickForestViewDamage(const MessagePtr& msg);
    void onClickForestBossViewDamage(const MessagePtr& msg);

    void onForestCodeResponse(const std::shared_ptr<SForestCodeResponse>& msg);
    void onForestEnterResponse(const std::shared_ptr<SForestEnterResponse>& msg);
    void onForestExploreResponse(const std::shared_ptr<SForestExploreResponse>& msg);
    void onForestInstanceRewardResponse(const std::shared_ptr<SForestInstanceRewardResponse>& msg);
    void onForestInstanceFightFinish(const std::shared_ptr<SForestInstanceFightFinish>& msg);
    void onForestResetResponse(const std::shared_ptr<SForestResetResponse>& msg);
    void onForestActionPointBuyResponse(const std::shared_ptr<SForestActionPointBuyResponse>& msg);
    void onForestShowAllEventResponse(const std::shared_ptr<SForestShowAllEventResponse>& msg);
    void onForestBossRewardResponse(const std::shared_ptr<SForestBossRewardResponse>& msg);
    void onForestBossFightFinish(const std::shared_ptr<SForestBossFightFinish>& msg);
    void onForestGuildHelpBossResponse(const std::shared_ptr<SForestGuildHelpBossResponse>& msg);
    void onForestBossBonusRecived(const std::shared_ptr<SForestReciveBossBonusResponse>& msg);
    void onRefreshBossInfo(const std::shared_ptr<SForestRefreshBossResponse>& msg);
    void onRefreshBossMessage(const std::shared_ptr<SForestRefreshBossMessage>& msg);
    void onForestNewBoss(const std::shared_ptr<SForestNewBoss>& msg);

    int32_t panelEnterType_ = 1;
    ForestEntranceUiDataPtr currentEntranceData_;
    std::string currentForestId_;
    int32_t currentX_ = 0;
    int32_t currentY_ = 0;
    std::string currentBossId_;
    std::function<void()> actionPointBuyNextFunction_;
    std::shared_ptr<SForestInstanceFightFinish> instanceResponseMsg_;
    bool bLastWin_ = false;
    std::shared_ptr<FightResultUiData> resultUIData_;
    std::map<std::string, ForestBossPtr> bosses_;
    HeldRequest cellFinish_;
    HeldRequest bossFinish_;
    int32_t lastErrorCode_ = 0;
};

}  // namespace vt
