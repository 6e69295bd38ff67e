/*
 * Fixes the asset folder from the language set before start, then scales the overlay once the
 * translator has received the screen size.
 */
#include "app/GpuMain.h"

#include "app/Constant.h"
#include "app/UiConstant.h"

namespace vt {

GpuMain& GpuMain::instance() {
    static GpuMain m;
    return m;
}

void GpuMain::start(double screenWidth, double screenHeight) {
    UiConstant::UI_URL_BASE = "ui_assets/" + Constant::CLIENT_CURRENT_LANGUAGE;
    resolutionUI_.setScreenSize(screenWidth, screenHeight);
    layer2d_->setScaleX(resolutionUI_.scale());
    layer2d_->setScaleY(resolutionUI_.scale());
}

}  // namespace vt
