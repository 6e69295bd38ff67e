#pragma once
// The build record of buttons and tabs.
#include <cstdint>
#include <string>

#include "platform/gpu/Image.h"

namespace vt {

class GpuContentDisplayBase;

class SimpleButtonUiData {
public:
    GpuContentDisplayBase* c = nullptr;  // content root whose atlas holds the skins
    // Skin texture names of the normal, pressed and disabled looks; a name holding "grid9" is a slice prefix.
    std::string btnCommonStr, btnHighlightStr, btnDisabledStr;
    gpu::ImagePtr btnIcon;
    int32_t iconDisX = 0, iconDisY = 0;
    std::string btnTxt;
    int32_t width = 0, height = 0;
    int32_t txtTop = 0;  // vertical offset of icon and caption
    bool bgIsBroadwise = true;
    bool isGraphical = false;
};

}  // namespace vt
