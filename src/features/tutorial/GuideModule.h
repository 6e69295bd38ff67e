#pragma once
// The tutorial controller: the one place that decides how far a player has come through the tutorial and so
// which features are open. Progress is the player record's step map (a step is done when its key holds true);
// a reached step is marked at once and written straight onto the link (1036001, no reply). On every home
// refresh the step chain starts the first due step; a step is a chain of follow-ups handed to the overlay with
// each bubble, each performing the highlighted control's action through the screen's tutorial hook.
//
// instance() picks the controller by the switch: GuideChildModule (every gate open, nothing shown or saved)
// while the tutorial is off. The switch text is class-wide and outlives a logout; everything else belongs to
// the one instance kept by readModule and starts afresh with the next login.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/main/BaseModule.h"
#include "core/events/GlobalTimer.h"
#include "core/net/NetMessage.h"
#include "features/tutorial/GuideFeatureLink.h"
#include "platform/runtime/Fn.h"

namespace vt {

class GuideModule : public BaseModule, public std::enable_shared_from_this<GuideModule> {
public:
    static constexpr const char* STATE_KEY = "guide_state";
    static constexpr const char* PANEL_HOME = "PanelHome";
    static constexpr const char* PANEL_BATTLE = "PanelBattle";
    static constexpr const char* PANEL_BONUS = "PanelBonus";
    static constexpr const char* PANEL_LOTTERY = "PanelLottery";
    // The hero whose level and strength the hero steps raise.
    static constexpr const char* GUIDE_HERO = "HC001";
    // Click-area type of every button highlight (PanelGuide.SHOW_CLICK_COMMON).
    static constexpr int32_t SHOW_CLICK_COMMON = 2;

    // The controller the switch selects; every other module reaches the tutorial through it.
    static std::shared_ptr<GuideModule> instance();
    static bool guideDisable();
    // The GM command's switch text: "on"/"off" for this run, with "save" kept across starts, else back to the
    // project switch.
    static void changeGuideEnable(const std::string& state);
    // Forgets the switch; with a text, that text is the switch and the settings store is not read.
    static void resetSwitchForTests(std::optional<std::string> state = std::nullopt);

    // How the step save leaves: straight onto the game's link by default; tests install a recorder.
    static std::function<void(const NetMessagePtr&)>& sender();

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override {}

    // --- first battle, step chain, fight hooks, formation step
    virtual bool startGuideFight();
    virtual void checkOpenFuntion();
    virtual void checkFightWinLose(const std::string& insId, bool bWin);
    virtual void checkTacticalGuide();
    // Entered from feature screens: the world map's search grid (its first marked cell, stage coordinates) and
    // the formation screen with a pet.
    virtual void showForestSearchGuide(double x, double y);
    virtual void showTacticalRoziviSkillGuide();
    void onClickTacticalCenter();
    void onClickChapter();

    // --- gates
    virtual void openHomeBtn();
    virtual bool openMoneyShop() const;
    virtual bool heroTabOpen(int32_t tab) const;  // openHeroTab, tab 2 level-up, 3 strengthen, 4 star-up
    // openTactical: whether a substitute slot (1, 3, 5) is open and its lock label.
    virtual std::pair<bool, std::string> tacticalSlot(int32_t slot) const;
    // openBattleCloseBtn; none: the battle keeps its own setting.
    virtual std::optional<bool> openBattleCloseBtn() const;
    virtual bool getRoziviOpen() const;
    virtual bool getArtifaceOpen() const;
    virtual bool getHeroStarUpOpen() const;
    virtual bool openForest() const;
    virtual bool openTacticalPetTab() const;
    virtual bool openHeroBattleTab() const;
    virtual void levelOpenGuide();
    virtual void showQuickGuide();
    virtual void sendMsg(const std::string& guideId);
    virtual void guideMode(bool v);

    // --- read by tests and the overlay
    bool guideModeFlag() const { return _guideMode; }
    std::string tempStepId;
    int32_t tempStep = 0;
    int32_t tempX = 0, tempY = 0;
    int32_t tacticalIndex = -1;
    std::string _jumpGuideId;  // the quick hint last tapped
    // The bubble shown last (step id and sub-step) and the control it names; none for a bubble without one.
    const std::string& shownStep() const { return shownStep_; }
    int32_t shownSub() const { return shownSub_; }
    std::optional<std::pair<GuideControl, int32_t>> shownControl() const { return shownControl_; }

