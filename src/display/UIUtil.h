#pragma once
// Static lookups for screens: the words, colour sets and markup names of item qualities 0 to 5.
#include <cstdint>
#include <optional>
#include <string>

#include "display/ColorUtil.h"

namespace vt {

class UIUtil {
public:
    // The text-table word of the quality; "" outside 0..5.
    static std::string getQualityTxt(int32_t quality);
    // A new colour set of the quality; none outside 0..5.
    static std::optional<ColorSet> getColor(int32_t quality);
    // The markup name of the quality; "" outside 0..5.
    static std::string getColorFlag(int32_t quality);
};

}  // namespace vt
