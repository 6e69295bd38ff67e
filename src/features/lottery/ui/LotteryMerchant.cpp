#include "features/lottery/ui/LotteryMerchant.h"

#include "app/text/StringTableManager.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "display/text/UITextField.h"
#include "features/lottery/IPanelLottery.h"
#include "screens/top/PanelTop.h"
#include "widgets/buttons/UISimpleButton.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
}  // namespace

std::shared_ptr<LotteryMerchant> LotteryMerchant::create(GpuContentDisplayBase* c, bool cash) {
    auto m = std::make_shared<LotteryMerchant>(c, cash);
    m->build();
    return m;
}

void LotteryMerchant::build() {
    const int32_t oneX = cash_ ? 135 : 130, tenX = cash_ ? 338 : 342;
    const std::string kind = cash_ ? "cash" : "money";
    auto make = [&](int32_t x, bool ten) {
        ButtonArgs a{.icon = "lottery_" + kind + (ten ? "_ten_txt" : "_one_txt"), .x = x, .y = BTN_Y, .width = BTN_W};
        auto b = std::dynamic_pointer_cast<UISimpleButton>(cash_ ? addCashButton(c_, a) : addButton(c_, a));
        if (b) b->registerClickBtnCallback(ButtonFn([this, ten](const amf::Value&) { click(ten); }));
        return b;
    };
    one_ = make(oneX, false);
    ten_ = make(tenX, true);
    if (cash_)
        addText({.text = text("UI_LOTTERY_TEN_TIPS_01"), .fontSize = 20, .color = ColorUtil::yellow(),
                 .x = tenX + BTN_W / 2, .y = BTN_Y + 92, .align = 1});
    refresh();
}

double LotteryMerchant::owned() const {
    auto* top = dynamic_cast<PanelTop*>(c_ ? c_->topPanel() : nullptr);
    if (!top) return 0;
    return cash_ ? double(top->cash()) : top->money();
}

bool LotteryMerchant::oneEnabled() const { return one_ && one_->enabled(); }
bool LotteryMerchant::tenEnabled() const { return ten_ && ten_->enabled(); }

void LotteryMerchant::setOnePrice(int32_t p) { onePrice_ = p; refresh(); }
void LotteryMerchant::setTenPrice(int32_t p) { tenPrice_ = p; refresh(); }
void LotteryMerchant::setPaidCounts(int32_t one, int32_t ten) {
    oneCount_ = one;
    tenCount_ = ten;
    refresh();
}
void LotteryMerchant::setFreePerDay(int32_t n) { perDay_ = n; refresh(); }
void LotteryMerchant::setGuarantee(int32_t count) { guarantee_ = count; refresh(); }

void LotteryMerchant::setFreeState(int32_t freeLeft, const std::string& cd) {
    hasState_ = true;
    freeLeft_ = freeLeft;
    cd_ = cd;
    refresh();
}

void LotteryMerchant::drawState() {
    const std::string free = text("UI_LOTTERY_FREE_TXT");
    if (!hasState_) {
        freeNow_ = true;
        stateText_ = free;
    } else if (cash_) {
        freeNow_ = cd_.empty();
        stateText_ = freeNow_ ? free : StringTableManager::replaceString2(text("UI_LOTTERY_FREE_CD_TXT"), "$time", cd_);
    } else if (freeLeft_ > 0 && cd_.empty()) {
        freeNow_ = true;
        stateText_ = free + "(" + std::to_string(freeLeft_) + "/" + std::to_string(perDay_) + ")";
    } else if (freeLeft_ > 0) {
        freeNow_ = false;
        stateText_ = StringTableManager::replaceString2(text("UI_LOTTERY_FREE_CD_TXT"), "$time", cd_);
    } else {
        freeNow_ = false;
        stateText_ = text("UI_LOTTERY_NO_FREE_TIME");
    }
    const int32_t oneX = cash_ ? 135 : 130;
    if (state_) state_->removeFromParent(true);
    state_ = addText({.text = stateText_, .fontSize = 22, .color = freeNow_ ? ColorUtil::green() : ColorUtil::white(),
                      .x = oneX + BTN_W / 2, .y = BTN_Y - 40, .align = 1});
}

void LotteryMerchant::refresh() {
    drawState();
    const double have = owned();
    const int32_t oneX = cash_ ? 135 : 130, tenX = cash_ ? 338 : 342;
    auto priceText = [&](std::shared_ptr<UITextField>& field, int32_t price, int32_t x, bool shown) {
        if (field) field->removeFromParent(true);
        field.reset();
        if (!shown) return;
        field = addText({.text = std::to_string(price), .fontSize = 22,
                         .color = have < price ? ColorUtil::red() : ColorUtil::white(), .x = x + BTN_W / 2,
                         .y = BTN_Y - 72, .align = 1});
    };
    priceText(onePriceText_, onePrice_, oneX, !freeNow_);
    priceText(tenPriceText_, tenPrice_, tenX, true);
    const bool paidOne = have >= onePrice_ && (cash_ || oneCount_ > 0);
    if (one_) one_->setEnabled(freeNow_ || paidOne);
    if (ten_) ten_->setEnabled(have >= tenPrice_ && (cash_ || tenCount_ > 0));
    if (cash_) {
        guaranteeText_ = guarantee_ == 1 ? text("UI_LOTTERY_TEN_TIPS02")
                                         : StringTableManager::replaceString2(text("UI_LOTTERY_TEN_TIPS"), "$time",
                                                                              std::to_string(guarantee_));
        if (guarantee_t_) guarantee_t_->removeFromParent(true);
        guarantee_t_ = addText({.text = guaranteeText_, .fontSize = 22, .x = 320, .y = BTN_Y - 110, .align = 1});
    }
}

void LotteryMerchant::click(bool ten) {
    const auto& b = ten ? ten_ : one_;
    if (!b || !b->enabled()) return;
    auto* p = c_ ? c_->panel() : nullptr;
    if (!p) return;
    const char* id = cash_ ? (ten ? IPanelLottery::EVENT_PANEL_LOTTERY_TEN_CASH_CLICK : IPanelLottery::EVENT_PANEL_LOTTERY_ONE_CASH_CLICK)
                           : (ten ? IPanelLottery::EVENT_PANEL_LOTTERY_TEN_MONEY_CLICK : IPanelLottery::EVENT_PANEL_LOTTERY_ONE_MONEY_CLICK);
    p->invokeCallback(std::make_shared<DisplayEvent>(id));
}

}  // namespace vt
