/*
 * Passes spinner requests on to one LoadingContent and itself sets just the content's vertical
 * place.
 */
#include "app/loading/PanelLoading.h"

namespace vt {

PanelLoading::PanelLoading() : content_(std::make_shared<LoadingContent>()) { setContent(content_); }

void PanelLoading::setSize(double w, double h) {
    w_ = static_cast<int32_t>(w);
    h_ = static_cast<int32_t>(h);
    content_->setSize(w, h);
    // Height 720 gives 315. The x comes from the content's layout(), which knows the text width.
    content_->setY(static_cast<int32_t>((h_ - 90) / 2));
}

void PanelLoading::show() { content_->show(); }
void PanelLoading::hide() { content_->hide(); }
void PanelLoading::timer(int32_t ms) { content_->timer(ms); }
void PanelLoading::registerFadeInFinishedCallback(const Fn<void()>& fn) { content_->registerFadeInFinishedCallback(fn); }

}  // namespace vt
