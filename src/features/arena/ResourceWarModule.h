#pragma once
// The resource war's controller. Every player owns a resource point that gathers rewards over time, guarded by
// three defence teams; a raid on a target the server chose fights the target's teams one at a time (at most
// three fights, each paid with bread), carrying hit points and rage from fight to fight. The server decides
// targets, verdicts, carried hit points and rages, rewards and scores: the module sends the requests, installs
// the replies into the player's state (user.resourceWar) and the held target, and pushes every value into the
// resource-war screen through IPanelResRob. Bread regenerates on the client, one per timePerBread seconds up to
// breadMax, while the player is logged in; the server's value replaces the client's at every reply that
// carries the state. A refusal (1043099) shows its text and changes nothing. One instance through readModule,
// replaced at logout.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "core/events/GlobalTimer.h"
#include "features/arena/IPanelResRob.h"
#include "features/arena/ResourceWarMessages.h"
#include "model/user/UserResourceWar.h"
#include "model/user/UserResourceWarReport.h"
#include "model/user/UserTacticalData.h"

namespace vt {

class ResourceWarData;
class User;

class ResourceWarModule : public BaseModule {
public:
    static constexpr const char* REWARD_REASON = "RESOURCEWAR_GETREWARDS";
    static constexpr const char* BUY_BREAD_REASON = "RESOURCEWAR_BUYBREAD";
    static constexpr const char* FOLDER = "ui_assets/panel/resrob";
    static constexpr int32_t MAX_FIGHTS = 3;
    static constexpr size_t MAX_ATTACK_REPORTS = 20;
    static constexpr const char* TACTICAL_SLOTS_RESOURCEWAR_ATTACK = "slots_resourcewar_attack";
    static constexpr const char* DEFENCE_TEAMS[3] = {"slots_resourcewar_one", "slots_resourcewar_two",
                                                     "slots_resourcewar_three"};

    static std::shared_ptr<ResourceWarModule> instance() { return readModule<ResourceWarModule>(); }

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    // Opens (or reopens) the war: the open reply builds the screen.
    void showPanel();
    // A zone login with a player record: the bread tick restarts when the player has reached the war's opening
    // level, and is left as it is below it.
    void onZoneLogin(int32_t playerLevel);
    // A looping real-time tick every 1000 ms (no catch-up ticks); one at a time.
    void addBreadTimer();
    void removeBreadTimer();
    bool breadTimerRunning() const { return tick_.pending(); }
    // One tick: the step is 1 s, or the whole seconds since the previous tick when more than 2000 ms went by.
    void refreshBreadRecTime();
    // Changes the player's bread; without canExceedMax a gain stops at breadMax (bread already above it stays).
    void changeBread(int64_t amount, bool canExceedMax = true);
    // Reward records as views whose owned amount is the granted amount.
    static std::vector<RewardUiDataPtr> getRewardUiLists(const std::vector<DRewardInfoPtr>& rewards);
    void updateEnmeyPointView();

    // --- UI events (public for the GM console and tests)
    void onClickSearchPoint();
    void onClickResPointLvup();
    void onClickReceiveBonuse();
    void onClickTacticalResRob(int32_t team);
    void onResRobEndAttack();
    void onClickFight(int32_t team);
    void onClickReportsAttack();
    void onClickReportsDefense();
    void onClickReportsDefenseBackFight(const ResRobReportsUiDataPtr& row);
    void onClickEnemyBack();
    void onClickResultConfirm();
    void onClickChangeTarget();
    void onClickEndWar();
    void refreshRewards();
    // The attack formation was saved: the fight request for that team.
    void onAttackComfirm(int32_t team);
    // The battle controller has had the fight confirmed: the finish goes out with both sides' rage.
    void onFightFinished(const std::string& guid, bool win);
    // Back from the fight result screen.
    void onResultReturn();

