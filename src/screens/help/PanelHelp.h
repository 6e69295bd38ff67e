#pragma once
// The help screen on the top layer: the help page of the screen the player is on, in a frame with a back
// button. The top bar's help button opens it and registers the close callback.
#include <memory>
#include <string>

#include "display/panel/GpuDisplayBase.h"
#include "screens/help/HelpContent.h"

namespace vt {

class PanelHelp : public GpuDisplayBase {
public:
    static constexpr const char* ID = "PanelHelp";

    PanelHelp();
    // Loads the named help page (a page file asked for by name); a page in neither folder leaves the frame empty.
    void showSwf(const std::string& pageName);
    const std::string& page() const { return page_; }
    // Run after the back button's fade-out.
    void registerCloseBtnCallback(const Fn<void()>& fn) { content_->cbCloseHelp = fn; }
    // The back button.
    void onClickClose() { content_->onClickBack(); }
    void setSize(double w, double h) override { content_->setSize(w, h); }
    void show() override;
    void hide() override { content_->hide(); }
    const std::shared_ptr<HelpContent>& helpContent() const { return content_; }

private:
    std::string page_;
    std::shared_ptr<HelpContent> content_;
};

}  // namespace vt
