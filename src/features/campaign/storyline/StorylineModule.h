#pragma once
// The story line's controller: the chapter screen (normal and elite lists, unlock rule, tabs), opening a
// chapter with the server's daily counts, the stage view records, story fights from the formation screen to the
// result screen with next and fight again, the resend of an unanswered finish after a re-login, and the
// sweeps, elite resets and star-reward claims. It never draws: it hands records to the chapter and stage list
// screen (IPanelBattleList) and answers that screen's events.
//
// Fight exchange: idle -> formation screen -> 1009001 sent -> battle (its own check, 1008002/3) -> 1009005
// sent and kept -> 1009006 applied -> the battle's ending -> result screen -> back to the lists. Each request
// blocks touch until its reply, so one exchange runs at a time; the kept finish is the only state that outlives
// a disconnect. One instance through readModule, replaced at logout.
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
#include "features/campaign/storyline/IPanelBattleList.h"
#include "features/campaign/storyline/StorylineContainer.h"
#include "features/campaign/storyline/StorylineMessages.h"
#include "features/campaign/storyline/StorylineUiData.h"
#include "model/view/SweepUiData.h"
#include "screens/quickbattle/QuickBattleUiData.h"

namespace vt {

class User;

// What the story line asks of features above or beside it, installed by the program. Until then the shared
// background fades in and every other call does nothing (the elite tab stays usable, as without the tutorial).
class StorylineFeatureLink : public Installed<StorylineFeatureLink> {
public:
    virtual void showBackground();
    // The energy purchase offer; the flag asks for its local checks.
    virtual void offerEnergy(bool localChecks) { (void)localChecks; }
    // The tutorial: whether the elite tab may be used (it tells the panel itself), and the fight's verdict.
    virtual void openHeroBattleTab(IPanelBattleList& panel) { (void)panel; }
    virtual void checkFightWinLose(const std::string& instId, bool win) { (void)instId, (void)win; }
    // The task counters of a passed stage (elite or not).
    virtual void passInstance(bool elite) { (void)elite; }
    // The item-source guidance: the return after a guided fight and the refresh of its screens by type.
    virtual void onGuideReturn() {}
    virtual void refreshGuide(int32_t guideType) { (void)guideType; }
};

class StorylineModule : public BaseModule {
public:
    static constexpr const char* PANEL_ID = IPanelBattleList::ID;
    static constexpr const char* TACTICAL_ID = "slots_default";
    static constexpr const char* REWARD_REASON = "STORYLINE";
    static constexpr const char* MOPUP_REASON = "STORYLINE_MOPUP";
    static constexpr const char* ELITE_RESET_REASON = "STORYLINE_ELITERESET";
    static constexpr const char* RESET_CONFIRM_TITLE = "是否确定重置关卡";

    static std::shared_ptr<StorylineModule> instance() { return readModule<StorylineModule>(); }

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    // --- chapters and stages
    void showChapterList(bool isReturn = false, bool elite = false);
    void onUIChapterItem(const ChapterUiDataPtr& chapter, bool makeCurrent = true);
    void showInstanceList(const std::string& chapterId);
    void initInstUIData();
    void refreshEnergy();

    // --- fights
    void onUIStartFight(const InstanceUiDataPtr& stage);
    void onWinLoseAniFinished(bool win);
    void onUIFightResultReturn();
    void onUIFightResultFightAgain(const MessagePtr& = nullptr);
    void onUIFightResultNext(const MessagePtr& = nullptr);
    void checkReconnected(const std::optional<std::map<int32_t, bool>>& flushedMsgs);
    void guideFightFinish(const std::shared_ptr<SStorylineFightFinish>& msg, const QuickBattleUiDataPtr& stage,
                          int32_t guideType);
    static void handleRewardError(int32_t code, const std::string& chapterId = {}, const std::string& instId = {});
    // Adds one granted reward to a result record; merge (item types 601-607 keyed type_id) may be null.
    static void recordResultUIData(const DRewardInfoPtr& reward, FightResultUiData& result,
                                   std::map<std::string, RewardUiDataPtr>* merge);

    // --- sweeps, elite resets, star rewards
    void onUIQuickBattle(const InstanceUiDataPtr& stage);
    void onUITenQuickBattle(const InstanceUiDataPtr& stage);
    void mopUp(const std::string& chapterId, const std::string& stageId, int32_t times = 1, bool guided = false);
    void onUIResetHeroTimes(const InstanceUiDataPtr& stage);
    void reSetHeroTimes(const std::string& chapterId, const std::string& stageId, bool guided = false);
    void resetConfirm();
    void onUIClaimStarRewards(const InstanceStarBonusUiDataPtr& bonus);
    // The cash price of the next reset of a stage with `resetTimes` bought today; 0 past the price list's end.
    static int32_t resetPrice(int32_t resetTimes);
    // The sweep screen's rows of a sweep reply.
    static std::vector<SweepUiDataPtr> sweepRecords(const SStorylineMopup& msg);
    // How many sweeps the multi-sweep of a stage makes: an elite stage's challenges left, else ten.
    static int32_t multiSweepTimes(int32_t type, int32_t challengeTimes);

