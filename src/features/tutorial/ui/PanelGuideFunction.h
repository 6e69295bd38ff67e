#pragma once
// The function-open show ("PanelGuideFunction"): the announcement of a newly opened home button or building on
// a dark backdrop, its text split into centred lines at each "\n"; a tap continues. A button is made visible
// at once, a building at the tap, whose point the show writes into the caller's value ("x", "y") before it
// reports its end with the key and that value. The flight and sparkle movies are not played.
#include <cstdint>
#include <memory>
#include <string>

#include "app/ui/IGuideFunctionPanel.h"
#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"

namespace vt {

class GuideFunctionContent : public GpuContentDisplayBase {
public:
    GuideFunctionContent();
    void setSize(double w, double h) override;
    void show() override {}
    void hide() override;
    void setOpenInfo(const std::string& text, int32_t type, bool background, const amf::Value& param);
    void setHideFinished(const Fn<void()>& fn) { finished_ = fn; }
    // The lines the show draws of a design text.
    static std::vector<std::string> lines(const std::string& text);
    // Continues as the player's tap does.
    void onContinue();
    bool waiting() const { return static_cast<bool>(holder_); }

private:
    void start();
    double w_ = 1280, h_ = 720;
    std::string text_;
    int32_t type_ = 0;
    bool background_ = false;
    amf::Value param_;
    bool pending_ = false;
    Fn<void()> finished_;
    std::shared_ptr<GpuLayerDisplayBase> holder_;
};

class PanelGuideFunction : public GpuDisplayBase, public IGuideFunctionPanel {
public:
    static constexpr const char* ID = "PanelGuideFunction";
    PanelGuideFunction();
    void setSize(double w, double h) override;
    void hide() override { content_->hide(); }
    void setOpenInfo(const std::string& text, int32_t type, bool background, const amf::Value& param) override {
        content_->setOpenInfo(text, type, background, param);
    }
    void registerHideFinishedCallback(const Fn<void()>& fn) override { content_->setHideFinished(fn); }
    const std::shared_ptr<GuideFunctionContent>& functionContent() const { return content_; }

private:
    std::shared_ptr<GuideFunctionContent> content_;
};

}  // namespace vt
