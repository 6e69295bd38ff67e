#pragma once
// The busy spinner panel that the UI root shows while the UI waits (art of a screen, a server reply).
#include <memory>

#include "app/loading/ILoadingPanel.h"
#include "app/loading/LoadingContent.h"
#include "display/panel/GpuDisplayBase.h"

namespace vt {

class PanelLoading : public GpuDisplayBase, public ILoadingPanel {
public:
    PanelLoading();
    // Keeps the UI size and places the content at y = int((height - 90) / 2).
    void setSize(double w, double h) override;
    void show() override;
    void hide() override;
    void timer(int32_t ms);
    void setTimer(int32_t ms) override { timer(ms); }
    // A callback still waiting runs first (null included: no waiting caller is dropped).
    void registerFadeInFinishedCallback(const Fn<void()>& fn) override;
    const std::shared_ptr<LoadingContent>& loadingContent() const { return content_; }

private:
    int32_t w_ = 1280, h_ = 720;
    std::shared_ptr<LoadingContent> content_;
};

}  // namespace vt
