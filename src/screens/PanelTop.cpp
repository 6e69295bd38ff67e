#include "screens/PanelTop.h"

#include "display/panel/DisplayEvent.h"
#include "screens/TopShareEvent.h"

namespace vt {

void PanelTop::onBackReleased() {
    auto keep = back_;  // the callback may register another
    if (keep) keep();
}

void PanelTop::setEnergy(int32_t current, int32_t maximum) {
    energyText_ = std::to_string(current) + "/" + std::to_string(maximum);
}

void PanelTop::raise(const char* event) { invokeCallback(std::make_shared<DisplayEvent>(event)); }

void PanelTop::onClickCash() { raise(EVENT_INPOUR_CASH); }
void PanelTop::onClickMoney() {
    if (moneyShopOpen) raise(EVENT_INPOUR_MONEY);
}
void PanelTop::onClickEnergy() { raise(EVENT_BUY_ENERGY); }
void PanelTop::onClickHelp() { raise(EVENT_HELP); }
void PanelTop::onClickShare() {
    auto e = std::make_shared<TopShareEvent>();
    e->shareType = shareType_;
    e->shareParam = shareParam_;
    invokeCallback(e);
}

// The entry motion comes with the bar's art; until then the bar is in place at once.
void PanelTop::showAni() {
    if (auto cb = fadeInCb()) cb(this);
}

void PanelTop::show() { backHomeVisible_ = false; }

void PanelTop::hide() {
    type = 0;
    auto keep = hideFinished_;
    if (keep) keep();
}

}  // namespace vt
