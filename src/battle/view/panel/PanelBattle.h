/*
 * Puts one panel object behind two interfaces, the battle flow's and the tutorial's. Most
 * overrides are one-line forwards to content_, and what the panel itself holds is that pointer and
 * a size. The forwards dereference content_ without a null check, so it has to be set before the
 * first call through either interface. Values pass through unscaled and unchecked: their ranges
 * are a matter between the caller and BattleContent.
 */
#pragma once
// The in-battle panel ("PanelBattle"): the HUD over the battle scene. The battle flow drives it through
// IPanelBattle; every call goes on to its one content (BattleContent), which keeps what comes before its bars
// exist. show and hide report to the UI root at once (no fade), and showing it leaves the UI background off.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/IBattleGuidePanel.h"
#include "battle/flow/IPanelBattle.h"
#include "battle/view/panel/BattleContent.h"
#include "display/panel/GpuDisplayBase.h"

namespace vt {

class BattleHero;

// The two interfaces are separate bases, so the flow and the tutorial can hold the panel by the
// one they need without depending on the display side.
class PanelBattle : public GpuDisplayBase, public IPanelBattle, public IBattleGuidePanel {
public:
    static constexpr const char* ID = "PanelBattle";
    // Events are told apart by their text, so a new one needs a string that differs from the
    // others here.
    static constexpr const char* EVENT_AUTO_BTN_CLICK = "event_panel_battle_auto_btn_click";
    static constexpr const char* EVENT_RELEASE_SKILL_CLICK = "event_panel_battle_release_skill_click";
    static constexpr const char* EVENT_CHANGE_HERO_CLICK = "event_panel_battle_change_hero_click";
    static constexpr const char* EVENT_SELECT_HERO_CLICK = "event_panel_battle_select_hero_click";
    static constexpr const char* EVENT_CLOSE_BTN_CLICK = "event_panel_battle_close_btn_click";
    static constexpr const char* EVENT_SEND_MSG_TXT_CLICK = "event_panel_battle_send_msg_txt_click";
    static constexpr const char* EVENT_SEND_MSG_EMOJI_CLICK = "event_panel_battle_send_msg_emoji_click";

    PanelBattle();

    void setSize(double w, double h) override;
    void show() override;
    void hide() override;
    void clearPanel() override;
    std::vector<std::string> eventList() const override;

    // Returns a reference to the panel's own pointer; a caller that copies it keeps the content
    // alive beyond the panel.
    const std::shared_ptr<BattleContent>& battleContent() const { return content_; }
    double panelWidth() const { return w_; }
    double panelHeight() const { return h_; }

    // --- IPanelBattle
    void initHeros(const std::vector<BattleHeroUiData>& cards) override;
    // The mode and the button's visibility are passed on separately: hiding the button here does
    // not switch auto off.
    void setAuto(bool on) override { content_->setAuto(on); }
    void autoBtnVisible(bool on) override { content_->setAutoIsVisible(on); }
    void closeBtnVisible(bool on) override { content_->setIsShowCloseBtn(on); }
    void chatVisible(bool on) override { content_->setChatIsVisible(on); }
    void showWinDescription(const std::string& text) override { content_->showWinTxt(text); }
    // Takes whole seconds. The panel runs no clock of its own, so pausing and resuming are
    // likewise left to the content.
    void setTimer(int32_t seconds) override { content_->refreshTimer(seconds); }
    void pauseTimer() override { content_->timerPause(); }
    void resumeTimer() override { content_->timerResume(); }
    void refeshHp(const std::string& unitId, double ratio, bool boss) override { content_->refeshHp(unitId, ratio, boss); }
    void dead(const std::string& unitId) override { content_->dead(unitId); }
    void refeshEnergy(const std::string& unitId, double ratio, bool boss) override;
    void changeMainHero(const std::string& unitId) override { content_->changeMainHero(unitId); }
    void skillNum(int32_t beads) override { content_->setSkillNum(beads); }
    // Despite the name the argument is called a fraction, and nothing here multiplies or divides
    // by 100.
    void powerPct(double fraction) override { content_->setPowerPct(fraction); }
    void showPointCondition(const std::string& title, double pct) override { content_->showWinConditionTxt(title, pct); }
    void refreshPointPct(double pct) override { content_->refreshWinConditionCompletePCT(pct); }
    void clearBoss() override { content_->clearBoss(); }
    void clearMove() override { content_->clearMove(); }
    void selectHero(const std::string& unitId) override { content_->setSelectHero(unitId); }
    // Passed on apart from canChangeHero: a caller that wants both states changed has to make both
    // calls.
    void changingLeader(bool on) override { content_->setBChangingLeader(on); }
    void canChangeHero(bool on) override { content_->setCanChangeHero(on); }
    void battleFinished() override { content_->battleFinished(); }
    // The callback is taken by value and moved on, so the panel keeps no copy of it and of what it
    // captures.
    void addBoss(const std::shared_ptr<HeroUiData>& boss, std::function<void()> onBarMade) override {
        content_->addBoss(boss, std::move(onBarMade));
    }
    void addBuff(const std::string& unitId, const BattleBuffUiData& data, bool boss) override {
        content_->addBuff(unitId, data, boss);
    }
    void removeBuff(const std::string& unitId, const std::string& buffId, bool boss) override {
        content_->removeBuff(unitId, buffId, boss);
    }
    void battlePaused(bool paused) override { content_->battlePaused(paused); }

    // --- IBattleGuidePanel: the tutorial's highlights over a card and its drag demonstration
    double getX(const std::string& heroId) override { return content_->getX(heroId); }
    // Hands out the card as the same interface type that showBattleHero takes, so the tutorial can
    // pass it back without knowing the concrete class.
    std::shared_ptr<IBattleGuideCard> getBattleHero(const std::string& heroId) override;
    void showBattleHero(const std::shared_ptr<IBattleGuideCard>& card) override;

private:
    std::shared_ptr<BattleContent> content_;
    // The size panelWidth and panelHeight report until another is assigned.
    double w_ = 1280, h_ = 720;
};

}  // namespace vt
