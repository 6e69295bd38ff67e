#pragma once
// The player's arena state, as far as grants reach it: the challenges left. The arena feature fills the rest
// (the ladder, rivals, reports) from its own replies.
#include <algorithm>
#include <cstdint>

#include "model/ModelLinks.h"
#include "model/UserFightData.h"

namespace vt {

class UserArena : public UserFightData {
public:
    int32_t currIndex = 0;
    int32_t minIndex = 0;
    int32_t challengeRemainCount = 0;
    int32_t challengeBuyCount = 0;
    int32_t rewardIndex = 0;
    bool hasNewReport = false;

    // Refused when the result would be below 0; a gain without overtop only while below the free amount, and
    // capped at it.
    bool changeChallengeRemainCount(int32_t count, bool overtop) {
        const int64_t sum = int64_t{challengeRemainCount} + count;
        if (sum < 0) return false;
        if (count < 0 || overtop) {
            challengeRemainCount = static_cast<int32_t>(std::min<int64_t>(sum, 2'000'000'000));
        } else {
            const int32_t free = ModelLinks::rules().arenaFreeChallengeAmount();
            if (challengeRemainCount < free) challengeRemainCount = static_cast<int32_t>(std::min<int64_t>(sum, free));
        }
        return true;
    }
};

}  // namespace vt
