#include "model/EquipContainer.h"

#include "core/Utility.h"

namespace vt {

std::shared_ptr<TrinketData> EquipContainer::readTrinketData(const std::string& id) const {
    auto it = trinketsDatas.find(id);  // most ids come without blanks: no trimmed copy for them
    if (it == trinketsDatas.end()) it = trinketsDatas.find(Utility::trim(id));
    return it == trinketsDatas.end() ? nullptr : it->second;
}

}  // namespace vt
