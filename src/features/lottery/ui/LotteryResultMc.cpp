/*
 * Builds the widgets shared by the result movies and puts them into holders created while the
 * description is read. load() therefore reads first and builds second; a holder missing at build
 * time stays missing, and filling it does nothing. Text setters redraw or store their line on
 * later calls, and dispose() cuts the callbacks before the base class tears the movie down.
 */
#include "features/lottery/ui/LotteryResultMc.h"

#include "app/text/StringTableManager.h"
#include "display/anim/UIXmlInfoManager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "display/panel/LayerSprite.h"
#include "display/text/UITextField.h"
#include "features/lottery/IPanelLottery.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

void LotteryResultMc::loadDescription(const char* movie, const MultiLayerMcPtr& self) {
    if (auto info = UIXmlInfoManager::instance().readCommonInfoMulti(movie))
        MultiLayerMc::createFromXmlInfo(info, c_ ? c_->mapPanelToAtlas() : nullptr, self);
}

void LotteryResultMc::createNormalLayer(const std::string& layerName, const XmlNode& xmlLayer,
                                        const TextureMapPtr& mapTexture, const XMLInfoPtr& xmlInfoLayer, double scale,
                                        const TextureMapPtr& mapTexture2) {
    // Runs for a layer while the description is read. A layer whose place and name both match a
    // slot gets a holder; any other is built with its own art.
    if (slots_.take(*this, layers_.size(), layerName, xmlLayer, xmlInfoLayer)) return;
    MultiLayerMc::createNormalLayer(layerName, xmlLayer, mapTexture, xmlInfoLayer, scale, mapTexture2);
}

// Creates the layers that extraTxt() uses unchecked, so that method must wait until the movie has
// been built. A slot without a holder drops its widget, but the widget object still exists, so
// later calls on it remain valid.
void LotteryResultMc::buildShared(int32_t confirmX, int32_t confirmY) {
    keepOnEnd = true;
    for (size_t row : {rows_.lotteryBtn, rows_.top}) slots_.fill(row, gpu::Sprite::create());
    texts_ = std::make_shared<GpuLayerDisplayBase>();
    extra_ = std::make_shared<GpuLayerDisplayBase>();
    buttons_ = std::make_shared<GpuLayerDisplayBase>();
    // Layered widgets draw inside a layer root.
    auto rooted = [](const std::shared_ptr<GpuLayerDisplayBase>& w) {
        auto root = LayerSprite::create();
        root->addChild(w);
        return root;
    };
    slots_.fill(rows_.txt, rooted(texts_));
    slots_.fill(rows_.extraTxt, rooted(extra_));
    slots_.fill(rows_.btnOk, rooted(buttons_));
    confirm_ = std::dynamic_pointer_cast<UISimpleButton>(buttons_->addButton(
        c_, {.text = StringTableManager::instance().getValue("UI_CONFIRM_BTN_TXT"), .x = confirmX, .y = confirmY,
             .width = 270}));
    // cbConfirm is looked up at the press, so it can be set or replaced after loading, and a press
    // after dispose() does nothing.
    if (confirm_) confirm_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
        if (cbConfirm) cbConfirm();
    }));
}

// Any kind other than LOTTERY_CASH selects the money text. The line is only stored, not drawn.
void LotteryResultMc::setMerchantLine(int32_t kind) {
    merchantLine_ = StringTableManager::instance().getValue(kind == IPanelLottery::LOTTERY_CASH ? "UI_LOTTERY_CASH_TXT"
                                                                                               : "UI_LOTTERY_MONEY_TXT");
}

void LotteryResultMc::extraTxt(const std::string& line) {
    extra_->removeChildren();
    if (line.empty()) return;
    // The y offset is half the height beyond 720: a movie 800 high puts the line at 40, and one
    // 720 high at 0.
    extra_->addText({.text = line, .fontSize = 20, .color = ColorUtil::green(), .x = int32_t(w_ / 2),
                     .y = int32_t((h_ - 720) / 2), .align = 1});
}

void LotteryResultMc::dispose() {
    cbConfirm = nullptr;
    cbEnterFrame = nullptr;
    MultiLayerMc::dispose();
}

}  // namespace vt
