#pragma once
// The fighting-power ranking screen ("PanelFightingRank") as the fighting-rank module drives it: the player's
// own place, the threshold rows, the three leading players with the place rewards, and the activity's end.
// Its one UI event carries the tapped threshold row.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/base/DisplayEvent.h"
#include "widgets/cards/RewardUiData.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

// A ranked player as the activity shows him; `rank` as the server sends it (0 or less: not placed).
class FightingRankUiData {
public:
    int32_t rank = 0;
    std::string userName;
    int32_t level = 0;
    std::optional<std::string> guildName = std::string();
    int32_t fighting = 0;
    std::optional<std::string> smallResID;
    std::optional<std::string> commonResID;
};
using FightingRankUiDataPtr = std::shared_ptr<FightingRankUiData>;

// A threshold row, or a place-reward entry of which only bonusList is used.
class FightingRankBonusUiData : public ListItemData {
public:
    std::string id;  // the threshold as decimal text: the key a row is found again by
    int32_t targetFighting = 0;
    int32_t fighting = 0;
    std::optional<std::vector<RewardUiDataPtr>> bonusList;
    bool isReceive = false;

    // Not claimed and reached (reaching the threshold exactly is enough).
    bool claimable() const { return !isReceive && fighting >= targetFighting; }
};
using FightingRankBonusUiDataPtr = std::shared_ptr<FightingRankBonusUiData>;

class FightingRankBonusEvent : public DisplayEvent {
public:
    explicit FightingRankBonusEvent(const std::string& type, FightingRankBonusUiDataPtr row = nullptr)
        : DisplayEvent(type), bonusData(std::move(row)) {}
    FightingRankBonusUiDataPtr bonusData;
};

class IPanelFightingRank {
public:
    static constexpr const char* ID = "PanelFightingRank";
    static constexpr const char* EVENT_PANEL_FIGHTING_RANK_BONUS_RECEIVE_CLICK = "event_panel_fighting_rank_bonus_receive_click";
    virtual ~IPanelFightingRank() = default;
    virtual void mySelfRankInfo(const FightingRankUiDataPtr& own) = 0;
    virtual void showFightingRankBonusList(const std::vector<FightingRankBonusUiDataPtr>& rows) = 0;
    virtual void initTop3Info(const std::optional<std::vector<FightingRankUiDataPtr>>& players,
                              const std::vector<FightingRankBonusUiDataPtr>& rewards) = 0;
    virtual void lastTime(double endMs) = 0;
    virtual void refreshData(const FightingRankBonusUiDataPtr& row) = 0;
};

}  // namespace vt
