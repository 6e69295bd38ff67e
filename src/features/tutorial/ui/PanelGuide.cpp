/*
 * Passes the panel's calls on to one GuideContent, made in the constructor and never replaced, so
 * stored settings live there and not here. The trailing flag of setGuideInfo and showBlackBg is
 * dropped.
 */
#include "features/tutorial/ui/PanelGuide.h"

namespace vt {

PanelGuide::PanelGuide() : content_(std::make_shared<GuideContent>()) { setContent(content_); }

void PanelGuide::setSize(double w, double h) {
    // Both need the size: the content lays out its mask and box from its own copy.
    GpuDisplayBase::setSize(w, h);
    content_->setSize(w, h);
}

void PanelGuide::hide() { content_->hide(); }

// Stage points are UI-root points here: the root sits at the stage's origin.
void PanelGuide::setGuideInfo(const GuideUiDataPtr& data, double x, double y, double w, double h, bool) {
    content_->setGuideInfo(data, x, y, w, h);
}

void PanelGuide::registerClickMouseAreaCallback(const Fn<void()>& fn) { content_->setTapCallback(fn); }

void PanelGuide::showBlackBg(bool isCircle, double x, double y, int32_t type, double w, double h, bool) {
    content_->showBlackBg(isCircle, x, y, type, w, h);
}

void PanelGuide::showGuideHandMove(double x, double y, const GuideUiDataPtr& data) {
    content_->showGuideHandMove(data, x, y);
}

}  // namespace vt
