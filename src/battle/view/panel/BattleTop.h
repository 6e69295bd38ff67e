#pragma once
// The top bar of the in-battle panel: countdown, boss bars, the win-condition box or the plain win-text box (the
// win condition wins in either order), the auto toggle and the quit button. The toggle's faces follow a tap at
// once, whatever the battle flow does with the event.
#include <memory>
#include <string>
#include <vector>

#include "battle/view/panel/BattleBossInfo.h"
#include "battle/view/panel/BattleTimer.h"
#include "battle/view/panel/BattleWinCondition.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "platform/amf/Value.h"

namespace vt {

class UIDummy;

class BattleTop : public GpuLayerDisplayBase {
public:
    // Built in two steps: the bar's pieces join its layers, which needs the bar to be owned already.
    static std::shared_ptr<BattleTop> create(GpuContentDisplayBase* content, double w = 1280, double h = 720);
    // The bar spans the width; its height is that of its parts.
    BattleTop(GpuContentDisplayBase* content, double w, double /*h*/) : content_(content), w_(w) {}

    void clearPanel();
    void clearBoss();
    void setAuto(bool v);
    void setAutoIsVisible(bool v);
    void refreshTimer(double seconds) { timer_->refreshTimer(seconds); }
    void timerPause() { timer_->timerPause(); }
    void timerResume() { timer_->timerResume(); }
    void setTimerIsVisible(bool v) { timer_->setVisible(v); }
    void addBoss(const std::shared_ptr<HeroUiData>& boss, const Fn<void(const amf::Value&)>& fn = nullptr,
                 const amf::Value& param = amf::Null{});
    void showWinConditionTxt(const std::string& text, double pct);
    void showWinTxt(const std::string& text);
    void refreshWinConditionCompletePCT(double pct) { winCondition_->setWinConditionCompletePCT(pct); }
    void setIsShowCloseBtn(bool v) { quitLayer_->setVisible(v); }
    void addBuff(const std::string& unitId, const BattleBuffUiData& data) { bosses_->addBuff(unitId, data); }
    void removeBuff(const std::string& unitId, const std::string& buffId) { bosses_->removeBuff(unitId, buffId); }
    void refeshEnergy(const std::string& unitId, double pct) { bosses_->refreshBossPow(unitId, pct); }
    void refeshHp(const std::string& unitId, double pct) { bosses_->refreshBossHp(unitId, pct); }
    void pauseBuffs(bool paused) { bosses_->pauseBuffs(paused); }

    // The toggle's tap: raises the auto event, flips the faces and tells cbAutoClick the new state.
    void onAutoClick();
    void onQuitClick();

    Fn<void(bool)> cbAutoClick;

    const std::shared_ptr<BattleTimer>& timer() const { return timer_; }
    const std::shared_ptr<BattleBossInfo>& bossInfo() const { return bosses_; }
    const std::shared_ptr<BattleWinCondition>& winCondition() const { return winCondition_; }
    const std::shared_ptr<GpuLayerDisplayBase>& winTextBox() const { return winTextBox_; }
    const std::shared_ptr<UITextField>& winText() const { return winText_; }
    const std::shared_ptr<GpuLayerDisplayBase>& autoLayer() const { return autoLayer_; }
    const std::shared_ptr<GpuLayerDisplayBase>& manualFace() const { return manualFace_; }
    const std::shared_ptr<GpuLayerDisplayBase>& autoFace() const { return autoFace_; }
    const std::shared_ptr<GpuLayerDisplayBase>& quitLayer() const { return quitLayer_; }
    const std::shared_ptr<UIDummy>& autoArea() const { return autoArea_; }
    const std::vector<std::shared_ptr<HeroUiData>>& bosses() const { return bossList_; }

    void dispose() override;

private:
    void build();
    bool boxShown() const { return winCondition_->visible() || winTextBox_->visible(); }
    void raise(const char* event);

    GpuContentDisplayBase* content_;
    double w_;
    std::shared_ptr<BattleTimer> timer_;
    std::shared_ptr<GpuLayerDisplayBase> bossArea_;
    std::shared_ptr<BattleWinCondition> winCondition_;
    std::shared_ptr<GpuLayerDisplayBase> winTextBox_;
    std::shared_ptr<UITextField> winText_;
    std::shared_ptr<BattleBossInfo> bosses_;
    std::shared_ptr<GpuLayerDisplayBase> autoLayer_, manualFace_, autoFace_, quitLayer_;
    std::shared_ptr<UIDummy> autoArea_;
    std::vector<std::shared_ptr<HeroUiData>> bossList_;
};

}  // namespace vt
