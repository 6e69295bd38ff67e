#pragma once
// The arena's controller. It opens the arena screen with the state the server sends (1021003), refreshes the
// rivals, opens the defence formation, and runs a challenge: card tap, buy limit, attack formation, cost check
// with its dialog, fight request (1021006), grant (1021007), the battle on the rival's line-up, the settlement
// (1021008, held from its send until its verdict so that a re-login sends it again), the verdict (1021009) and
// the result screen. It also lists and claims the best-position milestones and shows the battle reports. The
// server decides every place, price and grant; a code reply (1021001) shows its text and changes no state.
// One instance through readModule, replaced at logout.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "core/net/HeldRequest.h"
#include "features/arena/ArenaContainer.h"
#include "features/arena/ArenaMessages.h"
#include "features/arena/IPanelArena.h"
#include "model/user/UserTacticalData.h"

namespace vt {

class User;

class ArenaModule : public BaseModule {
public:
    static constexpr const char* TACTICAL_SLOTS_ARENA_ATTACK = "slots_arena_attack";
    static constexpr const char* TACTICAL_SLOTS_ARENA_DEFEND = "slots_arena_defend";
    static constexpr const char* REWARD_REASON = "ARENA";
    static constexpr const char* INDEX_REWARD_REASON = "ARENA_INDEX_REWARD";
    static constexpr const char* RANK_LIST = "arena_rank_list";
    // The formation screen's arena layout.
    static constexpr int32_t TACTICAL_PANEL_TYPE_ARENA = 2;

    static std::shared_ptr<ArenaModule> instance() { return readModule<ArenaModule>(); }

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    // Asks for the state; the screen opens when it arrives.
    void showPanel();
    // The screen with the state held, without asking the server.
    void showPanelDefault();
    // Opens the attack formation for a challenge of the rival at that ladder position.
    void onClickInstanceStartFight(int32_t rivalIndex, bool useCash);
    // The battle controller has had the fight confirmed: the settlement goes out for its guid and is held.
    void onFightFinished(const std::string& guid, bool win);
    // After a re-login: the held settlement goes out again unless the flushed map names 1021008 true.
    void checkReconnected(const HeldRequest::Flushed& flushedMsgs);
    void onNewReportReponse(const std::shared_ptr<SArenaNewReportResponse>& msg = nullptr);

    // --- UI events (public for the GM console and tests)
    void onClickArenaChallenge(const ArenaUserUiDataPtr& rival);
    void onClickArenaRefresh();
    void onClickArenaTactical();
    void onClickArenaBonus();
    void onClickArenaReceiveBonus(const ArenaBonusUiDataPtr& bonus);
    void onClickArenaReport();
    // The formation's start after a save: the cost check, then the fight request or its dialog.
    void cbTacticalStartFight();

    // --- pure rules (tests)
    struct Cost {
        int32_t cash = 0;
        std::string text;   // the dialog's text; empty: no dialog
        bool stop = false;  // no buys left: the dialog only informs
        bool topUp = false;  // the cost exceeds the cash: confirm leads to the top-up screen
    };
    // The second gate for a player with these values at server time nowMs.
    static Cost challengeCost(const UserArena& arena, const ArenaOptions& o, int32_t allowance, int32_t cash,
                              double nowMs);
    // Bought challenges a player of that VIP level may make per day.
    static int32_t buyAllowance(const ArenaOptions& o, int32_t vipLevel);
    // The rivals' records, empty entries skipped, best position first.
    static std::vector<ArenaUserUiDataPtr> rivalList(const UserArena& arena);
    static ArenaUserUiDataPtr rivalUiData(const RivalArena& rival);
    static ArenaReportUiDataPtr reportUiData(const DUserArenaBattleReportInfo& report);
    // The milestones from the easiest to the hardest.
    static std::vector<ArenaBonusUiDataPtr> bonusList(const UserArena& arena, const ArenaContainer& table);
    static std::vector<int32_t> milestoneIndexes(const ArenaContainer& table);

    // --- state
    IPanelArena* panel() const;
    int32_t challengeRivalIndex() const { return challengeRivalIndex_; }
    bool challengeUseCash() const { return challengeUseCash_; }
    bool lastWin() const { return bLastWin_; }
    const HeldRequest& pendingFinish() const { return finish_; }
    const std::shared_ptr<SArenaInstanceFightFinish>& lastResult() const { return result_; }
    const UserTacticalDataPtr& rivalTactical() const { return rivalTactical_; }

private:
    void onCodeResponse(const std::shared_ptr<SArenaCodeResponse>& msg);
    void onGetDataResponse(const std::shared_ptr<SArenaGetDataResponse>& msg);
    void onRefreshResponse(const std::shared_ptr<SArenaRefreshResponse>& msg);
    void onInstanceRewardResponse(const std::shared_ptr<SArenaInstanceRewardResponse>& msg);
    void onInstanceFightFinishResponse(const std::shared_ptr<SArenaInstanceFightFinish>& msg);
    void onIndexRewardResponse(const std::shared_ptr<SArenaIndexRewardResponse>& msg);
    void onShowReportsReponse(const std::shared_ptr<SArenaShowReportsResponse>& msg);
    void onWinLoseAniFinished(bool win);
    void onchallengeBuyComfirm();
    void sendChallenge();
    void showMainPanel();
    void refreshFighting();
    // An empty defence line-up takes the attack line-up's heroes, on the client only.
    void copyAttackToDefence();

    int32_t challengeRivalIndex_ = 0;
    bool challengeUseCash_ = false;
    int32_t currentChallengeIndex_ = 0;
    UserTacticalDataPtr rivalTactical_;
    bool bLastWin_ = false;
    HeldRequest finish_;
    std::shared_ptr<SArenaInstanceFightFinish> result_;
};

}  // namespace vt
