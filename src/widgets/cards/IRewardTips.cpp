/*
 * Looks up the tips panel by name for show() and refresh(), which do nothing when it has another
 * type.
 */
#include "widgets/cards/IRewardTips.h"

#include "app/ui/UIMain.h"
#include "display/base/DisplayHost.h"

namespace vt {

void IRewardTips::show(const RewardUiData& data, int32_t x, int32_t y, int32_t cardWidth) {
    auto& ui = UIMain::instance();
    if (auto* tips = dynamic_cast<IRewardTipsPanel*>(ui->getPanel("PanelTips").get())) {
        // Texts and place are set before the panel is shown, so it does not open with an earlier
        // card's tips.
        tips->showTips(data, x, y, cardWidth);
        ui->showMode("PanelTips");
    }
}

void IRewardTips::refresh(const RewardUiData& data) {
    if (auto* tips = dynamic_cast<IRewardTipsPanel*>(UIMain::instance()->getPanel("PanelTips").get())) tips->refreshTips(data);
}

void IRewardTips::hide() { DisplayHost::get().hideMode(); }

}  // namespace vt
