/*
 * Creates the show's content, hands it to the panel base and passes on each size the panel is
 * given.
 */
#include "screens/getbonus/PanelCommonGetBonus.h"

namespace vt {

PanelCommonGetBonus::PanelCommonGetBonus() : content_(std::make_shared<CommonGetBonusContent>()) { setContent(content_); }

void PanelCommonGetBonus::setSize(double w, double h) {
    w_ = static_cast<int32_t>(w);
    h_ = static_cast<int32_t>(h);
    content_->setSize(w, h);
}

}  // namespace vt
