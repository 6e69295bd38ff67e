#pragma once
// The widget kit's answers to the layered-widget builders: buttons, tabs and switches.
#include "display/panel/WidgetKit.h"

namespace vt {

class UIWidgetKit : public WidgetKit {
public:
    gpu::DisplayObjectPtr createSimpleButton(const ButtonRecord& rec, GpuLayerDisplayBase* owner, bool isTop) override;
    gpu::DisplayObjectPtr createTabButton(const ButtonRecord& rec, GpuLayerDisplayBase* owner) override;
    gpu::DisplayObjectPtr createSwitch(GpuContentDisplayBase* c, const std::string& onSkin, const std::string& offSkin,
                                       const std::string& icon, const std::string& caption,
                                       GpuLayerDisplayBase* owner) override;

    // Installs the kit for the builders (at start-up).
    static void install();
};

}  // namespace vt
