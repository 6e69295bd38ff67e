/*
 * Draws one gain line, turning the attribute type into its name and the value into a signed whole
 * number.
 */
#include "features/hero/ui/HeroProp.h"

#include <algorithm>
#include <cmath>

#include "app/text/StringTableManager.h"

namespace vt {

std::string HeroProp::nameOf(int32_t type, const std::string& text) {
    switch (type) {
        case 2: return StringTableManager::instance().getValue("UI_PROP_HP_MAX");
        case 3: return StringTableManager::instance().getValue("UI_PROP_ATTACK");
        case 4: return StringTableManager::instance().getValue("UI_PROP_ARMOR");
        default: return text;
    }
}

// Cuts toward zero, so 12.9 gives "+12". A value that is not finite counts as 0, and the clamp to
// 9e15 keeps the cast inside the int64_t range.
std::string HeroProp::gainOf(double value) {
    if (!std::isfinite(value)) value = 0;
    const double cut = std::trunc(std::clamp(value, -9e15, 9e15));
    return "+" + std::to_string(static_cast<int64_t>(cut));
}

void HeroProp::initData(int32_t type, double value, const std::string& text) {
    removeChildren();
    name_ = nameOf(type, text);
    gain_ = gainOf(value);
    if (!name_.empty()) addText({.text = name_, .fontSize = 24, .color = ColorUtil::yellow(), .x = 20, .y = 15});
    addNumber({.text = gain_, .fontSize = 24, .color = ColorUtil::green(), .x = 288, .y = 16, .align = 2});
}

}  // namespace vt
