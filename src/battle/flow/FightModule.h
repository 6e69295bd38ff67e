#pragma once
// FightModule: the one door into a battle. A mode calls enterInstFight (the tutorial enterGuideFight), makes its
// settings and registers its callbacks in the same step; the controller shows the loading screen, builds the
// BattleStage 30 frames after the screen has covered the view, relays the stage's HUD calls, reports the fight's
// start (1008001) and result (1008002), turns the server's check (1008003) into a verdict and hands the outcome
// back through the mode's callbacks. The exit needs the mode's final flag (playWinLoseAni) and the end of the
// victory poses, in either order.
//
// A result awaits its check from its send until the check arrives, the battle is force-quit (its result needs no
// check), a team fight ends or the next battle is entered; a re-login re-sends only that battle's result.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "battle/flow/BattleStage.h"
#include "battle/flow/IFightController.h"
#include "battle/flow/IPanelBattle.h"
#include "battle/flow/IStageView.h"
#include "battle/flow/msg/CFightResult.h"
#include "battle/flow/msg/CFightStart.h"
#include "battle/flow/msg/SFightServerAuth.h"
#include "core/base/Installed.h"
#include "core/events/GlobalTimer.h"
#include "model/hero/Hero.h"
#include "platform/amf/Value.h"

namespace vt {

struct FightInfoUiData;

class FightModule;

// What the controller asks of the features above the battle, installed by the program; each default is what the
// battle does alone.
class FightFeatureLink : public Installed<FightFeatureLink> {
public:
    // The tutorial battle's stage and its allied monsters (design id and slot each).
    struct GuideFight {
        BaseInstanceDataPtr instData;
        std::vector<std::string> allyMonsterIdList;
        std::vector<int32_t> allyBattleIdxs;
    };

    // The forced-quit confirmation (text, title, confirm label, cancel label, on confirm, on cancel); none is
    // asked by default.
    virtual void showForceQuitConfirm(const std::string& text, const std::string& title, const std::string& yes,
                                      const std::string& no, std::function<void()> onYes, std::function<void()> onNo);
    // Whether the tutorial shows the close button; none: the battle screen keeps its own.
    virtual std::optional<bool> battleCloseBtnOpen() { return std::nullopt; }
    virtual void hideHomeBackground() {}
    // Builds and loads the stage for the held battle (the set-up): by default the stage of the held allies, stage
    // data and enemies.
    virtual BattleStagePtr buildStage(FightModule& fight);
    // The battle's presentation, made for each battle before its stage is built; none: the battle runs headless.
    // The program installs the drawn one.
    virtual std::shared_ptr<IStageView> makeStageView() { return nullptr; }
    // None: no tutorial battle can be entered.
    virtual std::optional<GuideFight> guideFight() { return std::nullopt; }
};

class FightModule : public BaseModule, public IFightController {
public:
    static constexpr const char* PANEL_BATTLE = "PanelBattle";
    static constexpr int32_t STAGE_BUILD_DELAY_FRAMES = 30;
    static constexpr const char* GUIDE_LOADING_BG = "loading_009";
    // The loading pictures of each language lie in this folder plus the language's name.
    static constexpr const char* LOADING_BG_FOLDER = "art_assets/loading/";
    static constexpr const char* TACTICAL_SLOTS_GUIDE = "slots_guide";
    static constexpr const char* EVENT_AUTO = "event_panel_battle_auto_btn_click";
    static constexpr const char* EVENT_LEADER_SKILL = "event_panel_battle_release_skill_click";
    static constexpr const char* EVENT_CHANGE_HERO = "event_panel_battle_change_hero_click";
    static constexpr const char* EVENT_SELECT_HERO = "event_panel_battle_select_hero_click";
    static constexpr const char* EVENT_CLOSE = "event_panel_battle_close_btn_click";
    static constexpr const char* EVENT_RESULT_HIDE = "event_panel_fight_result_hide";
    static constexpr const char* EVENT_FOREST_RESULT_HIDE = "event_panel_forest_fight_result_hide";
    static constexpr const char* EVENT_ARENA_RESULT_HIDE = "event_panel_arena_fight_result_hide";
    static constexpr const char* EVENT_STATISTICS = "event_panel_fight_result_fight_info_click";
    static constexpr const char* EVENT_CHAT_TEXT = "event_panel_battle_send_msg_txt_click";
    static constexpr const char* EVENT_CHAT_EMOJI = "event_panel_battle_send_msg_emoji_click";

