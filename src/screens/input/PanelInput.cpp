/*
 * Runs the content's own show or hide before the base panel's, in both directions.
 */
#include "screens/input/PanelInput.h"

namespace vt {

PanelInput::PanelInput() : content_(std::make_shared<InputContent>()) { setContent(content_); }

void PanelInput::show() {
    content_->show();
    GpuDisplayBase::show();
}

void PanelInput::hide() {
    content_->hide();
    GpuDisplayBase::hide();
}

}  // namespace vt
