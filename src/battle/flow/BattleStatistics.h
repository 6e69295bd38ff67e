#pragma once
// BattleStatistics: the damage and healing one unit dealt in a battle (reflected damage counts for the reflector).
#include <string>

namespace vt {

struct BattleStatistics {
    std::string unitId;
    double damage = 0;
    double healing = 0;
};

}  // namespace vt
