#pragma once
// Raised by the bag detail's buttons: the entry it shows.
#include "display/base/DisplayEvent.h"
#include "widgets/cards/RewardUiData.h"

namespace vt {

class BagItemEvent : public DisplayEvent {
public:
    BagItemEvent(const std::string& type, RewardUiDataPtr data) : DisplayEvent(type), bagData(std::move(data)) {}
    RewardUiDataPtr bagData;
};

}  // namespace vt
