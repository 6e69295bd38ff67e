#pragma once
// The sweep screen's last row: the extra rewards of the whole sweep. The fight rows are the campaign's own
// records (SweepUiData).
#include <memory>
#include <vector>

#include "widgets/cards/RewardUiData.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

class SweepOtherBounsUiData : public ListItemData {
public:
    std::vector<std::shared_ptr<RewardUiData>> bonusAry;
};

}  // namespace vt
