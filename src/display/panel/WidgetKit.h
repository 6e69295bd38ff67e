#pragma once
// The controls of the widget kit that the layered-widget builders create (the kit lives higher up and
// installs its implementation at start-up). ButtonRecord is what the kit is asked to build a button from.
// Until the kit is installed the builders create nothing and say so (they test WidgetKit::installed()), so
// the defaults here build nothing either.
#include <cstdint>
#include <string>

#include "core/base/Installed.h"
#include "platform/gpu/Image.h"

namespace vt {

class GpuContentDisplayBase;
class GpuLayerDisplayBase;

struct ButtonRecord {
    GpuContentDisplayBase* c = nullptr;
    std::string btnCommonStr, btnHighlightStr, btnDisabledStr;
    gpu::ImagePtr btnIcon;
    int32_t iconDisX = 0, iconDisY = 0;
    std::string btnTxt;
    int32_t width = 0, height = 0;
    int32_t txtTop = 0;
    bool bgIsBroadwise = true;
    bool isGraphical = false;
};

class WidgetKit : public Installed<WidgetKit> {
public:
    // A layered button; its skins lie on its top layer when isTop, else on its bottom layer.
    virtual gpu::DisplayObjectPtr createSimpleButton(const ButtonRecord& /*rec*/, GpuLayerDisplayBase* /*owner*/,
                                                     bool /*isTop*/) {
        return nullptr;
    }
    // A tab: a plain container.
    virtual gpu::DisplayObjectPtr createTabButton(const ButtonRecord& /*rec*/, GpuLayerDisplayBase* /*owner*/) {
        return nullptr;
    }
    // A switch: a plain container with its two skins, icon and caption.
    virtual gpu::DisplayObjectPtr createSwitch(GpuContentDisplayBase* /*c*/, const std::string& /*onSkin*/,
                                               const std::string& /*offSkin*/, const std::string& /*icon*/,
                                               const std::string& /*caption*/, GpuLayerDisplayBase* /*owner*/) {
        return nullptr;
    }
};

}  // namespace vt
