#pragma once
// One effect of the attacker's own skill in progress that is not cast yet: due after the effect's active frame;
// its targets are chosen when it is cast.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/rules/DelayedEffect.h"

namespace vt {

class BattleUnit;

class DelayedAttEffect : public DelayedEffect {
public:
    DelayedAttEffect(int32_t startFrame, int32_t delayFrame) : DelayedEffect(startFrame, delayFrame) {}

    int32_t effIdx = -1;
    // Held weakly: a unit leaves the battle through its own disposal, never through this list.
    std::optional<std::vector<std::weak_ptr<BattleUnit>>> effTargets;
    bool bCasted = false;

    // The ids of the targets still alive as objects, in order; none without targets.
    std::optional<std::vector<std::string>> effTargetIDs() const;
    void dispose() { effTargets.reset(); }
};

}  // namespace vt
