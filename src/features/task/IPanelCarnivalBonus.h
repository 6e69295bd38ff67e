#pragma once
// What the carnival controller tells the carnival screen ("PanelCarnivalBonus"), its view records and its UI
// events. The screen implements it and keeps what it gets before it has built itself; the controller fetches it
// from the UI root on every use, which makes it when there is none.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/base/DisplayEvent.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

// One task row.
class CarnivalBonusUiData {
public:
    static constexpr int32_t BONUS_RECEIVE = 0, BONUS_NOT_CAN_RECEIVE = 1, BONUS_CAN_RECEIVE = 2;
    std::string id;
    std::string describe;
    int32_t curNum = 0;
    int32_t targetNum = 0;
    std::optional<std::vector<RewardUiDataPtr>> bonusList;
    int32_t state = BONUS_NOT_CAN_RECEIVE;
};
using CarnivalBonusUiDataPtr = std::shared_ptr<CarnivalBonusUiData>;

// One tag tab of the left-hand column.
class CarnivalTabUiData {
public:
    std::string id;
    std::string name;
    int32_t index = 0;
    bool isSelected = false;
    bool isTipsVisible = false;
    int32_t state = -1;   // no new or recommended badge
    int32_t lastTime = 0;  // no time left
    std::string overFlowActivityId;  // the tag's overflow item, once the tag was opened
};
using CarnivalTabUiDataPtr = std::shared_ptr<CarnivalTabUiData>;

class CarnivalBonusDayEvent : public DisplayEvent {
public:
    CarnivalBonusDayEvent(const std::string& type, int32_t day) : DisplayEvent(type), tabIndex(day) {}
    int32_t tabIndex = 0;
};

class CarnivalBonusTabEvent : public DisplayEvent {
public:
    CarnivalBonusTabEvent(const std::string& type, CarnivalTabUiDataPtr tab) : DisplayEvent(type), tabData(std::move(tab)) {}
    CarnivalTabUiDataPtr tabData;
};

class CarnivalBonusEvent : public DisplayEvent {
public:
    CarnivalBonusEvent(const std::string& type, CarnivalBonusUiDataPtr row) : DisplayEvent(type), bonusData(std::move(row)) {}
    CarnivalBonusUiDataPtr bonusData;
};

class IPanelCarnivalBonus {
public:
    static constexpr const char* ID = "PanelCarnivalBonus";
    static constexpr const char* EVENT_PANEL_CARNIVAL_BONUS_DAY_CHANGE_CLICK = "event_panel_carnival_bonus_day_change_click";
    static constexpr const char* EVENT_PANEL_CARNIVAL_BONUS_TAB_CHANGE_CLICK = "event_panel_carnival_bonus_tab_change_click";
    static constexpr const char* EVENT_PANEL_CARNIVAL_BONUS_RECEIVE_CLICK = "event_panel_carnival_bonus_receive_click";
    static constexpr const char* EVENT_PANEL_CARNIVAL_BONUS_SHOP_BUY_CLICK = "event_panel_carnival_bonus_shop_buy_click";
    virtual ~IPanelCarnivalBonus() = default;
    virtual void curDay(int32_t day) = 0;
    virtual void activityLastDay(int32_t days) = 0;
    virtual void receiveLastDay(int32_t days) = 0;
    virtual void setDayTips(int32_t day, bool on) = 0;
    virtual void setActivityTab(const std::vector<CarnivalTabUiDataPtr>& tabs) = 0;
    virtual void showCarnivalBonusList(const std::vector<CarnivalBonusUiDataPtr>& rows) = 0;
    // Redraws the row of that id, then sets the selected tag's tip to whether a row can still be received.
    virtual void refreshData(const CarnivalBonusUiDataPtr& row) = 0;
    virtual void showCarnivalShop(const CarnivalTabUiDataPtr& tab, const RewardUiDataPtr& goods, int32_t fullPrice,
                                  int32_t price, bool bought, bool buyEnabled) = 0;
    virtual void refreshBuyState(bool bought) = 0;
};

}  // namespace vt
