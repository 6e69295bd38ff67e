#pragma once
// The sign-in calendar's screen ("PanelSignBonus") as the sign-in module drives it: one cell per day, the
// accumulate box (the next accumulated reward, current against total sign-ins) and one cell or the box's
// figure redrawn after a claim.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/base/DisplayEvent.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class SignBonusUiData {
public:
    static constexpr int32_t NOT_SING = 0, CAN_SING = 1, SIGNED = 2, VIP_DOUBLE_SIGN = 3, SIGN_OVERDUE = 4;
    int32_t day = 0;  // from 1
    RewardUiDataPtr bonus;
    int32_t state = NOT_SING;
    int32_t vipLevel = 0;  // the VIP level whose players get a second share; 0: none
};
using SignBonusUiDataPtr = std::shared_ptr<SignBonusUiData>;

class SignBonusEvent : public DisplayEvent {
public:
    explicit SignBonusEvent(const std::string& type, SignBonusUiDataPtr row = nullptr)
        : DisplayEvent(type), bonusData(std::move(row)) {}
    SignBonusUiDataPtr bonusData;
};

class IPanelSignBonus {
public:
    static constexpr const char* ID = "PanelSignBonus";
    static constexpr const char* EVENT_PANEL_SIGN_BONUS_RECEIVE_ACCUMULATE_CLICK =
        "event_panel_sign_bonus_receive_accumulate_click";
    static constexpr const char* EVENT_PANEL_SIGN_BONUS_RECEIVE_CLICK = "event_panel_sign_bonus_receive_click";
    virtual ~IPanelSignBonus() = default;
    virtual void showBonus(const std::vector<SignBonusUiDataPtr>& days, int32_t day) = 0;
    virtual void setAccumulateBonus(const std::vector<RewardUiDataPtr>& rewards, int32_t current, int32_t total) = 0;
    virtual void refreshBonus(const SignBonusUiDataPtr& day) = 0;
    virtual void refreshAccumulateDay(int32_t current, int32_t total) = 0;
};

}  // namespace vt
