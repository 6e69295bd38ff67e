/*
 * Combines the day's free draws, a count-down, paid draws left and the balance into the money
 * merchant's labels and button states. Setters store their values and call refresh(), which
 * derives everything again, so they may come in any order. drawState() must run first there, as it
 * decides freeNow_.
 */
#include "features/lottery/ui/LotteryMoney.h"

#include "app/text/StringTableManager.h"
#include "display/text/UITextField.h"

namespace vt {

namespace {
std::string text(const char* key) { return StringTableManager::instance().getValue(key); }
}  // namespace

LotteryMoney::~LotteryMoney() = default;

std::shared_ptr<LotteryMoney> LotteryMoney::create(GpuContentDisplayBase* c) {
    auto m = std::make_shared<LotteryMoney>(c);
    m->build();
    return m;
}

void LotteryMoney::build() {
    addLabelLayers();
    addButtons();
    refresh();
}

void LotteryMoney::setPaidCounts(int32_t one, int32_t ten) {
    oneCount_ = one;
    tenCount_ = ten;
    refresh();
}
void LotteryMoney::setFreePerDay(int32_t n) { perDay_ = n; refresh(); }

void LotteryMoney::setFreeState(int32_t freeLeft, const std::string& cd) {
    hasState_ = true;
    freeLeft_ = freeLeft;
    cd_ = cd;
    refresh();
}

// Until a state has been set, the draw shows as free without a count. After that, 2 left of 5 with
// no count-down adds "(2/5)"; 2 left with a count-down shows the time; 0 left shows the no-free
// text whatever cd_ holds.
void LotteryMoney::drawState() {
    const std::string free = text("UI_LOTTERY_FREE_TXT");
    if (!hasState_) {
        freeNow_ = true;
        stateText_ = free;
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
    drawStateBox();
}

void LotteryMoney::refresh() {
    if (!one_) return;
    drawState();
    const double have = owned();
    onePriceText_ = drawPrices(have, !freeNow_);
    // Kept even while the draw is free and its price is not drawn.
    onePriceRed_ = have < onePrice_;
    // A free draw needs neither balance nor paid draws left.
    one_->setEnabled(freeNow_ || (have >= onePrice_ && oneCount_ > 0));
    ten_->setEnabled(have >= tenPrice_ && tenCount_ > 0);
}

}  // namespace vt
