#pragma once
// The friends controller: opens the friends screen, keeps the player's FriendsList from the server's replies,
// turns the screens' events into requests (search, application, removal, accepting and refusing, energy gifts)
// and the replies into screen updates, and keeps the red dots of the home's friends button and the
// applications tab. The server owns every relation and daily count; the client keeps what the last reply said.
//
// Show type: 0 friend list, 1 applications, 2 add-friend view; the opening of the screen sends a player without
// friends to the add-friend view. Searches of both kinds share one 2000 ms throttle by the device clock.
// The friendly duel: the formation screen on the duel's own line-up, the request naming the friend, a battle on
// an arena stage against the friend's defence line-up that cannot be left, its finish held until the server's
// verdict (sent again after a re-login), the result screen and back to the friends screen; it grants nothing.
// One instance through readModule, replaced at logout.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "battle/flow/stage/BaseInstanceData.h"
#include "core/base/Installed.h"
#include "core/net/HeldRequest.h"
#include "features/friend/FriendMessages.h"
#include "model/user/UserTacticalData.h"
#include "model/view/FriendUiData.h"

namespace vt {

class IPanelFriend;

// What the friends module needs of the home screen and the reward screen, installed by the program; the
// defaults do nothing (no home tip, no reward screen).
class FriendsFeatureLink : public Installed<FriendsFeatureLink> {
public:
    virtual void setHomeTipsVisible(int32_t key, bool visible) { (void)key, (void)visible; }  // PanelHome
    virtual void updateFriendsBonusPanel() {}                                                 // BonusMoudule
    virtual void onBonusGetEnergy(const std::shared_ptr<SFriendsGetEnergyResponse>& msg) { (void)msg; }
    // The arena's stage of that id and its hit-point factor, which the duel fights with (none: no arena).
    virtual BaseInstanceDataPtr arenaStage(const std::string& instanceId) { (void)instanceId; return nullptr; }
    virtual double arenaHpFactor() { return 1; }
};

class FriendsModule : public BaseModule {
public:
    static constexpr int32_t FRIENDS_TYPE = 0, APPLY_TYPE = 1, ADD_FRIENDS_TYPE = 2;
    static constexpr int64_t SEARCH_INTERVAL_TIME = 2000;
    static constexpr int32_t HOME_TIPS_KEY = 108;
    static constexpr const char* TACTICAL_SLOTS_FREIND_COMPETITION_ATTACK = "slots_freind_competition_attack";
    // The formation screen's layout that labels the comparison figure as the rival's fighting power.
    static constexpr int32_t TACTICAL_PANEL_TYPE_RIVAL = 2;

    static std::shared_ptr<FriendsModule> instance() { return readModule<FriendsModule>(); }

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    void showPanel();
    void refreshFriendsTips();
    bool friendsApplyisVisible() const;

    // The order of the friend list: not gifted first, online first, fewer days offline, ranked by rank before
    // the unranked, then the tag in the locale's order. Negative when a comes first.
    static int compareFriends(const FriendUiData& a, const FriendUiData& b);

    void onFriendList(const std::shared_ptr<SFriendListResponse>& msg);
    void onFriendCode(const std::shared_ptr<SFriendCode>& msg);
    void onSendEnergy(const std::shared_ptr<SFriendsSendOutEnergyResponse>& msg);
    void onGetEnergy(const std::shared_ptr<SFriendsGetEnergyResponse>& msg);
    void onReceiveEnergy(const std::shared_ptr<SFriendsReceiveEnergy>& msg);
    void onSearch(const std::shared_ptr<SFriendSearchResponse>& msg);
    void onCompetition(const std::shared_ptr<SFriendCompetitionResponse>& msg);
    void onCompetitionFinish(const std::shared_ptr<SFriendCompetitionFightFinishResponse>& msg);
    // The battle's finish (after its server check) and the end of its win or lose motion.
    void onFightFinished(const std::string& guid, bool localWin);
    void onWinLoseAniFinished(bool);
    // After a zone re-login: the unanswered duel finish goes out again unless the link's queue sent it.
    void checkReconnected(const HeldRequest::Flushed& flushedMsgs);

    // --- state, for tests
    int32_t showType() const { return _showType; }
    const std::string& duelFriend() const { return competitionId; }
    bool lastWin() const { return _bLastWin; }
    const HeldRequest& pendingFinish() const { return _msgCFightFinish; }
    const UserTacticalDataPtr& duelRival() const { return rivalTactical; }

private:
    IPanelFriend* panel() const;
    void refreshView();
    void search(std::optional<std::string> text);
    static void showError(const std::string& text);

    void onTabMyFriend(const MessagePtr&);
    void onTabApply(const MessagePtr&);
    void onAutoSearch(const MessagePtr&);
    void onSearchClick(const MessagePtr& msg);
    void onDelClick(const MessagePtr& msg);
    void onAddClick(const MessagePtr& msg);
    void onPassApply(const MessagePtr& msg);
    void onRefuseApply(const MessagePtr& msg);
    void onRefuseAll(const MessagePtr&);
    void onSendEnergyClick(const MessagePtr& msg);
    void onFightClick(const MessagePtr& msg);
    void cbTacticalStartFight();

    int32_t _showType = FRIENDS_TYPE;
    bool isClickShow = false;
    std::optional<int64_t> _lastSearchTime;
    FriendUiDataPtr _operateUiData;
    std::string competitionId;
    bool _bLastWin = false;
    UserTacticalDataPtr rivalTactical;
    HeldRequest _msgCFightFinish;
    std::shared_ptr<SFriendCompetitionFightFinishResponse> instanceResponseMsg;
};

}  // namespace vt
