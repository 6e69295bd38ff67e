#pragma once
// The view records of the top-up screen: a product row, a VIP level's privilege page, and the events that carry
// them back to the module.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/base/DisplayEvent.h"
#include "widgets/cards/RewardUiData.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

class InpourUiData : public ListItemData {
public:
    std::string id;
    std::string name;
    std::string description;
    std::string price;
    bool isShowPrice = true;
    bool isRecommend = false;
    std::string res;
    bool isYellow = false;
    bool isCanBuy = true;
    int32_t lastDay = 0;  // days left of a month card; -1 for a permanent card
};
using InpourUiDataPtr = std::shared_ptr<InpourUiData>;

class VipRightUiData : public ListItemData {
public:
    static constexpr int32_t CAN_BUY = 0, NOT_CAN_BUY = 1, IS_BUY = 2;
    std::string name;
    int32_t level = 0;
    std::vector<RewardUiDataPtr> bonusList;
    int32_t giftOriginalPrice = 0;
    int32_t giftPrice = 0;
    int32_t giftState = CAN_BUY;
    std::string intro;
};
using VipRightUiDataPtr = std::shared_ptr<VipRightUiData>;

class InpourEvent : public DisplayEvent {
public:
    using DisplayEvent::DisplayEvent;
    InpourUiDataPtr inpourData;
};

class VipRightEvent : public DisplayEvent {
public:
    using DisplayEvent::DisplayEvent;
    VipRightUiDataPtr rightUiData;
};

}  // namespace vt
