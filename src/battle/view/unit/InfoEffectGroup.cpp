/*
 * Keeps effects in a map keyed by their type and passes disposal on to them.
 */
#include "battle/view/unit/InfoEffectGroup.h"

#include "platform/amf/Fields.h"

namespace vt {

InfoEffectPtr InfoEffectGroup::readEffect(const std::string& type) const {
    auto it = mapInfoEff.find(type);
    return it == mapInfoEff.end() ? nullptr : it->second;
}

// The key is copied from the effect's type here, so the effect must be filled before it is added.
void InfoEffectGroup::addEffect(const InfoEffectPtr& infoEff) {
    if (infoEff) mapInfoEff[infoEff->type] = infoEff;
}

void InfoEffectGroup::dispose() {
    for (auto& [type, e] : mapInfoEff)
        if (e) e->dispose();
    mapInfoEff.clear();
}

void InfoEffectGroup::fields(amf::Fields& f) {
    f("id", id);
    f("mapInfoEff", mapInfoEff);
}

}  // namespace vt
