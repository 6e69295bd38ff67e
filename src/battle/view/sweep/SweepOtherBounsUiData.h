#pragma once
// The sweep screen's rows: one per sweep fight, and one for the extra rewards of the whole sweep.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "widgets/cards/RewardUiData.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

struct SweepRewardUiData {
    std::shared_ptr<RewardUiData> bonusData;
    bool isTarget = false;  // the item the player is farming
};

class SweepUiData : public ListItemData {
public:
    std::string id;  // chapter, stage and fight number joined by "|"
    int32_t index = 0;
    int64_t playerExp = 0;
    std::optional<std::vector<SweepRewardUiData>> bonusAry;
};

class SweepOtherBounsUiData : public ListItemData {
public:
    std::vector<std::shared_ptr<RewardUiData>> bonusAry;
};

}  // namespace vt
