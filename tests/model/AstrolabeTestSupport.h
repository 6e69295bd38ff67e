/*
 * Builds astrolabe point and bonus records for tests from a few arguments; fields without an
 * argument keep their class defaults.
 */
#pragma once
// Astrolabe table records for tests: a point and a chart bonus with the few fields a case sets.
#include <memory>
#include <string>

#include "model/tables/AstrolabeContainer.h"

namespace vt::test {

// The percentage and the raise are fractions, so 0.05 stands for 5 %. The skill id is derived from
// the point id: point 4 gets sk4.
inline AstrolabePointPtr astrolabePoint(const std::string& id, const std::string& hero, int32_t type, double pct,
                                        double value, bool gold = false, double raise = 0) {
    auto p = std::make_shared<AstrolabePointAttribute>();
    p->pointId = id;
    p->heroId = hero;
    p->attributeType = type;
    p->percentage = pct;
    p->value = value;
    p->pointType = gold ? AstrolabePointAttribute::ASTROLABE_POINT_TYPE_GOLD
                        : AstrolabePointAttribute::ASTROLABE_POINT_TYPE_NORMAL;
    p->globlePercentage = raise;
    p->skillId = "sk" + id;
    return p;
}

// With the default arguments the bonus carries quota type 0 and quota 0.
inline AstrolabeAttributePtr astrolabeBonus(int32_t type, double value, int32_t quotaType = 0, int32_t quota = 0) {
    auto b = std::make_shared<AstrolabeAttribute>();
    b->attrType = type;
    b->value = value;
    b->quotaType = quotaType;
    b->quotaValue = quota;
    return b;
}

}  // namespace vt::test
