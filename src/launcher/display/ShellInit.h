#pragma once
// The updater's progress screen, drawn from the launcher's atlas folder "ui_assets_shell/panel/init" and laid
// out in a 1280 x 720 design frame centred in the scene; from back to front: a black backdrop over the whole
// scene, the picture (as wide as the scene, its top at the frame's top), the caption, the bar's frame (a
// three-slice, 1062 x 10), the bar (8 high, inset 1, 1060 x the fraction) and the percentage. Until the folder
// has loaded a new fraction is only kept; without the folder nothing is drawn. A failure shows its text above
// the bar on the classic overlay with the line "点击屏幕重试"; a touch anywhere then retries.
#include <functional>
#include <memory>
#include <string>

#include "launcher/core/Shell.h"
#include "launcher/display/ShellTextureLoaderContext.h"
#include "launcher/display/ShellUIAutoNumber.h"
#include "launcher/display/ShellUIGrid3Manager.h"
#include "platform/gpu/Image.h"
#include "platform/gpu/Sprite.h"
#include "platform/overlay/Stage.h"
#include "platform/overlay/TextField.h"

namespace vt {

class ShellInit : public ShellProgressView {
public:
    static constexpr const char* RES_UI_PANEL_URL_BASE = "ui_assets_shell/panel";
    static constexpr const char* ATLAS_FOLDER = "ui_assets_shell/panel/init";
    static constexpr double BAR_WIDTH = 1060;
    static constexpr int32_t FRAME_WIDTH = 1062, FRAME_HEIGHT = 10;

    // Starts loading the atlas folder; the screen is built when it has loaded.
    ShellInit(gpu::Sprite& layer, overlay::Stage* classic, int sceneWidth = 1280, int sceneHeight = 720,
              double scale = 1);
    ~ShellInit() override;

    // The scene size (before the scale) the screen covers; a built screen is laid out again.
    void setSize(int w, int h);
    // A fraction of 0 to 1 (above 1 counts as 1).
    void progressPct(double fraction) override;
    void showFailure(const std::string& text, std::function<void()> retry) override;
    void hideFailure() override;
    void remove() override;
    void show() {}
    // Releases the atlas folder (the screen shows nothing afterwards).
    void hide();

    double fraction() const { return fraction_; }
    bool built() const { return built_; }
    double barWidth() const { return bar_ ? bar_->width() : 0; }
    const ShellUIAutoNumberPtr& percent() const { return percent_; }
    const std::shared_ptr<gpu::Sprite>& root() const { return root_; }
    bool failureShown() const { return failureText_ != nullptr; }
    // A touch on the screen (the program routes the stage's touches here).
    void onTouch();

private:
    void onTextures(const ShellTextureMapPtr& map);
    void build();
    void showFraction();
    gpu::ImagePtr image(const std::string& name) const;

    gpu::Sprite& layer_;
    overlay::Stage* classic_;
    int sceneWidth_, sceneHeight_;
    std::shared_ptr<gpu::Sprite> root_;
    ShellTextureMapPtr map_;
    gpu::ImagePtr bar_;
    ShellUIAutoNumberPtr percent_;
    double percentCentre_ = 0, percentTop_ = 0;
    bool built_ = false;
    std::shared_ptr<overlay::TextField> failureText_;
    std::function<void()> retry_;
    double fraction_ = 0;
    // The folder's answer may come after the screen is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace vt
