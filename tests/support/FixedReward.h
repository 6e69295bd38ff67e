#pragma once
// A design reward of one fixed amount (its least and its most the same), the shape nearly every test's table needs.
#include <cstdint>
#include <memory>
#include <string>

#include "model/tables/RewardData.h"

namespace vt::test {

inline RewardDataPtr fixedReward(int32_t type, const std::string& id, int32_t amount = 1) {
    auto r = std::make_shared<RewardData>();
    r->type = type;
    r->rewardDataID = id;
    r->amountMin = r->amountMax = amount;
    return r;
}

}  // namespace vt::test
