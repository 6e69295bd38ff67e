#pragma once
// A rival's stored line-up as the battle's enemies, for the modes that fight another player's formation (the
// arena, the resource war, the friendly duel).
#include <vector>

#include "model/hero/Hero.h"
#include "model/user/UserTacticalData.h"

namespace vt {

// The line-up's heroes in slot order, empty slots skipped, each knowing its formation slot.
std::vector<HeroPtr> rivalEnemies(const UserTacticalData& rival);

}  // namespace vt
