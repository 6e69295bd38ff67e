/*
 * Fills a rolled attribute from its record and, when a wear level is given, derives its colour
 * from the design's ranges.
 */
#include "model/hero/AttributeValue.h"

#include <algorithm>

#include "model/tables/EquipContainer.h"
#include "model/wire/DEquipInfo.h"

namespace vt {

void initAttributeValueByMsg(AttributeValue& a, const DAttributeValueInfo& info, int32_t wearLevel, int32_t quality) {
    a.type = info.type;
    a.value = info.value;
    if (wearLevel == -1) return;
    const auto& colours = EquipContainer::instance()->opts().randomAttributeColorMap;
    if (!colours) return;
    auto at = colours->find(wearLevel);
    if (at == colours->end() || !at->second) return;
    int32_t c = 5;  // no ranges for the type: nothing matches
    if (const auto& types = at->second->attributeTypeColor) {
        auto t = types->find(a.type);
        if (t != types->end() && t->second) c = t->second->colorOf(a.value);
    }
    // Quality caps the colour: range colour 4 on quality 3 gives 3, and so does the unmatched 5.
    a.color = std::min(c, quality);
}

}  // namespace vt
