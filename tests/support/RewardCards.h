#pragma once
// A reward as a screen's card receives it: what the design grants beside what the player already owns of it,
// so a card that shows the wrong one of the two is caught.
#include <cstdint>
#include <memory>

#include "widgets/cards/RewardUiData.h"

namespace vt::test {

inline std::shared_ptr<RewardUiData> grantedReward(int32_t type, double granted, double owned) {
    auto r = std::make_shared<RewardUiData>();
    r->type = type;
    r->designAmount = granted;
    r->curAmount = owned;
    return r;
}

}  // namespace vt::test
