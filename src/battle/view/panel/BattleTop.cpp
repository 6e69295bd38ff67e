/*
 * Builds the top bar and passes battle updates on to its parts. Taps go the other way: raise()
 * sends an event through the content's panel, and the auto toggle also reports its new state to
 * cbAutoClick. The toggle has no flag of its own, as the visibility of autoFace_ is the state. In
 * the same way, the visibility of the two win boxes tells the boss bars whether a box is shown.
 */
#include "battle/view/panel/BattleTop.h"

#include "app/text/StringTableManager.h"
#include "battle/view/panel/PanelBattle.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/UIDummy.h"
#include "display/text/UITextField.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

namespace {
const ColorSet kGrey = {0x9A9A9A, 0x9A9A9A, 0x9A9A9A, 0x9A9A9A};
}

std::shared_ptr<BattleTop> BattleTop::create(GpuContentDisplayBase* content, double w, double h) {
    auto top = std::make_shared<BattleTop>(content, w, h);
    top->build();
    return top;
}

void BattleTop::build() {
    auto* content = content_;
    const double w = w_;
    timer_ = std::make_shared<BattleTimer>(content);
    timer_->setX(25);
    timer_->setY(6);
    addChild(timer_);

    bossArea_ = std::make_shared<GpuLayerDisplayBase>();
    winCondition_ = std::make_shared<BattleWinCondition>(content);
    winCondition_->setY(-16);
    winCondition_->setVisible(false);
    bossArea_->addChild(winCondition_);
    winTextBox_ = std::make_shared<GpuLayerDisplayBase>();
    if (auto bg = winTextBox_->addUIGrid9(content, {.texture = "black_white_border_grid9_0", .width = 200, .height = 65, .y = 10}))
        bg->setAlpha(0.75);
    winText_ = winTextBox_->addText({.fontSize = 18, .color = ColorUtil::yellow(), .x = 8, .y = 21, .multilineW = 140,
                                     .leading = 4, .maxHeight = 60});
    winTextBox_->setY(-10);
    winTextBox_->setVisible(false);
    bossArea_->addChild(winTextBox_);
    bosses_ = std::make_shared<BattleBossInfo>(content);
    bossArea_->addChild(bosses_);
    bossArea_->setX(150);
    bossArea_->setY(21);
    addChild(bossArea_);

    const auto& texts = StringTableManager::instance();
    autoLayer_ = std::make_shared<GpuLayerDisplayBase>();
    autoLayer_->addBottomChild(content, {.texture = "mode_bg", .x = w - 140, .y = 13});
    autoArea_ = autoLayer_->addDummy(content, {.x = int32_t(w - 140), .y = 13, .width = 118, .height = 73,
                                               .onClick = DummyFn([this](UIDummy*, int32_t, int32_t) { onAutoClick(); })});
    manualFace_ = std::make_shared<GpuLayerDisplayBase>();
    manualFace_->addTopChild(content, {.texture = "hand_btn"});
    manualFace_->addText({.text = texts.getValue("UI_BATTLE_HAND_TXT"), .fontSize = 24, .color = kGrey, .x = 30});
    manualFace_->setX(w - 120);
    manualFace_->setY(40);
    // The manual face starts hidden and the auto face visible, so the bar begins in the auto state
    // until setAuto or a tap changes it.
    manualFace_->setVisible(false);
    autoLayer_->addChild(manualFace_);
    autoFace_ = std::make_shared<GpuLayerDisplayBase>();
    autoFace_->addTopChild(content, {.texture = "auto_btn"});
    autoFace_->addText({.text = texts.getValue("UI_BATTLE_AUTO_TXT"), .fontSize = 24, .color = ColorUtil::yellow(), .x = 30});
    autoFace_->setX(w - 120);
    autoFace_->setY(40);
    autoLayer_->addChild(autoFace_);
    addChild(autoLayer_);

    quitLayer_ = std::make_shared<GpuLayerDisplayBase>();
    if (auto btn = std::dynamic_pointer_cast<UISimpleButton>(
            quitLayer_->addGraphicalButton(content, {.x = int32_t(w - 100), .y = 14}))) {
        btn->setScaleX(0.7);
        btn->setScaleY(0.7);
        btn->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { onQuitClick(); }));
    }
    // The icon is drawn over the button, so it has to let touches through to reach it.
    if (auto icon = quitLayer_->addTopChild(content, {.texture = "close_icon", .x = w - 81, .y = 32}))
        icon->setTouchable(false);
    addChild(quitLayer_);
}

void BattleTop::raise(const char* event) {
    // With no content or no panel the event is dropped; dispose() clears content_, so later taps
    // raise nothing.
    if (content_ && content_->panel()) content_->panel()->invokeCallback(std::make_shared<DisplayEvent>(event));
}

void BattleTop::onAutoClick() {
    auto keep = shared();  // a handler may clear the panel
    raise(PanelBattle::EVENT_AUTO_BTN_CLICK);
    // The state is read after the event was raised, so if a handler calls setAuto, the flip starts
    // from the state it set. A handler may also dispose the bar: keep holds the object alive, and
    // dispose() has emptied cbAutoClick, so the call below is skipped.
    const bool on = !autoFace_->visible();
    autoFace_->setVisible(on);
    manualFace_->setVisible(!on);
    if (cbAutoClick) cbAutoClick(on);
}

void BattleTop::onQuitClick() { raise(PanelBattle::EVENT_CLOSE_BTN_CLICK); }

// Sets the faces without an event or cbAutoClick, so the battle flow can push its state here
// without getting it back as a tap.
void BattleTop::setAuto(bool v) {
    autoFace_->setVisible(v);
    manualFace_->setVisible(!v);
}

void BattleTop::setAutoIsVisible(bool v) {
    autoLayer_->setVisible(v);
    if (autoArea_) autoArea_->setVisible(v);
}

void BattleTop::addBoss(const std::shared_ptr<HeroUiData>& boss, const Fn<void(const amf::Value&)>& fn,
                        const amf::Value& param) {
    bossList_.push_back(boss);
    bosses_->addBoss(boss, boxShown());
    if (fn) fn(param);
}

void BattleTop::clearBoss() {
    bossList_.clear();
    bosses_->clear();
}

void BattleTop::clearPanel() {
    clearBoss();
    // Hiding this box also lets a later showWinTxt show its own, as that checks this visibility.
    winCondition_->setVisible(false);
}

void BattleTop::showWinConditionTxt(const std::string& text, double pct) {
    winCondition_->setVisible(true);
    winTextBox_->setVisible(false);
    winCondition_->setWinConditionTxt(text);
    winCondition_->setWinConditionCompletePCT(pct);
    bosses_->stopAni();
    // A box is visible at this point, so true is what boxShown() would return; the same holds in
    // showWinTxt, where one of the two boxes is shown. A running animation is stopped before the
    // bars are placed.
    bosses_->refreshBossPostion(true);
}

void BattleTop::showWinTxt(const std::string& text) {
    winTextBox_->setVisible(!winCondition_->visible());
    winText_->setText(text);
    // The text is set first so that its width can be measured, then set again from the centred
    // start. A width of 100 gives 9 + 40 = 49. The height is read last: 20 gives y = 23 + 10 = 33,
    // and 60 gives 23 - 10 = 13.
    winText_->setStarX(9 + int32_t((180 - winText_->width()) / 2));
    winText_->setText(text);
    winText_->setY(23 + int32_t((40 - winText_->height()) / 2));
    bosses_->stopAni();
    bosses_->refreshBossPostion(true);
}

void BattleTop::dispose() {
    cbAutoClick = nullptr;
    content_ = nullptr;
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
