/*
 * Finds runtime records by trimmed id; a map that was never set answers null like an unknown id.
 */
#include "core/data/DynamicDataManager.h"

#include "core/base/Utility.h"

namespace vt {

std::shared_ptr<DynamicData> DynamicDataManager::readDynamicData(const std::optional<std::string>& id) const {
    if (!id || !_mapDynamicData) return nullptr;
    auto it = _mapDynamicData->find(Utility::trim(*id));
    return it == _mapDynamicData->end() ? nullptr : it->second;
}

}  // namespace vt