    // Progress of the current player (false without one).
    static bool done(const std::string& stepId);
    static bool passed(const std::string& stageId);  // the chapter is "cha" and the stage's two digits

protected:
    virtual void refreshTips();
    bool _guideMode = false;
    // The first home refresh comes before the town is drawn: a highlight on a town control is placed again
    // once the town reports where the control stands.
    TimerHandle recheck_;
    int32_t rechecks_ = 0;
    // The sign-in lesson's highlight: a square on today's cell, and that cell's index for the claim.
    static constexpr int32_t SIGN_AREA = 130;
    int32_t signDay_ = 0;
    // A step waiting for the answers to what its control sent before it offers the next control.
    TimerHandle settle_;
    int32_t settleLooks_ = 0, settleQuiet_ = 0;
    Fn<void()> settled_;
    std::optional<GuideControl> settleControl_;

private:
    // The control the next show names: its highlight stands on the control where the screen draws it, the
    // show's design point being only where it starts.
    struct Aim {
        GuideControl control = GuideControl::HomeKey;
        int32_t index = 0;
    };
    std::optional<Aim> aim_;
    std::string shownStep_;
    int32_t shownSub_ = 0;
    std::optional<std::pair<GuideControl, int32_t>> shownControl_;
    void aim(GuideControl control, int32_t index = 0) { aim_ = Aim{control, index}; }
    void applyAim();
    // The step primitives.
    void showBtnGuide(const std::string& stepId, int32_t step, int32_t x, int32_t y, const Fn<void()>& cb,
                      int32_t delay = 0);
    void showCommonGuide(const std::string& stepId, int32_t step, int32_t x, int32_t y, const Fn<void()>& cb,
                         int32_t w, int32_t h, bool hand = true, int32_t delay = 0);
    // false when the function type has no record: nothing is shown.
    bool showOpenGuide(int32_t type, const std::string& stepId, int32_t step, const Fn<void()>& cb, int32_t x = 0,
                       int32_t y = 0);
    void onHideFinished(int32_t type, const std::string& stepId, int32_t step, const Fn<void()>& cb, int32_t x,
                        int32_t y);
    void onHideGuide();
    void endGuideMode();
    // Runs `then` once no request waits for its answer any more, the bubble put away meanwhile (the touch
    // shield stays): a control whose use depends on that answer is offered, or passed over, only then.
    // With a control, it also waits (up to 2 s) for that control to stand on the stage: a tab or a view that
    // the tap switched to may still be on its way in.
    void afterAnswers(const Fn<void()>& then, std::optional<GuideControl> control = std::nullopt);
    void onSettleLook();
    // A control the next bubble may name: on the stage, and enabled where the screen says so.
    bool usable(GuideControl control, bool enabled, int32_t index = 0);
    // A follow-up that reaches this instance while it lives.
    Fn<void()> follow(void (GuideModule::*method)());

    // The first battle's ends.
    void onGuideFightFinished();
    void onGuideFightEnd(bool win);
    // The fight hooks' delayed halves and the result-screen taps.
    void onWinHook(const std::string& insId);
    void onLoseHook(const std::string& insId);
    void onClickNextInstance();
    void onClickBackList();
    void onClickBackHome();
    // The campaign and formation steps.
    void onClickShowBattleList();
    void onClickInstanceStart();
    void onClickGuideTactical();
    void onClickTactical(int32_t delay = 0);
    void onClickStarFight();
    void onClickShowHeroBattleList();
    void onClickHeroChapter();
    void onClickHeroInstance();
    void onClickTacticalHero();
    // The hero-menu dispatcher, the hero and draw steps.
    void onClickHeroMc();
    static bool heroStepDue(const char* step);
    void onClickHero();
    void onLoadingResFinished();
    void onSelectHeroRefresh();
    void onSelectHero(bool refresh);
    void onClickHeroLeftTab();
    void onClickHeroDevelop();
    void offerHeroStrengthen();
    void offerHeroStrengthenAgain();
    void onClickHeroStrengthenAgain();
    void onClickHeroBack();
    void onClickEquip();
    void onClickArmor();
    void offerArmorStrengthen();
    void onClickEquipStrengthen();
    void offerArmorLeftTab();
    void onClickArmorLeftTab();
    void offerSecondArmorStrengthen();
    void onClickSecondArmorStrengthen();
    static const char* trinketStep();
    void onClickTrinket();
    void onSelectEquipHero();
    void onClickEquipTrinketItem();
    void onClickEquipTrinket();
    void onClickEquipPolish();
    void onClickConfirmPolish();
    void onTrinketPolishSuccess();
    void onClickTrinketBack();
    void onClickBonus();
    void onClickReceiveBonus();
    void onClickSingBonus();
    void showSignToday();
    void onClickReceiveSignBonus();
    void offerSignReceive();
    void onClickReceiveSignBonusBtn();
    void showSignBack();
    void onClickQuickHint();
    void onClickRozivi();
    void onClickRoziviDevelop();
    void onClickRoziviPetTab();
    void onClickGems();
    void onClickInsertGems();
    void offerGemInsert();
    void onClickGemTip();
    void onClickForest();
    void onLoadForestFinished();
    void onClickForestEntrance();
    void onClickForestSearch();
    void onClickTacticalRoziviTab();
    void onClickCommonShop();
    // A building step that only opens its feature: saved, its control pressed, the guide mode ended.
    Fn<void()> openAndEnd(const std::string& step, int32_t key);
    void onClickArenaBtn();
    void onClickAreanFightGuide();
    void onClickAstrolabe();
    void onClickAstrolabeItem();
    void onClickHeroFavourTab();
    void onClickTower();
    void onClickGuideDayBonus();
    void onClickArtifact();
    void onClickGuideSelectHero();
    void onClickArtifactInstBtn();
    void onClickArtifactInst();
    void onClickResRob();
    void onClickGuideResRobTactical();
    void onClickGuideSearchResRob();
    void onClickLottery();
    void onClickBuyLotteryBtn();
    void onClickHideResultAni();
    // A step whose control is missing ends with a log line and leaves touch free.
    void unguided(const std::string& what);
    void onClickJumpPanel(const std::string& guideId, int32_t index);

    int32_t dx() const;
    int32_t dy() const;
    int32_t dy760() const;  // the hero screen's detail part, 760 high
    int32_t trinketX() const;  // the trinket views' 1050 x 546 frame
    int32_t trinketY() const;
};

}  // namespace vt
