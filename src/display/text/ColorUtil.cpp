/*
 * Finds a palette set by its name in a table of getters that is built once, at the first call.
 * Names match exactly, case included. UITextLayout::place() dereferences the result without a
 * test, so every name in UITextLayout::colorTable() must also stand in this table.
 */
#include "display/text/ColorUtil.h"

#include <unordered_map>

namespace vt {

std::optional<ColorSet> ColorUtil::byName(const std::string& name) {
    using Getter = ColorSet (*)();
    static const std::unordered_map<std::string, Getter> table = {
        {"white", &white},           {"yellow", &yellow},
        {"pureYellow", &pureYellow}, {"pureBlue", &pureBlue},
        {"pureBlack", &pureBlack},   {"pureGreen", &pureGreen},
        {"green", &green},           {"gray", &gray},
        {"disabled", &disabled},     {"blue", &blue},
        {"tips", &tips},             {"tGreen", &tGreen},
        {"red", &red},               {"cash", &cash},
        {"homeYellow", &homeYellow}, {"whiteOrYellow", &whiteOrYellow},
        {"qualityWhite", &qualityWhite},   {"qualityGreen", &qualityGreen},
        {"qualityBlue", &qualityBlue},     {"qualityPurple", &qualityPurple},
        {"qualityOrange", &qualityOrange}, {"qualityRed", &qualityRed},
        {"backgroundPink", &backgroundPink}, {"heroSkill", &heroSkill},
        {"vip", &vip},               {"deepYellow", &deepYellow},
        {"pctPurple", &pctPurple},
    };
    auto it = table.find(name);
    if (it == table.end()) return std::nullopt;
    // The getter runs per call, so the caller gets its own copy and the table holds no colours.
    return it->second();
}

}  // namespace vt