    using FinishedFn = std::function<void(const std::string& guid, bool win)>;
    using TeamFinishedFn = std::function<void(const std::shared_ptr<CFightResult>&)>;
    using StartedFn = std::function<void(const std::shared_ptr<CFightStart>&)>;
    using WinLoseFn = std::function<void(bool win)>;

    // How messages leave: the link's direct send and the request sender. The defaults use the game's link;
    // tests install a recorder.
    struct Sender {
        std::function<void(const NetMessagePtr&)> direct;
        std::function<void(const NetMessagePtr&, const std::vector<int32_t>&)> request;
    };
    ~FightModule() override;
    static std::shared_ptr<FightModule> instance() { return readModule<FightModule>(); }
    static Sender& sender();

    void initNetwork() override;
    void initUICallback() override;

    // --- entry
    void enterInstFight(const std::string& guid, const std::string& tcId, BaseInstanceDataPtr instData,
                        std::optional<std::map<std::string, amf::Value>> rewards, FinishedFn cbFightFinished,
                        std::optional<std::vector<HeroPtr>> allies = std::nullopt);
    // The tutorial battle: the tutorial's stage with its allied monsters in the tutorial formation; nothing is
    // sent to the server and the finished callback gets an empty guid and false.
    void enterGuideFight(FinishedFn cbFightFinished);
    // The team fight's form: the result to relay instead of a verdict.
    void cbTeamFightFinished(TeamFinishedFn fn) { cbTeamFinished_ = std::move(fn); }
    // The team fight's relay, handed to the stage it builds (set after the entry, as the callbacks are).
    void teamRelay(ITeamFightRelay* relay) { teamRelay_ = relay; }
    ITeamFightRelay* teamRelay() const { return teamRelay_; }
    // Every member of the room has loaded: the first block's fight starts.
    void startTeamFight();
    // A unit leaves the stage and is then taken out of the battle (a member who quit).
    void removeUnit(const std::string& unitId);

    // --- settings made after the entry
    std::optional<std::vector<HeroPtr>> enemies;
    double hpFactor = 1;
    std::optional<std::map<std::string, double>> mapInitHp;
    std::optional<std::map<std::string, double>> mapMonsterPoints;
    int32_t currRageSetting = 0;
    int32_t currEnemyRageSetting = 0;
    bool doStatistics = true;
    std::string pointTitle;
    void pointMax(int32_t max);
    void cbWinLose(WinLoseFn fn) { cbWinLose_ = std::move(fn); }
    void cbFightStarted(StartedFn fn) { cbFightStarted_ = std::move(fn); }
    void cbFightFinished(FinishedFn fn) { cbFightFinished_ = std::move(fn); }
    void cbArtifactBattleLose(std::function<void(const std::string&, bool)> fn) { cbArtifactBattleLose_ = std::move(fn); }
    void bSendAuthMsg(bool v) { bSendAuthMsg_ = v; }
    void uiShowCloseBtn(bool v);
    void uiShowChat(bool v);

    // --- queries
    bool isFighting() const { return static_cast<bool>(battleStg); }
    int32_t blockIdx() const { return battleStg ? battleStg->blockIdx : -1; }
    int32_t battleStgRound() const { return battleStg ? battleStg->round() : -1; }
    bool bBattlePaused() const { return battleStg && battleStg->bPaused(); }
    bool lastFightTimeout() const { return battleStg && battleStg->bTimeout; }
    // The hero's portrait from the running battle; null when no battle stage exists.
    gpu::ImagePtr readHeroPortrait(const std::string& heroId) const {
        return battleStg && stageView_ ? stageView_->readHeroPortrait(heroId) : nullptr;
    }
    bool autoFight() const { return false; }
    const std::string& currGuid() const { return currGuid_; }
    bool authMsgSent() const { return bAuthMsgSent_; }
    bool isTeamFight() const { return isTeamFight_; }
    const std::vector<HeroPtr>& allies() const { return allies_; }
    const BaseInstanceDataPtr& instData() const { return instData_; }
    const std::optional<std::map<std::string, amf::Value>>& mapRewards() const { return mapRewards_; }
    const std::string& currTcId() const { return currTcId_; }

    // --- outcome and end
    void playWinLoseAni(bool bWin, int32_t star = 0);
    void onUIFightResultHide(const MessagePtr& event = nullptr);
    void onUIQuitFight(const MessagePtr& event = nullptr);
    void onUIConfirmForceQuit();
    void onUICancelForceQuit();
    void changeAutoFight(bool) {}

