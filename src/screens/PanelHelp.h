#pragma once
// The help frame, in the least form the frame needs: the page asked for and the function its back button
// calls (after the frame's exit motion, which comes with the shared screens).
#include <string>

#include "display/panel/GpuDisplayBase.h"

namespace vt {

class PanelHelp : public GpuDisplayBase {
public:
    // Loads the named help page (a page file asked for by name) into the frame.
    void showSwf(const std::string& pageName) { page_ = pageName; }
    const std::string& page() const { return page_; }
    void registerCloseBtnCallback(const Fn<void()>& fn) { close_ = fn; }
    // The back button.
    void onClickClose() {
        auto keep = close_;
        if (keep) keep();
    }

private:
    std::string page_;
    Fn<void()> close_;
};

}  // namespace vt
