#pragma once
// The preview of evolving an armor piece: the evolved piece's view and the view of each material it consumes.
// Empty for the last design of a line.
#include <memory>
#include <vector>

#include "widgets/cards/CardUiData.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class EquipEvolveUiData {
public:
    EquipUiDataPtr newEquip;  // null: the piece does not evolve
    std::vector<RewardUiDataPtr> evolveMaterials;
};
using EquipEvolveUiDataPtr = std::shared_ptr<EquipEvolveUiData>;

}  // namespace vt
