#pragma once
// The preview of one more armor strengthen step: its cost, whether the player may take it, and the piece's
// attributes after it. Empty (cost 0, disabled) when the piece is at its cap.
#include <memory>

#include "model/tables/EquipContainer.h"

namespace vt {

class EquipStrengthenUiData {
public:
    double strengthenCostMoney = 0;
    bool strengthenEnabled = false;
    AttributeMap attributes;  // after one more step
};
using EquipStrengthenUiDataPtr = std::shared_ptr<EquipStrengthenUiData>;

}  // namespace vt
