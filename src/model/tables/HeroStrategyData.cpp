/*
 * Exact-key lookups of star and strengthen records and their attribute terms; a star or step
 * without a record is not replaced by a neighbouring one.
 */
#include "model/tables/HeroStrategyData.h"

namespace vt {

namespace {
// A missing key gives null from the pointer maps and 0 from the number map.
template <class M>
typename M::mapped_type find(const M& m, int32_t key) {
    auto it = m.find(key);
    return it == m.end() ? typename M::mapped_type{} : it->second;
}
}  // namespace

HeroStarAttributePtr HeroStarData::readAttribute(int32_t attributeId) const {
    return attributes ? find(*attributes, attributeId) : nullptr;
}

HeroStarDataPtr HeroStarStrategyData::readHeroStarData(int32_t star) const { return find(datas, star); }

double HeroStrengthenData::readAttribute(int32_t attributeId) const {
    return attributes ? find(*attributes, attributeId) : 0;
}

HeroStrengthenDataPtr HeroStrengthenStrategyData::readHeroStrengthenData(int32_t step) const { return find(datas, step); }

}  // namespace vt
