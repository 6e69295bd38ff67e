/*
 * Hands its content to the base panel at construction and passes each later resize on to it.
 */
#include "screens/getcard/PanelCommonGetCard.h"

namespace vt {

PanelCommonGetCard::PanelCommonGetCard() : content_(std::make_shared<CommonGetCardContent>()) { setContent(content_); }

void PanelCommonGetCard::setSize(double w, double h) {
    w_ = static_cast<int32_t>(w);
    h_ = static_cast<int32_t>(h);
    content_->setSize(w, h);
}

}  // namespace vt
