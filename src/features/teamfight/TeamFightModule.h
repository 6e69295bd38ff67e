#pragma once
// TeamFightModule: the co-op fight's controller. The player picks a stage on PanelTeamFight and asks for a random
// match (1038001); the room pushes members in and out (1038011) while a countdown runs, and the matching ends in
// success (1038002: guid, stage, drop map, sync-centre seat), an error code, the server's time-out (1038003), a
// local time-out (matchingTimeout + 2 s after the last join) or the player's cancel. On success the module builds
// the ally list of every member's heroes in seat order and, 2000 ms later, enters the battle with its relay; the
// first block waits for the stage-ready push (1038006), the result goes to the room (1038108) and the reply
// (1038109) settles verdict and rewards.
//
// Life cycle: one instance through readModule; each matching start resets the room and the relay. The only
// timers are the local time-out and the entry delay, both in real time and owned by the module.
//
// Sound forms: a finished reply whose code (or its check's code) says the fight was not accepted is shown as a
// loss and grants nothing, even with bWin set; a forced-quit push naming this client takes it out of a battle
// still running.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "battle/team/ITeamFightBattle.h"
#include "battle/team/TeamFightRelay.h"
#include "battle/team/TeamFightRoomMessages.h"
#include "battle/view/result/FightResultUiData.h"
#include "core/events/GlobalTimer.h"
#include "features/teamfight/IPanelTeamFight.h"
#include "features/teamfight/TeamFightUiData.h"
#include "model/hero/Hero.h"

namespace vt {

class CSTeamFightResultInfo;
class CSTeamSyncChatMsg;
class UserTacticalData;

class TeamFightModule : public BaseModule, public ITeamFightBattle {
public:
    static constexpr const char* TACTICAL_ID = "slots_team_fight";
    static constexpr const char* TACTICAL_TEMP_ID = "slots_team_fight_temp";
    static constexpr const char* REWARD_REASON = "STORYLINE";
    static constexpr int32_t ENTER_DELAY_MS = 2000;

    // How messages leave: the link's direct send and the request sender. Tests install a recorder.
    struct Sender {
        std::function<void(const NetMessagePtr&)> direct;
        std::function<void(const NetMessagePtr&, const std::vector<int32_t>&)> request;
    };
    static Sender& sender();

    static std::shared_ptr<TeamFightModule> instance() { return readModule<TeamFightModule>(); }

    TeamFightModule();

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    // Opens PanelTeamFight with the top bar, the team and the stage list.
    void showPanel();
    void sendStageReadyMsg() { relay_.sendStageReadyMsg(); }
    bool isSyncCenter() const { return relay_.isSyncCenter(); }
    TeamFightRelay& relay() { return relay_; }

    // --- UI events
    void onUIIntoRoom(const TeamFightInstUiDataPtr& stage);
    void onUITactical(const MessagePtr& = nullptr);
    void onUIRoomBack(const MessagePtr& = nullptr);

    // --- pushes and replies
    void onMatchingUserChange(const std::shared_ptr<STeamFightMatchingUserChange>& msg);
    void onMatchingSuccess(const std::shared_ptr<STeamFightMatchingSuccess>& msg);
    void onMatchingTimeout(const MessagePtr& = nullptr);
    void onStageReady(const MessagePtr& = nullptr);
    void onFinished(const std::shared_ptr<STeamFightFinished>& msg);
    void onForceQuit(const std::shared_ptr<STeamFightForceQuit>& msg);
    void onChangeSyncCenter(const MessagePtr& = nullptr);

    // --- the battle's callbacks
    void onFightStarted(const std::shared_ptr<CFightStart>& msg);
    void onFightFinished(const std::shared_ptr<CFightResult>& msg);
    void onWinLose(bool win);

    // --- state, for tests and the screen
    bool inMatching() const { return inMatching_; }
    bool matchingPanelShowed() const { return bMatchingPanelShowed_; }
    bool hasReadyMsg() const { return relay_.hasReadyMsg(); }
    bool hasRewards() const { return hasRewards_; }
    int32_t roomId() const { return roomId_; }
    const std::string& serviceId() const { return serviceId_; }
    const std::string& guid() const { return guid_; }
    const std::vector<DUserTeamFightSnapshotPtr>& roomUserList() const { return roomUserList_; }
    const std::vector<HeroPtr>& allies() const { return allies_; }
    const FightResultUiDataPtr& uiFightResultData() const { return uiFightResultData_; }
    bool timeoutArmed() const { return static_cast<bool>(timeout_); }
    bool entering() const { return static_cast<bool>(enterDelay_); }

    // --- ITeamFightBattle: the running battle through the battle controller
    IBattleStage* teamStage() const override;
    int32_t teamBlockIdx() const override;
    bool bBattlePaused() const override;
    void interpretResultInfo(const ResultInfoPtr& record) override;
    void castUnitLeaderSkill(const std::string& unitId) override;
    void uiShowChatMsg(const std::string& text, const std::string& unitId) override;
    void uiShowChatEmoji(const std::string& texture, const std::string& atlas, const std::string& unitId) override;
    bool hasEmoji(const std::string& texture, const std::string& atlas) const override;

private:
    IPanelTeamFight* panel() const;
    void onUIIntoRoomEvent(const MessagePtr& msg);
    void onResultInfo(const std::shared_ptr<CSTeamFightResultInfo>& msg);
    void onChatMsg(const std::shared_ptr<CSTeamSyncChatMsg>& msg);
    void endMatching();
    void onLocalTimeout(const amf::Value&);
    void enterFight();
    TeamFightUiDataPtr memberView(const DUserTeamFightSnapshot& snap) const;
    static TeamFightUiDataPtr teamView(const UserTacticalData& tc);
    void sendDirect(const NetMessagePtr& msg);
    void sendRequest(const NetMessagePtr& msg, const std::vector<int32_t>& expected);

    TeamFightRelay relay_;
    std::string serviceId_;
    int32_t roomId_ = -1;
    std::string guid_;
    std::vector<DUserTeamFightSnapshotPtr> roomUserList_;
    bool inMatching_ = false;
    bool bMatchingPanelShowed_ = false;
    bool hasRewards_ = false;
    FightResultUiDataPtr uiFightResultData_;
    TeamFightInstUiDataPtr uiInstData_;
    std::vector<HeroPtr> allies_;
    std::string enterInstId_;
    std::optional<std::map<std::string, amf::Value>> enterRewards_;
    TimerHandle timeout_;
    TimerHandle enterDelay_;
};

}  // namespace vt
