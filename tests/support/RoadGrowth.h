#pragma once
// The road's growth between chapters, shared by the road tests and the tutorial road's benchmark: which hero of
// the formation the experience items go to next, and up to which level.
#include <algorithm>
#include <string>
#include <vector>

#include "model/wire/DUserInfo.h"

namespace vt::test::road {

// The heroes of the formation from chapter 3 on.
inline const std::vector<std::string> GROWTH_TEAM = {"HC001", "HC014", "HC013", "h002"};

struct LevelStep {
    std::string dataId;   // empty: every hero of the team stands at the player's level
    int32_t toLevel = 0;  // the lowest level among the others above it, the player's at most
};

// The team's hero furthest below the player's level, raised to the next level another of them stands at, so the
// items spread over the team instead of making one hero strong.
inline LevelStep nextLevelStep(const DUserInfo& user, const std::vector<std::string>& team = GROWTH_TEAM) {
    auto levelOf = [&](const std::string& dataId) {
        for (const auto& h : user.allHeroes)
            if (h && h->dataId == dataId) return h->level;
        return 0;
    };
    LevelStep step{{}, user.level};
    for (const auto& dataId : team) {
        const int32_t level = levelOf(dataId);
        if (level >= user.level) continue;
        if (step.dataId.empty() || level < levelOf(step.dataId)) {
            if (!step.dataId.empty()) step.toLevel = std::min(step.toLevel, levelOf(step.dataId));
            step.dataId = dataId;
        } else {
            step.toLevel = std::min(step.toLevel, level);
        }
    }
    return step;
}

}  // namespace vt::test::road
