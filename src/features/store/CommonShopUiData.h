#pragma once
// The view records and UI events of the common shop screen: one tab, one goods row, and the three events the
// screen raises (a tab, a buy button, a refresh button).
#include <cstdint>
#include <memory>
#include <string>

#include "display/base/DisplayEvent.h"
#include "widgets/cards/RewardUiData.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

class CommonShopTabUiData : public ListItemData {
public:
    std::string id;
    std::string name;
    bool isEnabled = true;  // false: the shop is above the player's level
    bool isSelected = false;
};
using CommonShopTabUiDataPtr = std::shared_ptr<CommonShopTabUiData>;

class CommonShopGoodsUiData : public ListItemData {
public:
    RewardUiDataPtr goods;        // what one purchase grants; id is the commodity id, designAmount the pack size
    RewardUiDataPtr consumeData;  // the price: designAmount the price, curAmount what the player owns
    bool isNew = false;
    int32_t buyTimes = 0;  // 0 sold out, negative no limit
    bool soldOut() const { return buyTimes == 0; }
    bool affordable() const { return consumeData && consumeData->curAmount >= consumeData->designAmount; }
};
using CommonShopGoodsUiDataPtr = std::shared_ptr<CommonShopGoodsUiData>;

class CommonShopTabEvent : public DisplayEvent {
public:
    using DisplayEvent::DisplayEvent;
    CommonShopTabUiDataPtr tabData;
};

class CommonShopGoodsEvent : public DisplayEvent {
public:
    using DisplayEvent::DisplayEvent;
    CommonShopGoodsUiDataPtr goodsData;
    int32_t index = 0;
};

class CommonShopRefreshEvent : public DisplayEvent {
public:
    using DisplayEvent::DisplayEvent;
    std::string shopId;
};

}  // namespace vt
