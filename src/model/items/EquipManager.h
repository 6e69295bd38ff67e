#pragma once
// The single factory of armor and trinket records. It keeps no records: a piece lives in its hero's slot, a
// trinket in its hero's slot or the player's bag.
#include <cstdint>
#include <string>

#include "core/data/DynamicDataManager.h"
#include "model/items/Equip.h"
#include "model/items/Trinket.h"

namespace vt {

class EquipManager : public DynamicDataManager {
public:
    static EquipManager& instance();
    // A new piece of the design with the guid (empty for previews and default armor); the count is taken only
    // when it is 0 or more. A design the table lacks is logged, and the piece still made.
    EquipPtr createEquip(const std::string& dataId, const std::string& guid, int32_t strengthenCount = 0);
    // A piece filled from its message record, without the design check.
    EquipPtr createEquipByInfo(const DEquipInfo& info);
    // A new trinket with id and design only (level 0, no attributes); a design the table lacks is logged, and
    // the trinket still made.
    TrinketPtr createTrinket(const std::string& dataId, const std::string& guid);
    TrinketPtr createTrinketByInfo(const DTrinketInfo& info);

private:
    TrinketPtr newTrinket(const std::string& dataId, const std::string& guid, bool designKnown);
};

}  // namespace vt
