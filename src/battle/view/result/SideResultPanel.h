#pragma once
// The frame shared by the arena and the world-map result screens: a panel over a content that keeps what is
// given before its folder is in, shows itself with the common panel fade and the top bar's button layout, and
// raises its hide event each time it is taken off the stage.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "platform/gpu/Event.h"

namespace vt {

class SideResultContent : public GpuContentDisplayBase {
public:
    explicit SideResultContent(std::string folder);

    void setSize(double w, double h) override;
    void show() override;
    void hide() override;
    void clearPanel();
    // The top bar's back button.
    virtual void onBack() = 0;

    double uiWidth() const { return w_; }
    double uiHeight() const { return h_; }
    const std::string& folder() const { return folder_; }

protected:
    virtual void buildView() = 0;
    // Forgets the data and the callbacks and hides the view.
    virtual void forget() = 0;

    double w_ = 1280, h_ = 720;

private:
    void onLoaded() { buildView(); }
    std::string folder_;
};

class SideResultPanel : public GpuDisplayBase {
public:
    SideResultPanel(std::shared_ptr<SideResultContent> c, std::string hideEvent);

    void show() override { content_->show(); }
    void hide() override { content_->hide(); }
    void clearPanel() override { content_->clearPanel(); }
    void setSize(double w, double h) override { content_->setSize(w, h); }
    std::vector<std::string> eventList() const override { return {hideEvent_}; }

private:
    void onRemoved(gpu::Event& e);
    std::shared_ptr<SideResultContent> content_;
    std::string hideEvent_;
};

}  // namespace vt