    // --- rules, for the screens and tests
    // Whether a chapter of a kind's list is open for the player.
    static bool checkUnlockChapter(StorylineContainer& table, const User& user, ChapterData& chapter, bool elite);
    // The stage view record of S with progress P (may be null) for the player.
    static InstanceUiDataPtr buildInstUIData(const ChapterData& chapter, const InstanceData& s,
                                             const UserStorylineData* p, const User& user, int32_t chapterIdx);
    // The refresh after a fight, sweep or reset (and a tap on the stage), in place.
    static void refreshInstanceRecord(InstanceUiData& r, const InstanceData& s, const UserStorylineData& p, const User& user);
    // The next stage to offer after stageId (passed small stages skipped); null when none.
    static InstanceDataPtr readNextPlayableInst(const ChapterData& chapter, const std::string& stageId, const User& user);

    // --- state
    const std::optional<std::string>& currChapterId() const { return _currChapterId; }
    void currChapterId(const std::optional<std::string>& id) { _currChapterId = id; }
    int32_t currChapterIdx() const { return _currChapterIdx; }
    bool currTypeElite() const { return _currTypeElite; }
    std::optional<std::string> currInstId() const;
    void currInstUIIdx(const std::string& stageId);
    void isGuideFlag(bool v) { _isGuideFlag = v; }
    InstanceUiDataPtr currInstUIData() const;
    InstanceUiDataPtr readInstUIData(const std::string& stageId) const;
    const std::optional<std::vector<ChapterUiDataPtr>>& chapterUIList() const { return _chapterUIList; }
    const std::optional<std::vector<InstanceUiDataPtr>>& instUIList() const { return _instUIList; }
    std::shared_ptr<CStorylineFightFinish> pendingFinish() const {
        return std::static_pointer_cast<CStorylineFightFinish>(_msgCFightFinish.request());
    }
    bool hasRewards() const { return _hasRewards; }
    // The record the result screen was last given (tests: the screen keeps it to itself).
    const FightResultUiDataPtr& shownResult() const { return _shownResult; }

private:
    IPanelBattleList* panel() const;
    User* player() const;
    std::vector<ChapterUiDataPtr> initChapterUIData(bool elite);
    void switchToChapter(const std::string& chapterId, bool elite);
    void refreshInstancePanel();
    int32_t readQuickBattleItemAmount(const InstanceData* s) const;
    void showFightResultPanel(bool win);
    void applyFightFinish(const std::shared_ptr<SStorylineFightFinish>& msg, bool guided, int32_t guideType);
    void setFightingInfoFor(const std::string& stageId);

    // event and reply handlers
    void onUIChapterItemEvent(const MessagePtr& msg);
    void onUIStartFightEvent(const MessagePtr& msg);
    void onUIShowInstanceInfo(const MessagePtr& msg);
    void onUITabCommon(const MessagePtr&);
    void onUITabElite(const MessagePtr&);
    void onUISwitchToCommon(const MessagePtr& msg);
    void onUISwitchToElite(const MessagePtr& msg);
    void onNetChapterInfo(const std::shared_ptr<SStorylineChapterInfoResp>& msg);
    void onNetInstRewards(const std::shared_ptr<SStorylineRewards>& msg);
    void onNetFightFinish(const std::shared_ptr<SStorylineFightFinish>& msg);
    void onFightFinished(const std::string& guid, bool win);
    void handleChapterInfoError(int32_t code);
    void onUIQuickBattleEvent(const MessagePtr& msg);
    void onUITenQuickBattleEvent(const MessagePtr& msg);
    void onUIResetHeroTimesEvent(const MessagePtr& msg);
    void onUIClaimStarRewardsEvent(const MessagePtr& msg);
    void onNetMopupResult(const std::shared_ptr<SStorylineMopup>& msg);
    void onNetHeroReset(const std::shared_ptr<SStorylineHeroReset>& msg);
    void onNetClaimStarRewards(const std::shared_ptr<SStorylineClaimStarRewards>& msg);
    void showMopupPanel(const SStorylineMopup& msg);
    void cbMopupReturn();
    void showCurrentInstanceInfo();

    std::optional<std::string> _currChapterId;
    int32_t _currChapterIdx = 0;
    bool _currTypeElite = false;
    std::optional<std::vector<ChapterUiDataPtr>> _chapterUIList;
    std::optional<std::vector<InstanceUiDataPtr>> _instUIList;
    int32_t _currInstUIIdx = 1;
    std::shared_ptr<SStorylineRewards> _msgInstReward;
    bool _hasRewards = false;
    FightResultUiDataPtr _resultUIData;
    FightResultUiDataPtr _shownResult;
    QuickBattleUiDataPtr _currentQuickBattleUiData;
    bool _isGuideFlag = false;
    int32_t _consumeReset = 0;
    std::optional<std::string> _instanceId;
    InstanceStarBonusUiDataPtr _claimingStarBonus;
    HeldRequest _msgCFightFinish;
};

}  // namespace vt
