#pragma once
// The view records of the task screen's rows: a task, free-energy or mail card, and a friend's energy gift.
// The task controller builds the task rows; the mail and friend records build their own.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "widgets/cards/RewardUiData.h"

namespace vt {

class BonusUiData {
public:
    static constexpr int32_t KIND_DAILY = 0, KIND_MAIN_LINE = 1, KIND_MAIL = 2;
    std::string id;
    std::string name;
    std::string description;
    std::optional<std::vector<RewardUiDataPtr>> bonusAry;
    int32_t type = KIND_DAILY;
    bool isReceive = false;
    int32_t ruleCurAmount = 0;
    int32_t ruleMaxAmount = 0;
    int32_t delDay = 0;
    std::string resID;
};
using BonusUiDataPtr = std::shared_ptr<BonusUiData>;

class BonusFriendUiData {
public:
    std::string id;  // the giver's gamer tag
    std::string name;
    int32_t level = 0;  // 0 hides the level
    std::string smallResID;
    bool isReceive = false;
    bool isCanReceive = true;
    int32_t sendEnergyNum = 2;
};
using BonusFriendUiDataPtr = std::shared_ptr<BonusFriendUiData>;

}  // namespace vt
