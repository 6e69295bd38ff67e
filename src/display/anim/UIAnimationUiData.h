#pragma once
// One entry of a screen's animation group: the UI motion to play (its name without ".xml"), the object, the
// size the motion was authored for, and the place and opacity given before the group starts.
#include <cstdint>
#include <string>

#include "platform/gpu/DisplayObject.h"

namespace vt {

class UIAnimationUiData {
public:
    std::string xmlName;
    gpu::DisplayObjectPtr obj;
    int32_t xmlW = 0, xmlH = 0;
    double x = 0, y = 0;
    double initAlpha = 1;

    void initUiData(const std::string& name, gpu::DisplayObjectPtr o, int32_t w, int32_t h, double px = 0,
                    double py = 0, double alpha = 1) {
        xmlName = name;
        obj = std::move(o);
        xmlW = w;
        xmlH = h;
        x = px;
        y = py;
        initAlpha = alpha;
    }
};

using UIAnimationUiDataPtr = std::shared_ptr<UIAnimationUiData>;

}  // namespace vt
