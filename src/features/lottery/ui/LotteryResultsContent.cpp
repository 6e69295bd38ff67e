#include "features/lottery/ui/LotteryResultsContent.h"

#include "app/text/StringTableManager.h"
#include "display/geom/UIGrid9Manager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "features/lottery/IPanelLottery.h"
#include "widgets/buttons/UISimpleButton.h"
#include "widgets/cards/ShareSmallUICard.h"

namespace vt {

void LotteryResultsItem::initData(const RewardUiDataPtr& reward) {
    reward_ = reward;
    removeChildren(0, -1, true);
    if (!c_ || !reward) return;
    if (auto frame = addUIGrid9(c_, {.texture = "white_grid9_0", .width = SIZE, .height = SIZE})) frame->setAlpha(0.25);
    auto card = ShareSmallUICard::create();
    card->initNumRewardUiData(reward, c_, true);
    card->setX(11);
    card->setY(12);
    addChild(card);
}

void LotteryResultsContent::clear() {
    tick_.reset();
    for (auto& c : cards_) c->dispose();
    cards_.clear();
    confirm_.reset();
    repeat_.reset();
    removeChildren(0, -1, true);
}

void LotteryResultsContent::showLotteryResultes(const std::vector<RewardUiDataPtr>& results, int32_t kind,
                                                const Settings& s, const std::string& bonusLine) {
    clear();
    results_ = results;
    kind_ = kind;
    bonus_ = bonusLine;
    frame_ = 0;
    setTouchable(false);
    addTopChild(c_, {.texture = "black_grid9", .width = w_, .height = h_, .alpha = 0.9});
    auto& texts = StringTableManager::instance();
    const bool one = results.size() == 1;
    confirm_ = std::dynamic_pointer_cast<UISimpleButton>(
        addButton(c_, {.text = texts.getValue("UI_CONFIRM_BTN_TXT"), .x = 80,
                       .y = int32_t(h_) - 720 + (one ? 6 : 36) + 600, .width = 270}));
    if (confirm_) confirm_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { confirm(); }));
    if (!one && kind >= 0) {
        ButtonArgs a{.text = texts.getValue("UI_LOTTERY_AGAIN_TEN_TIME_TXT"), .x = 406, .y = int32_t(h_) - 720 + 36 + 600,
                     .width = 270};
        repeat_ = std::dynamic_pointer_cast<UISimpleButton>(kind == IPanelLottery::LOTTERY_CASH ? addCashButton(c_, a)
                                                                                                 : addButton(c_, a));
        if (repeat_) {
            repeat_->registerClickBtnCallback(ButtonFn([this](const amf::Value&) { repeat(); }));
            if (kind == IPanelLottery::LOTTERY_MONEY)
                repeat_->setEnabled(s.money >= s.tenMoneyPrice && s.tenMoneyCount > 0);
        }
    }
    if (!bonusLine.empty())
        addText({.text = bonusLine, .fontSize = 20, .color = ColorUtil::green(), .x = int32_t(w_ / 2),
                 .y = int32_t(h_) - 200, .align = 1});
    auto e = std::make_shared<GlobalTimerStruct>();
    e->byRealTime = false;
    e->frameInterval = 1;
    e->bLoop = true;
    tick_ = GlobalTimer::instance().addOwnedCallback(TimerFn(this, &LotteryResultsContent::onFrame), e);
}

void LotteryResultsContent::onFrame() {
    ++frame_;
    const bool one = results_.size() == 1;
    auto place = [&](size_t i, double x, double y) {
        auto card = std::make_shared<LotteryResultsItem>(c_);
        card->initData(results_[i]);
        card->setX(x);
        card->setY(y);
        addChild(card);
        cards_.push_back(card);
    };
    if (one) {
        if (frame_ == ONE_CARD_FRAME) place(0, double(int32_t((w_ - LotteryResultsItem::SIZE) / 2)),
                                            double(int32_t((h_ - LotteryResultsItem::SIZE) / 2 - 50)));
    } else {
        const size_t i = cards_.size();
        if (i < results_.size() && i < size_t(MAX_CARDS) && frame_ == FIRST_CARD_FRAME + CARD_STEP * int32_t(i)) {
            const double ox = int32_t((w_ - 1100) / 2 + 110), oy = int32_t((h_ - 360) / 2 - 30);
            place(i, ox + double(i % PER_ROW) * CARD_GAP, oy + double(i / PER_ROW) * CARD_GAP);
        }
    }
    if (frame_ >= (one ? ONE_END : TEN_END)) {
        tick_.reset();
        setTouchable(true);
        if (cbAniFinished) cbAniFinished();
    }
}

void LotteryResultsContent::confirm() {
    if (playing()) return;
    clear();
    if (cbHideFinished) cbHideFinished();
}

void LotteryResultsContent::repeat() {
    if (playing() || !repeat_ || !repeat_->enabled()) return;
    auto* p = c_ ? c_->panel() : nullptr;
    if (!p) return;
    p->invokeCallback(std::make_shared<DisplayEvent>(kind_ == IPanelLottery::LOTTERY_CASH
                                                         ? IPanelLottery::EVENT_PANEL_LOTTERY_TEN_CASH_CLICK
                                                         : IPanelLottery::EVENT_PANEL_LOTTERY_TEN_MONEY_CLICK));
}

void LotteryResultsContent::dispose() {
    clear();
    GpuLayerDisplayBase::dispose();
}

}  // namespace vt
