#pragma once
// One buff icon's record, built by the buff when it is put on its unit, for the HUD.
#include <cstdint>
#include <memory>
#include <string>

namespace vt {

struct BattleBuffUiData {
    std::string buffId;     // the buff's serial id on its unit: the key for removal
    int32_t buffType = 0;   // selects the icon
    double endTime = 0;     // seconds the buff still had to run when the record was built
    bool isDeBuff = false;  // selects the icon family
};

using BattleBuffUiDataPtr = std::shared_ptr<BattleBuffUiData>;

}  // namespace vt
