#pragma once
// The task screen's claim events: a task, free-energy or mail row, and a friend's gift row.
#include <memory>
#include <string>

#include "display/base/DisplayEvent.h"
#include "model/view/BonusUiData.h"

namespace vt {

class BonusEvent : public DisplayEvent {
public:
    BonusEvent(const std::string& type, BonusUiDataPtr data) : DisplayEvent(type), bonusData(std::move(data)) {}
    BonusUiDataPtr bonusData;
};

class BonusFriendEvent : public DisplayEvent {
public:
    BonusFriendEvent(const std::string& type, BonusFriendUiDataPtr data)
        : DisplayEvent(type), bonusData(std::move(data)) {}
    BonusFriendUiDataPtr bonusData;
};

}  // namespace vt
