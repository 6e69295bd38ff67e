#pragma once
// The artifact trial's controller. It opens the trial screen on the chapter cards, builds the view record of
// every difficulty from the design table and the player's trial state, and answers the screen's taps: a chapter
// shows its difficulties; the fight button runs the start checks and opens the trial formation, whose start
// asks for a fight (1027002) and enters the battle the reply names (1027003). A lost fight stops and offers a
// paid revive (1027006, held until its own reply), or is closed; the checked fight is settled by the finish
// (1027004, held likewise) and its reply (1027005) rebuilds the trial state, grants once and leads through the
// result screen back to the trial screen. It also runs mop-ups and sells fights and reward counts for cash.
// A code reply (1027001) shows its text and settles nothing, so a re-login sends the held requests again,
// each rebuilt from the current fight guid and difficulty. One instance through readModule, replaced at logout.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "battle/view/result/FightResultUiData.h"
#include "core/base/Installed.h"
#include "core/net/HeldRequest.h"
#include "features/trial/ArtifactBattleContainer.h"
#include "features/trial/ArtifactBattleMessages.h"
#include "features/trial/ArtifactTrialViews.h"

namespace vt {

class IPanelArtifactInstNew;
class User;

// What the trial asks of a feature above it, installed by the program; the default does nothing.
class TrialFeatureLink : public Installed<TrialFeatureLink> {
public:
    // The rankings on the trial's own list, over the trial screen.
    virtual void showTrialRanking() {}
};

class ArtifactBattleModule : public BaseModule {
public:
    static constexpr const char* TACTICAL_SLOTS_ARTIFACT_BATTLE = "slots_artifact_battle";
    // The reason of every grant, cost and cash change of the trial.
    static constexpr const char* ARTIFACT_BATTLE_REVIVE = "ARTIFACT_BATTLE_REVIVE";

    static std::shared_ptr<ArtifactBattleModule> instance() { return readModule<ArtifactBattleModule>(); }

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    // --- state
    std::string currentEntranceId;
    int32_t currentDifficulty = 0;
    std::string fightGuid;
    std::shared_ptr<SArtifactBattleFinishResponse> fightFinishMsg;
    bool refreashDifficultyList = false;

    // --- the screen
    void showPanel();
    void showEntrancePanel(const std::string& entranceId);
    // The view record of one difficulty on the player's state; null when the chapter has no such difficulty.
    ArtifactInstanceUiDataPtr readDifficultyUiData(const std::string& entranceId, int32_t difficulty);
    void refreshCurrentInstanceData();
    void refreashTopProp();
    // The fight-count card (reward type 900): designAmount is max when given, else the count.
    static RewardUiDataPtr createRewardUiDataForFightAmount(int32_t count, int32_t max = -1);
    IPanelArtifactInstNew* panel() const;

    // --- the fight
    // The start checks (level, open difficulty), then the trial formation.
    void onClickInstanceStartFight(const std::string& entranceId, int32_t difficulty);
    // The battle controller has had the fight checked: the finish goes out for its guid and is held.
    void onFightFinished(const std::string& guid, bool win);
    // A lost trial battle stopped: offer the next revive when there is one the player can pay, else close it.
    void onArtifactBattleLose(const std::string& guid, bool timedOut);
    // The player pays to revive in the current fight.
    void sendRevive();
    // After a re-login: the finish, then the revive, go out again (rebuilt) unless the flushed map names its
    // number true.
    void checkReconnected(const HeldRequest::Flushed& flushedMsgs);
    void showTipsBuyFightAmount();

    // The text-table key a code reply shows; none for the codes that are only logged (and -17, the offer).
    static std::optional<std::string> codeTextKey(int32_t code);

    const HeldRequest& pendingFinish() const { return finish_; }
    const HeldRequest& pendingRevive() const { return revive_; }
    bool lastWin() const { return bLastWin_; }
    const FightResultUiDataPtr& shownResult() const { return shownResult_; }

private:
    std::shared_ptr<CArtifactBattleFinishRequest> makeFinish() const;
    std::shared_ptr<CArtifactBattleReviveRequest> makeRevive() const;
    void onCodeResponse(const std::shared_ptr<SArtifactBattleCodeResponse>& msg);
    void onRewardResponse(const std::shared_ptr<SArtifactBattleRewardResponse>& msg);
    void onFinishResponse(const std::shared_ptr<SArtifactBattleFinishResponse>& msg);
    void onReviveResponse(const std::shared_ptr<SArtifactBattleReviveResponse>& msg);
    void onMopUpResponse(const std::shared_ptr<SArtifactBattleMopUpResponse>& msg);
    void onFightAmountBuyResponse(const std::shared_ptr<SArtifactBattleFightAmountBuyResponse>& msg);
    void onRewardAmountBuyResponse(const std::shared_ptr<SArtifactBattleRewardAmountBuyResponse>& msg);

    void onUIChapterItem(const MessagePtr& msg);
    void onUIShowInstanceInfo(const MessagePtr& msg);
    void onUIStartFight(const MessagePtr& msg);
    void onUIQuickBattle(const MessagePtr& msg);
    void onUIResetFight(const MessagePtr& msg);
    void onWinLose(bool win);
    void onResultReturn();

    HeldRequest finish_;
    HeldRequest revive_;
    // A revive asked for and not answered yet: a refusal then closes the stopped battle.
    bool reviveAwaited_ = false;
    bool bLastWin_ = false;
    FightResultUiDataPtr result_;
    FightResultUiDataPtr shownResult_;
};

}  // namespace vt
