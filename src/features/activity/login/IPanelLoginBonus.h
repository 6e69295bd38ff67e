#pragma once
// The seven-day login screen ("PanelLoginBonus") as the seven-day login module drives it: one row per day, the
// list scrolled to a day, and one row redrawn after a claim. Its one UI event carries the tapped row.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/base/DisplayEvent.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class LoginBonusUiData {
public:
    static constexpr int32_t BONUS_NOT_CAN_RECEIVE = 0, BONUS_CAN_RECEIVE = 1, BONUS_RECEIVE = 2,
                             BONUS_NOT_RECEIVE = 3;
    int32_t day = 0;  // from 1; the key a row is found again by
    std::vector<RewardUiDataPtr> bonusList;
    int32_t state = BONUS_NOT_CAN_RECEIVE;
};
using LoginBonusUiDataPtr = std::shared_ptr<LoginBonusUiData>;

class LoginBonusEvent : public DisplayEvent {
public:
    explicit LoginBonusEvent(const std::string& type, LoginBonusUiDataPtr row = nullptr)
        : DisplayEvent(type), bonusData(std::move(row)) {}
    LoginBonusUiDataPtr bonusData;
};

class IPanelLoginBonus {
public:
    static constexpr const char* ID = "PanelLoginBonus";
    static constexpr const char* EVENT_PANEL_LOGIN_BONUS_RECEIVE_CLICK = "event_panel_login_bonus_receive_click";
    virtual ~IPanelLoginBonus() = default;
    virtual void showBonus(const std::vector<LoginBonusUiDataPtr>& rows, int32_t day) = 0;
    virtual void bonusDescribe(const std::string& text) = 0;
    virtual void bonusRes(const std::string& art) = 0;
    virtual void refreshBonus(const LoginBonusUiDataPtr& row) = 0;
};

}  // namespace vt
