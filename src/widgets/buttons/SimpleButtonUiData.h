#pragma once
// The build record of buttons and tabs, filled by the layered-widget builders; and the record of one button
// of a row of buttons that a screen lays out itself.
#include <cstdint>
#include <string>

#include "platform/amf/Value.h"
#include "platform/gpu/Image.h"
#include "platform/runtime/Fn.h"

namespace vt {

class GpuContentDisplayBase;

class SimpleButtonUiData {
public:
    GpuContentDisplayBase* c = nullptr;  // content root whose atlas holds the skins
    // Skin texture names of the normal, pressed and disabled looks; when the normal one holds "grid9", all
    // three are slice prefixes.
    std::string btnCommonStr, btnHighlightStr, btnDisabledStr;
    gpu::ImagePtr btnIcon;
    int32_t iconDisX = 0, iconDisY = 0;
    std::string btnTxt;  // empty: no label at all
    int32_t width = 0, height = 0;
    int32_t txtTop = 0;  // vertical offset of icon and label
    bool bgIsBroadwise = true;
    bool isGraphical = false;
};

// Button functions get the button's param; undefined when it has none.
using ButtonFn = Fn<void(const amf::Value&)>;

class AutoButtonUiData {
public:
    std::string btnTxt;
    ButtonFn fn;
};

}  // namespace vt
