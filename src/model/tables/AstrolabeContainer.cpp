/*
 * Registers the astrolabe record classes and answers look-ups over the loaded charts. Single ids
 * use the maps' own find, while the questions about a gold point or a hero scan pointAttrMap and
 * stop at the first match. What is missing comes back as null, nullopt or an empty list, so
 * callers must test for it. The hero skill search is built on the full chart list, which is
 * gathered anew at each call.
 */
#include "model/tables/AstrolabeContainer.h"

#include <algorithm>

#include "core/base/Utility.h"

namespace vt {

void AstrolabeContainer::registerTypes() {
    Utility::registerClassAlias<AstrolabeData>("vt.astrolabe.data.AstrolabeData");
    Utility::registerClassAlias<AstrolabeOptions>("vt.astrolabe.data.AstrolabeOptions");
    Utility::registerClassAlias<AstrolabeAttribute>("vt.astrolabe.data.AstrolabeAttribute");
    Utility::registerClassAlias<AstrolabePointAttribute>("vt.astrolabe.data.AstrolabePointAttribute");
    Utility::registerClassAlias<AstrolabeContainer>("vt.astrolabe.data.AstrolabeContainer");
}

std::optional<std::string> AstrolabeData::getGoldPointId() const {
    auto gold = getGoldPointData();
    return gold ? std::optional<std::string>(gold->pointId) : std::nullopt;
}

AstrolabePointPtr AstrolabeData::getGoldPointData() const {
    for (const auto& [k, p] : pointAttrMap)
        if (p && p->pointType == AstrolabePointAttribute::ASTROLABE_POINT_TYPE_GOLD) return p;
    return nullptr;
}

bool AstrolabeData::isAllPointActivation(const std::vector<std::string>* openPoints) const {
    // A null list answers false even for a chart without points, where an empty list answers true.
    if (!openPoints) return false;
    // The map's key is compared, not the record's pointId. With points 1, 2 and 3 and the ids 1
    // and 3 open, the search stops at 2 and the answer is false.
    return std::all_of(pointAttrMap.begin(), pointAttrMap.end(), [&](const auto& e) {
        return std::find(openPoints->begin(), openPoints->end(), e.first) != openPoints->end();
    });
}

AstrolabePointPtr AstrolabeData::getPointDataByHeroDataId(const std::string& heroDataId) const {
    // Keys compare as text, so point "10" is tested before "9"; if a hero stood for two points,
    // the first in that order would answer.
    for (const auto& [k, p] : pointAttrMap)
        if (p && p->heroId == heroDataId) return p;
    return nullptr;
}

AstrolabePointPtr AstrolabeData::readPoint(const std::string& pointId) const {
    auto it = pointAttrMap.find(pointId);
    return it == pointAttrMap.end() ? nullptr : it->second;
}

AstrolabeAttributePtr AstrolabeData::readAttribute(const std::string& attributeId) const {
    auto it = attrMap.find(attributeId);
    return it == attrMap.end() ? nullptr : it->second;
}

AstrolabeDataPtr AstrolabeContainer::readAstrolabeData(const std::string& dataId) const {
    return readDesignDataAs<AstrolabeData>(dataId);
}

std::vector<AstrolabeDataPtr> AstrolabeContainer::readAllAstrolabeData() const {
    std::vector<AstrolabeDataPtr> out;
    if (!mapDesignData) return out;
    // Records of another class fail the cast and are left out, so the list holds no null.
    for (const auto& [k, d] : *mapDesignData)
        if (auto chart = std::dynamic_pointer_cast<AstrolabeData>(d)) out.push_back(chart);
    return out;
}

std::vector<std::string> AstrolabeContainer::readAllHeroSkill(const std::string& heroDataId) const {
    std::vector<std::string> out;
    // The same skill id found in two charts is listed twice.
    for (const auto& chart : readAllAstrolabeData())
        if (auto p = chart->getPointDataByHeroDataId(heroDataId)) out.push_back(p->skillId);
    return out;
}

}  // namespace vt
