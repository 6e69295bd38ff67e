/*
 * Answers quality lookups from two parallel tables, one of text keys and one of markup names that
 * also select the colour set, after a shared range check.
 */
#include "display/UIUtil.h"

#include "display/DisplayHost.h"

namespace vt {

namespace {
// The position is the quality number, so both tables must keep the same order: 3 gives
// UI_QUALITY_TYPE_PURPLE here and qualityPurple below.
constexpr const char* kQualityKeys[] = {"UI_QUALITY_TYPE_WHITE",  "UI_QUALITY_TYPE_GREEN",
                                        "UI_QUALITY_TYPE_BLUE",   "UI_QUALITY_TYPE_PURPLE",
                                        "UI_QUALITY_TYPE_ORANGE", "UI_QUALITY_TYPE_RED"};
constexpr const char* kQualityFlags[] = {"qualityWhite",  "qualityGreen",  "qualityBlue",
                                         "qualityPurple", "qualityOrange", "qualityRed"};
// The limit 5 is the last index of both tables and has to change with their length, since the
// lookups index them without another check.
bool valid(int32_t q) { return q >= 0 && q <= 5; }
}  // namespace

std::string UIUtil::getQualityTxt(int32_t quality) {
    if (!valid(quality)) return "";
    return DisplayHost::instance().text(kQualityKeys[quality]);
}

std::optional<ColorSet> UIUtil::getColor(int32_t quality) {
    if (!valid(quality)) return std::nullopt;
    return ColorUtil::byName(kQualityFlags[quality]);
}

std::string UIUtil::getColorFlag(int32_t quality) {
    if (!valid(quality)) return "";
    return kQualityFlags[quality];
}

}  // namespace vt
