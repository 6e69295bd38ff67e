/*
 * Looks up hero quality records by number and reads icon names from them, giving null or an empty
 * string when something is missing.
 */
#include "model/HeroData.h"

namespace vt {

std::string HeroQualityData::icon(const char* key) const {
    if (!icons) return "";
    auto it = icons->find(key);
    return it == icons->end() ? "" : it->second;
}

std::shared_ptr<HeroQualityData> HeroData::readQualityData(int32_t quality) const {
    // Keys are decimal strings, so quality 1 is found under "1".
    auto it = qualityDatas.find(std::to_string(quality));
    return it == qualityDatas.end() ? nullptr : it->second;
}

std::string HeroData::readDefaultSmallResID() const {
    auto q = readQualityData(1);
    return q ? q->icon("1") : "";
}
std::string HeroData::readDefaultCommonResID() const {
    auto q = readQualityData(1);
    return q ? q->icon("2") : "";
}

}  // namespace vt
