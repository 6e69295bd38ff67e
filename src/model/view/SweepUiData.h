#pragma once
// The sweep screen's records: one row per sweep fight with its player exp and its reward lines, and what a mode
// asks of the sweep screen ("PanelSweep"). The campaign fills them and the battle view's list shows them as they
// are: one class for both, so a program linking both has one definition.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "widgets/cards/RewardUiData.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

class SweepRewardUiData {
public:
    RewardUiDataPtr bonusData;
    bool isTarget = false;  // the item the player is farming: framed
};
using SweepRewardUiDataPtr = std::shared_ptr<SweepRewardUiData>;

class SweepUiData : public ListItemData {
public:
    std::string id;  // chapter | stage | sweep number
    int32_t index = 0;
    int64_t playerExp = 0;
    std::vector<SweepRewardUiDataPtr> bonusAry;
};
using SweepUiDataPtr = std::shared_ptr<SweepUiData>;

class IPanelSweep {
public:
    static constexpr const char* ID = "PanelSweep";
    virtual ~IPanelSweep() = default;
    // The extra rewards, merged, become a last row; none without extras.
    virtual void showSweepBonusList(const std::vector<SweepUiDataPtr>& sweeps,
                                    const std::optional<std::vector<RewardUiDataPtr>>& extra) = 0;
    virtual void registerBackCallback(std::function<void()> fn) = 0;
};

}  // namespace vt
