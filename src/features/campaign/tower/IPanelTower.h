/*
 * Rows, counters and daily rewards go to the screen through the pure virtual calls, and the
 * player's clicks come back as events named by the constants. Row records are shared by pointer,
 * so a TowerEvent can carry the same object that showTowerList handed over.
 */
#pragma once
// The tower screen's floor rows and challenge event, and what the tower module asks of the screen
// ("PanelTower"). The drawn screen implements it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/base/DisplayEvent.h"
#include "widgets/cards/RewardUiData.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

class TowerUiData : public ListItemData {
public:
    std::string id;
    int32_t towerIndex = 0;
    bool isPass = false;
    std::vector<RewardUiDataPtr> bonusList;
    bool isCurChallenge = false;
    std::string bonusDes;
};
using TowerUiDataPtr = std::shared_ptr<TowerUiData>;

class TowerEvent : public DisplayEvent {
public:
    explicit TowerEvent(const std::string& type, TowerUiDataPtr d = nullptr) : DisplayEvent(type), towerData(std::move(d)) {}
    TowerUiDataPtr towerData;
};

class IPanelTower {
public:
    static constexpr const char* ID = "PanelTower";
    static constexpr const char* EVENT_PANEL_TOWER_CHALLENGE_CLICK = "event_panel_tower_challenge_click";
    static constexpr const char* EVENT_PANEL_TOWER_RECIVE_DAILY_REWARD_CLICK = "event_panel_tower_recive_daily_reward_click";
    static constexpr const char* EVENT_PANEL_TOWER_SHOP_CLICK = "event_panel_tower_shop_click";
    virtual ~IPanelTower() = default;
    virtual void setItemNum(const std::vector<RewardUiDataPtr>& items, bool placeInTop) = 0;
    // Rows run from the bottom of the tower up: the drawn screen puts the first one at the foot of
    // the column. With climb set, it starts centred on the row below the marked one and slides up
    // to it.
    virtual void showTowerList(const std::vector<TowerUiDataPtr>& rows, bool climb) = 0;
    virtual void showDailyReward(const std::vector<RewardUiDataPtr>& rewards, bool today) = 0;
    virtual void isReceive(bool received) = 0;
};

}  // namespace vt
