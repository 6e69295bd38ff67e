/*
 * Wires the base panel's fade-in end to the help content, and prepares that content before the
 * base show runs.
 */
#include "screens/help/PanelHelp.h"

namespace vt {

PanelHelp::PanelHelp() : content_(std::make_shared<HelpContent>()) {
    setContent(content_);
    cbUIFadeIn = Fn<void()>([this] { content_->onFadeInEnd(); });
}

void PanelHelp::showSwf(const std::string& pageName) {
    page_ = pageName;
    content_->showSwf(pageName);
}

void PanelHelp::show() {
    content_->show();
    GpuDisplayBase::show();
}

}  // namespace vt