    // --- the stage's callbacks and the build
    void onUILoadingShowed();
    void delayInitBattleStage();
    void onFightStarted();
    void onUnitsAniFinished();
    void onFightFinished();
    // Shows the HUD; the first showing of a battle also sets its auto state, condition text and timer.
    void showPanel(bool needInit = true);
    void callArifactBattleCbOnLose();
    // After a lost artifact trial: the allies stand up and the fight goes on (only while the loss is pending,
    // before the end show was asked for), or the stopped battle ends through its final exit.
    void reviveAllies();
    void exitArtifactBattle();

    // --- the result exchange
    void sendServerAuthMsg(const std::string& instId, bool forceQuit = false);
    void onNetServerAuth(const std::shared_ptr<SFightServerAuth>& msg);
    void checkReconnected(const std::optional<std::map<int32_t, bool>>& flushedMsgs);
    // The verdict of a check reply: the client's verdict stands only with the right guid and code 1.
    static bool verdict(bool clientWin, const std::string& currGuid, const SFightServerAuth& reply);

    // --- in-battle services and the HUD's events
    // The unit's leader skill, when a stage runs and has not finished.
    void castUnitLeaderSkill(const std::string& unitId);
    void onUILeaderSkill(const MessagePtr& event);
    // Swaps the card's hero on the field with its partner; outside a running fight only the HUD's drag ends.
    void onUIChangeLeader(const MessagePtr& event);
    void onUISelectHero(const MessagePtr& event);
    // The statistics rows of the battle on the result screen, built once per battle.
    void onUIStatistics(const MessagePtr& event = nullptr);
    const std::vector<std::shared_ptr<FightInfoUiData>>& statisticsRows() const { return uiStatisticsArr_; }
    // Chat over a unit, and the HUD's chat over the player's manual leader.
    void uiShowChatMsg(const std::string& text, const std::string& unitId);
    void uiShowChatEmoji(const std::string& texture, const std::string& atlas, const std::string& unitId);
    void onUISendChatText(const MessagePtr& event);
    void onUISendChatEmoji(const MessagePtr& event);

    // --- HUD relays
    void uiTimerPause() override;
    void uiTimerResume() override;
    void uiChangingLeader(bool changing) override;
    void uiClearChangingLeader() override;
    void uiSelectHero(const std::string& unitId) override;
    void uiCanChangeHero(bool can) override;
    void uiHidePanel() override;
    void uiShowPanel() override;
    void uiRefreshRage(double fraction, int32_t beads) override;
    void uiRefreshPoint(double points) override;
    void uiChangeHero(const std::string& unitId) override;
    void uiRefreshHp(const std::string& unitId, double ratio, bool boss) override;
    void uiRefreshPower(const std::string& unitId, double ratio, bool boss) override;
    void uiClearBoss() override;
    void uiAddBuff(const std::string& unitId, const BattleBuffUiData& buff, bool boss) override;
    void uiRemoveBuff(const std::string& unitId, const std::string& buffId, bool boss) override;
    void uiShowBoss(BattleUnit& unit) override;
    void uiPanelAlpha(double alpha) override;

    // One picture of the language's loading folder (install and storage) at random for the loading screen;
    // with none the screen keeps its background.
    void randomLoadingBg();

    BattleStagePtr battleStg;
    bool bFirstGuideFight = false;

    // Tests: back to a fresh controller state.
    void resetForTests();

private:
    void resetParams();
    void exitFight();
    // Disposes the held stage and its presentation; the battle's art is released with them.
    void disposeStage();
    static void handleError(int32_t code);
    IPanelBattle* hud() const;

    std::vector<HeroPtr> allies_;
    BaseInstanceDataPtr instData_;
    std::string currTcId_;
    std::optional<std::map<std::string, amf::Value>> mapRewards_;
    bool isTeamFight_ = false;
    int32_t pointMax_ = 0;
    bool pointShowed_ = false;
    std::set<std::string> bossBars_;
    bool uiTimerPaused_ = false;
    FinishedFn cbFightFinished_;
    TeamFinishedFn cbTeamFinished_;
    ITeamFightRelay* teamRelay_ = nullptr;
    StartedFn cbFightStarted_;
    WinLoseFn cbWinLose_;
    std::function<void(const std::string&, bool)> cbArtifactBattleLose_;
    bool bFightFinished_ = false;
    bool bUnitAniFinished_ = false;
    bool bWinLoseCalled_ = false;
    bool bWin_ = false;
    std::string currGuid_;
    bool bSendAuthMsg_ = true;
    bool bAuthMsgSent_ = false;
    TimerHandle buildDelay_;
    std::vector<std::shared_ptr<FightInfoUiData>> uiStatisticsArr_;
    bool statisticsBuilt_ = false;
    std::shared_ptr<IStageView> stageView_;
};

}  // namespace vt
