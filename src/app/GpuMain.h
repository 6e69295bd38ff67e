#pragma once
// The GPU display root of the application: its UI resolution translator. Starting it fixes the UI asset
// folder to the current language.
#include "app/UIResolution.h"

namespace vt {

class GpuMain {
public:
    static GpuMain& instance();

    UIResolution& resolutionUI() { return resolutionUI_; }
    // Sets UiConstant.UI_URL_BASE to "ui_assets/" + the current language and sizes the translator.
    void start(double screenWidth, double screenHeight);

private:
    GpuMain() = default;
    UIResolution resolutionUI_;
};

}  // namespace vt
