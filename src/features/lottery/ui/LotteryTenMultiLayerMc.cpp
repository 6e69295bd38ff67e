/*
 * Runs the ten-card movie: build makes the grid and the shared parts, itemAry positions the cards
 * without showing them, and the frame handler adds them to the grid one by one. The length of
 * shown_ is the only progress counter; it picks the next card and the frame that card waits for.
 * itemAry uses the grid unchecked, so build must have run first.
 */
#include "features/lottery/ui/LotteryTenMultiLayerMc.h"

#include "app/text/StringTableManager.h"
#include "display/panel/GpuLayerDisplayBase.h"
#include "features/lottery/IPanelLottery.h"
#include "features/lottery/ui/LotteryItemMultiLayerMc.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

std::shared_ptr<LotteryTenMultiLayerMc> LotteryTenMultiLayerMc::createPath(GpuContentDisplayBase* content, double w,
                                                                           double h, double confirmBtnDisX) {
    auto mc = std::make_shared<LotteryTenMultiLayerMc>();
    // Stored ahead of load because build adds it to the confirm button's x.
    mc->confirmBtnDisX = confirmBtnDisX;
    return load(std::move(mc), MOVIE, content, w, h);
}

void LotteryTenMultiLayerMc::build() {
    cbEnterFrame = Fn<void()>(this, &LotteryTenMultiLayerMc::onEnterFrame);
    grid_ = gpu::Sprite::create();
    // At 1280 x 720 the grid's origin is (200, 150).
    grid_->setX(int32_t((w_ - 1100) / 2 + 110));
    grid_->setY(int32_t((h_ - 360) / 2 - 30));
    slots_.fill(ITEM, grid_);
    buildShared(int32_t(80 + confirmBtnDisX), int32_t(h_) - 720 + 36);
}

void LotteryTenMultiLayerMc::itemAry(std::vector<std::shared_ptr<LotteryItemMultiLayerMc>> cards) {
    grid_->removeChildren();
    shown_.clear();
    cards_ = std::move(cards);
    for (size_t i = 0; i < cards_.size(); ++i)
        if (cards_[i]) {
            // Card 7 goes to column 2 of row 1, at (440, 220).
            cards_[i]->setX(double(i % PER_ROW) * CARD_GAP);
            cards_[i]->setY(double(i / PER_ROW) * CARD_GAP);
        }
}

void LotteryTenMultiLayerMc::setInfoTips(int32_t kind, const Settings& s) {
    const bool cash = kind == IPanelLottery::LOTTERY_CASH;
    setMerchantLine(kind);
    // The earlier button goes first, so a second call leaves one repeat button, that of the new
    // kind.
    if (repeat_) repeat_->removeFromParent(true);
    ButtonArgs a{.text = StringTableManager::instance().getValue("UI_LOTTERY_AGAIN_TEN_TIME_TXT"), .x = 406,
                 .y = int32_t(h_) - 720 + 36, .width = 270};
    repeat_ = std::dynamic_pointer_cast<UISimpleButton>(cash ? buttons_->addCashButton(c_, a) : buttons_->addButton(c_, a));
    if (!repeat_) return;
    // The cash one is always open: the module's own check answers it like the cash ten-draw button.
    if (!cash) repeat_->setEnabled(s.money >= s.tenMoneyPrice && s.tenMoneyCount > 0);
    repeat_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) {
        if (cbRepeat) cbRepeat();
    }));
}

// Card i comes in at frame 63 + 2i of the movie's counter; its own movie starts as it reaches the stage.
void LotteryTenMultiLayerMc::onEnterFrame() {
    const size_t i = shown_.size();
    if (i >= cards_.size() || i >= size_t(MAX_CARDS)) return;
    // Card 3 waits for frame 63 + 6 = 69, and card 9 for 81.
    if (currFrame() != FIRST_CARD_FRAME + CARD_STEP * int32_t(i)) return;
    // A null card is counted too; otherwise the cards after it would never get their turn.
    shown_.push_back(cards_[i]);
    if (cards_[i]) grid_->addChild(cards_[i]);
}

void LotteryTenMultiLayerMc::dispose() {
    cbRepeat = nullptr;
    // Cards still waiting for their frame aren't in the grid, so they are disposed from this list.
    for (auto& c : cards_)
        if (c) c->dispose();
    cards_.clear();
    shown_.clear();
    LotteryResultMc::dispose();
}

}  // namespace vt
