#pragma once
// Base of the runtime-record managers.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/data/DynamicData.h"

namespace vt {

class DynamicDataManager {
public:
    virtual ~DynamicDataManager() = default;

protected:
    // The entry under the trimmed id; null for a null id or when absent.
    std::shared_ptr<DynamicData> readDynamicData(const std::optional<std::string>& id) const;

    std::optional<std::map<std::string, std::shared_ptr<DynamicData>>> _mapDynamicData;
};

}  // namespace vt
