/*
 * Holds the drawing and press handling that a merchant's refresh() is composed of. A merchant must
 * call addLabelLayers() and addButtons() before its first full refresh, since the drawing methods
 * use those layers unchecked. Prices are stored here and compared with the balance read from the
 * top bar at each redraw. Presses leave as events through the content's panel, so no draw is
 * carried out here.
 */
#include "features/lottery/ui/LotteryMerchant.h"

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/text/UITextField.h"
#include "features/lottery/ui/LotteryLabels.h"
#include "screens/top/PanelTop.h"

namespace vt {

LotteryMerchant::~LotteryMerchant() = default;

void LotteryMerchant::addLabelLayers() {
    prices_ = std::make_shared<GpuLayerDisplayBase>();
    state_ = std::make_shared<GpuLayerDisplayBase>();
    addChild(prices_);
    addChild(state_);
}

// The button actions capture this, so the merchant must outlive its buttons' callbacks; it owns
// both buttons. Texts and skins come from kind_, a reference, so the Kind passed to the
// constructor must outlive the merchant as well.
void LotteryMerchant::addButtons() {
    auto look = [this](const char* caption, const char* plain) {
        return LotteryDrawButton::Look{.common = kind_.common, .highlight = kind_.highlight,
                                       .disabled = "lottery_btn_disabled", .caption = caption, .plain = plain,
                                       .cashStyle = kind_.cash};
    };
    one_ = std::make_unique<LotteryDrawButton>(c_, *this, look(kind_.oneCaption, "lottery_one_txt"), kind_.oneX, BTN_Y,
                                               [this] { click(false); });
    ten_ = std::make_unique<LotteryDrawButton>(c_, *this, look(kind_.tenCaption, "lottery_ten_txt"), kind_.tenX, BTN_Y,
                                               [this] { click(true); });
}

double LotteryMerchant::owned() const {
    auto* top = dynamic_cast<PanelTop*>(c_ ? c_->topPanel() : nullptr);
    // A balance of 0 shows any price above 0 in red, and a price of 0 still counts as affordable.
    if (!top) return 0;
    return kind_.cash ? double(top->cash()) : top->money();
}

void LotteryMerchant::setOnePrice(int32_t p) {
    onePrice_ = p;
    refresh();
}

void LotteryMerchant::setTenPrice(int32_t p) {
    tenPrice_ = p;
    refresh();
}

void LotteryMerchant::drawStateBox() {
    state_->removeChildren();
    LotteryLabels::boxedText(*state_, c_, stateText_, freeNow_ ? ColorUtil::green() : ColorUtil::white(),
                             kind_.oneX + LotteryDrawButton::WIDTH / 2, BTN_Y - 40);
}

// Both labels are drawn anew, so a label returned earlier is no longer on the layer. The result is
// null when the one-draw price is left out. Red uses a strict comparison: with 100 owned, a price
// of 100 is white and a price of 101 is red.
std::shared_ptr<UITextField> LotteryMerchant::drawPrices(double have, bool withOne) {
    prices_->removeChildren();
    std::shared_ptr<UITextField> one;
    if (withOne)
        one = LotteryLabels::price(*prices_, c_, kind_.icon, onePrice_, have < onePrice_,
                                   kind_.oneX + LotteryDrawButton::WIDTH / 2, BTN_Y - 72);
    LotteryLabels::price(*prices_, c_, kind_.icon, tenPrice_, have < tenPrice_, kind_.tenX + LotteryDrawButton::WIDTH / 2,
                         BTN_Y - 72);
    return one;
}

void LotteryMerchant::click(bool ten) {
    const auto& b = ten ? ten_ : one_;
    // click() is public and can be called without a touch, so the enabled state is checked here
    // too.
    if (!b || !b->enabled()) return;
    auto* p = c_ ? c_->panel() : nullptr;
    if (!p) return;
    p->invokeCallback(std::make_shared<DisplayEvent>(ten ? kind_.tenEvent : kind_.oneEvent));
}

}  // namespace vt
