/*
 * Looks up design records by trimmed id; an absent table and an unknown id both answer null.
 */
#include "core/data/DesignDataContainer.h"

#include "core/base/Utility.h"

namespace vt {

DesignDataPtr DesignDataContainer::readDesignData(const std::optional<std::string>& id) const {
    if (!id || !mapDesignData) return nullptr;
    auto it = mapDesignData->find(Utility::trim(*id));
    return it == mapDesignData->end() ? nullptr : it->second;
}

}  // namespace vt
