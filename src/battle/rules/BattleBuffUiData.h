#pragma once
// The HUD's record of one buff on a unit.
#include <cstdint>
#include <string>

namespace vt {

struct BattleBuffUiData {
    std::string buffId;
    int32_t buffType = 0;
    double endTime = 0;  // seconds left
    bool isDeBuff = false;
};

}  // namespace vt
