/*
 * Collects the filled slots of a line-up and writes each hero's slot index into the hero record
 * itself.
 */
#include "frame/RivalLineup.h"

namespace vt {

std::vector<HeroPtr> rivalEnemies(const UserTacticalData& rival) {
    std::vector<HeroPtr> enemies;
    for (size_t i = 0; i < rival.heroSlots.size(); ++i)
        if (const auto& h = rival.heroSlots[i]) {
            // The slot, not the position in the result: heroes in slots 0 and 2 get 0 and 2.
            h->battleIdx = static_cast<int32_t>(i);
            enemies.push_back(h);
        }
    return enemies;
}

}  // namespace vt
