/*
 * Passes showing and hiding to the content first and then to the base panel.
 */
#include "screens/sell/PanelAutoSell.h"

namespace vt {

PanelAutoSell::PanelAutoSell() : content_(std::make_shared<AutoSellContent>()) { setContent(content_); }

void PanelAutoSell::show() {
    content_->show();
    GpuDisplayBase::show();
}

void PanelAutoSell::hide() {
    content_->hide();
    GpuDisplayBase::hide();
}

}  // namespace vt
