#pragma once
// The init screen shown while the data check and the resource loading run: the caption of the current
// language, a progress bar with percent digits, the copyright line and the tips picture. The fraction may be
// set before the art has loaded; the screen shows it once built.
#include <memory>
#include <string>

#include "display/panel/GpuContentDisplayBase.h"
#include "display/panel/GpuDisplayBase.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Sprite.h"
#include "widgets/counters/UIAutoNumber.h"

namespace vt {

class InitContent : public GpuContentDisplayBase {
public:
    static constexpr double BAR_WIDTH = 320;
    static std::shared_ptr<InitContent> create();

    // "panel/init" when it holds "PanelInit.png", else "ui_assets/panel/init".
    static std::string folder();

    void setSize(double w, double h) override;
    void show() override;
    void hide() override;
    void progressPct(double f);

    double fraction() const { return fraction_; }
    bool built() const { return bar_ != nullptr; }
    double barWidth() const { return bar_ ? bar_->width() : 0; }
    // The text the digits show ("24%"), empty before the build.
    const std::string& digits() const { return digits_; }
    const gpu::SpritePtr& digitRow() const { return digitWidget_->row(); }

protected:
    InitContent();

private:
    void build();
    void refresh();
    void drawDigits(const std::string& text);

    double w_ = 1280, h_ = 720;
    double fraction_ = 0;
    std::string folder_;
    gpu::DisplayObjectPtr bar_;
    std::shared_ptr<UIAutoNumber> digitWidget_;
    std::string digits_;
};

class PanelInit : public GpuDisplayBase {
public:
    static constexpr const char* ID = "PanelInit";
    static std::shared_ptr<PanelInit> create();

    void setSize(double w, double h) override;
    void show() override { content_->show(); }
    void hide() override { content_->hide(); }
    void progressPct(double f) { content_->progressPct(f); }
    const std::shared_ptr<InitContent>& initContent() const { return content_; }

protected:
    PanelInit() = default;

private:
    std::shared_ptr<InitContent> content_;
    double w_ = 1280, h_ = 720;
};

}  // namespace vt
