#pragma once
// The updater's progress screen, laid out in a 1280 x 720 design frame centred in the scene: a black backdrop,
// the bar's frame (1062 x 10) near the bottom and the bar inside it (1060 x the fraction, 8 high, inset 1),
// which follows each new fraction at once. A failure shows its text above the bar on the classic overlay with
// the line "点击屏幕重试"; a touch anywhere then retries.
#include <functional>
#include <memory>
#include <string>

#include "launcher/core/Shell.h"
#include "platform/gpu/Quad.h"
#include "platform/gpu/Sprite.h"
#include "platform/overlay/Stage.h"
#include "platform/overlay/TextField.h"

namespace vt {

class ShellInit : public ShellProgressView {
public:
    static constexpr const char* RES_UI_PANEL_URL_BASE = "ui_assets_shell/panel";
    static constexpr double BAR_WIDTH = 1060;

    ShellInit(gpu::Sprite& layer, overlay::Stage* classic, int sceneWidth, int sceneHeight, double scale = 1);
    ~ShellInit() override;

    void progressPct(double fraction) override;
    void showFailure(const std::string& text, std::function<void()> retry) override;
    void hideFailure() override;
    void remove() override;

    double fraction() const { return fraction_; }
    double barWidth() const { return bar_->width(); }
    bool failureShown() const { return failureText_ != nullptr; }
    // A touch on the screen (the program routes the stage's touches here).
    void onTouch();

private:
    gpu::Sprite& layer_;
    overlay::Stage* classic_;
    std::shared_ptr<gpu::Sprite> root_;
    std::shared_ptr<gpu::Quad> bar_;
    std::shared_ptr<overlay::TextField> failureText_;
    std::function<void()> retry_;
    double fraction_ = 0;
};

}  // namespace vt
