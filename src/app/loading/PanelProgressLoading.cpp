/*
 * Connects the panel to one ProgressLoadingContent, which does the work.
 */
#include "app/loading/PanelProgressLoading.h"

namespace vt {

PanelProgressLoading::PanelProgressLoading() : content_(std::make_shared<ProgressLoadingContent>()) {
    setContent(content_);
    // Switches the bar off for the later build() too, so it stays hidden until progress(true).
    content_->progress(false);
}

void PanelProgressLoading::setSize(double w, double h) {
    w_ = static_cast<int32_t>(w);
    h_ = static_cast<int32_t>(h);
    content_->setSize(w, h);
}

void PanelProgressLoading::show() { content_->show(); }
void PanelProgressLoading::hide() { content_->hide(); }
void PanelProgressLoading::clearPanel() { content_->clearPanel(); }

}  // namespace vt
