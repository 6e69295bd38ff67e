#pragma once
// The GPU display root of the application: its UI resolution translator. Starting it fixes the UI asset
// folder to the current language.
#include <memory>

#include "app/UIResolution.h"
#include "platform/overlay/Sprite.h"

namespace vt {

class GpuMain {
public:
    static GpuMain& instance();

    UIResolution& resolutionUI() { return resolutionUI_; }
    // The classic overlay container over the GPU display, scaled by the UI translator's scale factor.
    const std::shared_ptr<overlay::Sprite>& layer2d() const { return layer2d_; }
    // Sets UiConstant.UI_URL_BASE to "ui_assets/" + the current language and sizes the translator.
    void start(double screenWidth, double screenHeight);

private:
    GpuMain() = default;
    UIResolution resolutionUI_;
    std::shared_ptr<overlay::Sprite> layer2d_ = std::make_shared<overlay::Sprite>();
};

}  // namespace vt
