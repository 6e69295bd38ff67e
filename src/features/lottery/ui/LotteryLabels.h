#pragma once
// The labels both merchants draw: a price after its currency icon (red while the player is short of it) and a
// state line on the dark three-slice box, each centred on a point.
#include <cstdint>
#include <memory>
#include <string>

#include "display/text/ColorUtil.h"

namespace vt {

class GpuContentDisplayBase;
class GpuLayerDisplayBase;
class UITextField;

class LotteryLabels {
public:
    static constexpr const char* BOX = "black_small_arrow_grid9_0";
    static std::shared_ptr<UITextField> price(GpuLayerDisplayBase& on, GpuContentDisplayBase* c, const char* icon,
                                              int32_t amount, bool short_, int32_t centreX, int32_t y);
    static std::shared_ptr<UITextField> boxedText(GpuLayerDisplayBase& on, GpuContentDisplayBase* c,
                                                  const std::string& text, const ColorSet& color, int32_t centreX,
                                                  int32_t y);
};

}  // namespace vt
