/*
 * Ties a result screen's content to its texture folder, the top bar and the panel fades. buildView
 * runs when the folder has loaded, and the panel turns its own removal from the stage into the
 * hide event.
 */
#include "battle/view/result/SideResultPanel.h"

#include "display/base/DisplayEvent.h"
#include "display/texture/TextureManager.h"
#include "screens/top/PanelTop.h"

namespace vt {

SideResultContent::SideResultContent(std::string folder) : folder_(std::move(folder)) {
    setTexturePath(folder_);
    registerTextuerLoadedComplete(Fn<void()>(this, &SideResultContent::onLoaded));
    // The lambda calls onBack when the button is pressed, so the derived class's override runs.
    registerTopBackBtnCallback(Fn<void()>([this] { onBack(); }));
}

void SideResultContent::setSize(double w, double h) {
    w_ = w;
    h_ = h;
}

void SideResultContent::show() {
    if (auto* top = dynamic_cast<PanelTop*>(topPanel())) top->setType(3);
    if (auto* p = panel()) p->panelFadeIn();
}

void SideResultContent::hide() {
    // Data and callbacks go before the fade starts, so the fading panel no longer holds them.
    forget();
    if (auto* p = panel()) p->panelFadeOut();
}

void SideResultContent::clearPanel() { TextureManager::instance().clearPath(folder_); }

SideResultPanel::SideResultPanel(std::shared_ptr<SideResultContent> c, std::string hideEvent)
    : content_(std::move(c)), hideEvent_(std::move(hideEvent)) {
    setContent(content_);
    addEventListener(gpu::Event::REMOVED_FROM_STAGE, gpu::Listener(this, &SideResultPanel::onRemoved));
}

void SideResultPanel::onRemoved(gpu::Event& e) {
    // Removal events whose target is another object are passed over.
    if (e.target() == this) invokeCallback(std::make_shared<DisplayEvent>(hideEvent_));
}

}  // namespace vt
