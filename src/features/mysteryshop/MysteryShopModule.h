#pragma once
// The mystery shop: goods slots the server fills and refreshes (a free refresh each full hour, paid ones for
// cash), each bought with money or cash and then sold. The module builds the cards from its table and the
// player's slots, spares the requests the player cannot pay, and applies the replies. Its requests go straight
// to the link: no spinner, no awaited reply.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "core/base/Installed.h"
#include "display/base/DisplayEvent.h"
#include "features/mysteryshop/MysteryShopMessages.h"
#include "widgets/scroll/ListItemData.h"

namespace vt {

class MysteryGoodsUiData : public ListItemData {
public:
    std::string id;
    std::string name;
    int32_t type = 0;
    std::string smallResID;
    int32_t quality = 0;
    double goodsPrice = 0;
    int32_t coin = 100;  // 100 money, 200 cash
    bool isSlod = false;
    double curAmount = 1;
    bool isNew = false;
};
using MysteryGoodsUiDataPtr = std::shared_ptr<MysteryGoodsUiData>;

class MysteryShopEvent : public DisplayEvent {
public:
    using DisplayEvent::DisplayEvent;
    MysteryGoodsUiDataPtr goodsData;
    int32_t index = -1;
};

// The draw screen behind the second tab, installed by the program; until then the tab does nothing.
class MysteryShopFeatureLink : public Installed<MysteryShopFeatureLink> {
public:
    virtual void showLottery() {}
};

class PanelMysteryShop;

class MysteryShopModule : public BaseModule {
public:
    static constexpr const char* RESET_REASON = "MYSTERY_SHOP_RESET";
    static constexpr const char* BUY_REASON = "MYSTERY_SHOP_BUY";
    static std::shared_ptr<MysteryShopModule> instance() { return readModule<MysteryShopModule>(); }

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    void showPanel();
    void onClickMysteryShopRefresh();
    void onClickMysteryShopBuy(const MysteryGoodsUiDataPtr& goods, int32_t index);
    void onResetResponse(const std::shared_ptr<SMShopResetResponse>& msg);
    void onBuyResponse(const std::shared_ptr<SMShopBuyResponse>& msg);
    void onMysteryShopError(const std::shared_ptr<SMShopError>& msg);

    // The cards from the player's slots, in order.
    std::vector<MysteryGoodsUiDataPtr> buildGoodsList() const;
    // The price of the next paid refresh as the screen shows it: empty past the table.
    std::string refreshPriceText() const;
    // "HH:00": the next full hour of the device clock (24:00 after 23:00).
    static std::string nextFreeTimeText();

private:
    PanelMysteryShop* panel() const;
    void say(const std::string& text) const;
};

}  // namespace vt