    // --- replies (public for the tests)
    void showResponse(const std::shared_ptr<SResourceWarShowResponse>& msg);
    void errorResponse(const std::shared_ptr<SResourceWarErrorResponse>& msg);
    void searchTargetResponse(const std::shared_ptr<SResourceWarSearchTargetResponse>& msg);
    void pointUpResponse(const std::shared_ptr<SResourcePointUpgradeResponse>& msg);
    void instanceRewardResponse(const std::shared_ptr<SResourceWarInstanceRewardResponse>& msg);
    void reportUpdateResponse(const std::shared_ptr<SResourceWarReportResponse>& msg);
    void getRewardsResponse(const std::shared_ptr<SResourcePointGetRewardsResponse>& msg);
    void buyBreadTimesResponse(const std::shared_ptr<SResourceWarBuyBreadResponse>& msg);
    void onInstanceFightFinishResponse(const std::shared_ptr<SResourceWarInstanceFightFinish>& msg);
    void getRobRewardsResponse(const std::shared_ptr<SResourceWarGetRobRewardResponse>& msg);
    void robendWarResponse(const std::shared_ptr<SResourceWarEndResponse>& msg);
    void refreshRewardsResponse(const std::shared_ptr<SResourceWarRefreshRewardsResponse>& msg);

    // --- pure rules (tests)
    // The text of an error code, placeholders filled; empty for a code that shows nothing.
    static std::string errorText(int32_t code, int32_t pointLevel);
    // The defenders of a target's team at `team`: every slot of a three-slot line-up, else the even slots; the
    // carried fraction from defendheroHpPct, 1 without an entry; null for an empty used slot.
    static std::vector<EnmeyHeroUiDataPtr> defenders(const UserResourceWar& target, size_t team,
                                                     const std::map<std::string, double>& defendheroHpPct);
    // Starting hp by hero id of a fight: each hero with a carried fraction f starts at its maximum-hp attribute
    // x f x hpFactor; heroes without one start full (not in the map).
    static std::map<std::string, double> initCurrHp(const std::vector<HeroPtr>& attackers,
                                                    const std::vector<HeroPtr>& defenders, const UserResourceWar& own,
                                                    double hpFactor);
    // What the bread purchase offers: stop with the allowance text, or the price of the next purchase (none
    // when the price list has no entry for it) with the purchases left.
    struct BreadOffer {
        bool stop = false;
        int32_t left = 0;
        std::optional<int32_t> price;
    };
    static BreadOffer breadOffer(int32_t boughtToday, int32_t allowance, const ResourceWarData& o);

    // --- state
    IPanelResRob* panel() const;
    const std::shared_ptr<UserResourceWar>& targetResourceWar() const { return targetResourceWar_; }
    const std::optional<std::string>& lastTargetId() const { return lastTargetId_; }
    bool repoartAttackTag() const { return repoartAttackTag_; }
    bool lastWin() const { return bLastWin_; }
    const std::shared_ptr<CResourceWarInstanceFightFinish>& pendingFinish() const { return msgCFightFinish_; }
    const std::shared_ptr<SResourceWarInstanceFightFinish>& heldResult() const { return msgSFightFinish_; }
    const UserTacticalDataPtr& rivalTactical() const { return rivalTactical_; }
    // The player's two report lists. They belong to the player record: another record (a login as another
    // player) finds them empty.
    UserResourceWarReports& reports();

private:
    void showVIew(const DUserResourceWarInfo& shown);
    void refreshTop();
    void showRobResultView(int32_t teams, double pct, const std::vector<RewardUiDataPtr>& rewards, int32_t score,
                           int32_t change);
    void grantAndShow(const std::vector<DRewardInfoPtr>& rewards);
    void addAttackReport(const DUserResourceWarReportPtr& report);
    void search(std::optional<std::string> targetId, std::optional<std::string> reportId);
    void showBreadOffer();
    void onAttackCannel();
    void onWinLoseAniFinished(bool win);
    void sendEnd(bool callBack);

    bool bLastWin_ = false;
    std::shared_ptr<SResourceWarInstanceFightFinish> instanceResponseMsg_;
    UserTacticalDataPtr rivalTactical_;
    bool repoartAttackTag_ = true;
    std::optional<std::string> lastTargetId_;
    std::shared_ptr<CResourceWarInstanceFightFinish> msgCFightFinish_;
    std::shared_ptr<SResourceWarInstanceFightFinish> msgSFightFinish_;
    std::optional<int64_t> lastBreadRefreshTime_;
    std::shared_ptr<UserResourceWar> targetResourceWar_ = std::make_shared<UserResourceWar>();
    TimerHandle tick_;
    std::weak_ptr<User> reportsOwner_;
    UserResourceWarReports reports_;
};

}  // namespace vt
