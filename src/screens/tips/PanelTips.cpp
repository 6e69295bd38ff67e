/*
 * Copies the caller's record for the bubble and, on hiding, starts the panel's fade before the
 * content empties its texts.
 */
#include "screens/tips/PanelTips.h"

namespace vt {

PanelTips::PanelTips() : content_(std::make_shared<TipsContent>()) { setContent(content_); }

void PanelTips::showTips(const RewardUiData& data, int32_t x, int32_t y, int32_t cardWidth) {
    content_->showTips(std::make_shared<RewardUiData>(data), x, y, cardWidth);
}

void PanelTips::hide() {
    panelFadeOut();
    content_->hide();
}

}  // namespace vt
