/*
 * Finds a favour level's bonus by exact key; the pointer form refers into this record's map, the
 * other copies it.
 */
#include "model/tables/HeroOptions.h"

namespace vt {

AttributeMap HeroFavourData::readAttribute(int32_t favourLevel) const {
    const AttributeMap* m = levelBonus(favourLevel);
    return m ? *m : AttributeMap{};
}

const AttributeMap* HeroFavourData::levelBonus(int32_t favourLevel) const {
    auto it = levelAttributes.find(favourLevel);
    return it == levelAttributes.end() ? nullptr : &it->second;
}

}  // namespace vt
