/*
 * Builds the clip with the band, three buttons and a holder for a block supplied from outside. The
 * challenge-again and info buttons raise PanelFightResult events, while the back button calls
 * cbClickBack. The two visibility flags are kept as fields and applied by layout, which createPath
 * and both setters call, so they may be set before or after the build. When the clip finishes, it
 * reports the fade-in to the panel.
 */
#include "battle/view/result/FightResultLoseMultiLayerMc.h"

#include "app/text/StringTableManager.h"
#include "battle/view/result/PanelFightResult.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/panel/LayerSprite.h"
#include "display/panel/UIUtil.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

std::shared_ptr<FightResultLoseMultiLayerMc> FightResultLoseMultiLayerMc::create() {
    struct Made : FightResultLoseMultiLayerMc {};
    return std::make_shared<Made>();
}

std::shared_ptr<FightResultTimesupMultiLayerMc> FightResultTimesupMultiLayerMc::create() {
    struct Made : FightResultTimesupMultiLayerMc {};
    return std::make_shared<Made>();
}

namespace {
// Returns null if the added button is not a UISimpleButton, which is why the callers test the
// result.
std::shared_ptr<UISimpleButton> button(GpuContentDisplayBase* c, const std::shared_ptr<LayerSprite>& box,
                                       const std::string& key, int32_t y) {
    auto holder = std::make_shared<GpuLayerDisplayBase>();
    auto btn = std::dynamic_pointer_cast<UISimpleButton>(
        holder->addButton(c, {.text = StringTableManager::instance().getValue(key), .y = y, .width = 255}));
    box->addChild(holder);
    return btn;
}
}  // namespace

void FightResultLoseMultiLayerMc::createPath(GpuContentDisplayBase* c, int32_t w, int32_t h) {
    content_ = c;
    band_ = LayerSprite::create();
    if (auto img = UIUtil::getImage(c, "black_grid9")) {
        img->setWidth(w);
        img->setHeight(87);
        // Zero at a height of 720; at 800 the band and the buttons move down by 80.
        img->setY(h - 720);
        band_->addChild(img);
    }
    againBox_ = LayerSprite::create();
    backBox_ = LayerSprite::create();
    infoBox_ = LayerSprite::create();
    holder_ = LayerSprite::create();
    // Keeps the block from taking touches meant for the buttons.
    holder_->setTouchable(false);
    again_ = button(c, againBox_, "UI_FIGHT_RESULT_CHALLENGE_AGAIN_BTN", h - 720);
    back_ = button(c, backBox_, "UI_BACK_BTN_TXT", h - 720);
    info_ = button(c, infoBox_, "UI_FIGHT_RESULT_FIGHT_INFO_BTN", h - 720);
    if (again_) again_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
        raise(PanelFightResult::EVENT_PANEL_FIGHT_RESULT_CHALLENGE_AGAIN_CLICK);
    }));
    if (info_) info_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
        raise(PanelFightResult::EVENT_PANEL_FIGHT_RESULT_FIGHT_INFO_CLICK);
    }));
    if (back_) back_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
        if (cbClickBack) cbClickBack();
    }));
    // shift_ lets one slot table serve clips numbered differently: with a shift of 1 the band
    // takes slot 1 and the holder slot 5.
    slots_[2 - shift_] = {"bg2", band_};
    slots_[3 - shift_] = {"btn3", againBox_};
    slots_[4 - shift_] = {"btn2", backBox_};
    slots_[5 - shift_] = {"btn1", infoBox_};
    slots_[6 - shift_] = {"loseInfo", holder_};
    build(description_, c, w, h);
    layout();
}

void FightResultLoseMultiLayerMc::setLoseSp(const std::shared_ptr<GpuLayerDisplayBase>& block) {
    // Before createPath there is no holder, and the block is dropped rather than remembered.
    if (!holder_) return;
    holder_->removeChildren();
    if (!block) return;
    // Overwrites whatever position the block came with.
    block->setX(-580);
    block->setY(-240);
    holder_->addChild(block);
}

void FightResultLoseMultiLayerMc::setIsShowBtn(bool show) {
    showBtn_ = show;
    layout();
}

void FightResultLoseMultiLayerMc::setIsShowChallengeAgain(bool show) {
    showAgain_ = show;
    layout();
}

void FightResultLoseMultiLayerMc::layout() {
    if (again_) again_->setVisible(showBtn_ && showAgain_);
    if (back_) back_->setVisible(showBtn_);
    if (info_) info_->setVisible(showBtn_);
    const bool both = showBtn_ && showAgain_;
    // With challenge-again hidden, back moves 120 left and info 120 right; with it shown, both
    // return to 0.
    if (back_) back_->setX(both ? 0 : -120);
    if (info_) info_->setX(both ? 0 : 120);
}

void FightResultLoseMultiLayerMc::invokeFinishCb() {
    // Finishing may release the last outside reference, so this one keeps the object alive for the
    // reads of content_ below.
    auto keep = shared();
    MultiLayerMc::invokeFinishCb();
    // Tested after the base call, since a dispose during it sets content_ to null.
    if (content_ && content_->panel()) {
        auto* p = content_->panel();
        if (p->fadeInCb()) p->fadeInCb()(p);
    }
}

void FightResultLoseMultiLayerMc::dispose() {
    cbClickBack = nullptr;
    content_ = nullptr;
    MultiLayerMc::dispose();
}

}  // namespace vt
