/*
 * Locks each weak target just long enough to copy its id.
 */
#include "battle/rules/DelayedAttEffect.h"

#include "battle/rules/BattleUnit.h"

namespace vt {

std::optional<std::vector<std::string>> DelayedAttEffect::effTargetIDs() const {
    // Three targets that are all gone give an empty list, not nullopt.
    if (!effTargets) return std::nullopt;
    std::vector<std::string> ids;
    ids.reserve(effTargets->size());
    for (const auto& w : *effTargets)
        if (auto u = w.lock()) ids.push_back(u->uuid);
    return ids;
}

}  // namespace vt
