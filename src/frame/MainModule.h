#pragma once
// The module of the shared top bar ("PanelTop"): it copies the player's money, cash and energy to the bar and
// to the home screen after a feature changed them, shows the fighting power as the sum of the six strongest
// heroes, sets the bar's help buttons for the screen being shown, records whether the platform can share, and
// answers the bar's five buttons (top-up, energy purchase, money shop, help, share).
//
// The top-up, purchase, shop and tutorial features live above this library: they install what the module
// calls of them in hooks(); unset hooks do nothing. The home screen takes the values through IHomeTopValues.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/main/BaseModule.h"

namespace vt {

// What the top bar's values need of the home screen.
class IHomeTopValues {
public:
    virtual ~IHomeTopValues() = default;
    virtual void setMoney(double money) = 0;
    virtual void setCash(int32_t cash) = 0;
    virtual void setEnergy(int32_t current, int32_t maximum) = 0;
    virtual void setFighting(int32_t fighting) = 0;
};

class MainModule : public BaseModule {
public:
    struct Hooks {
        std::function<void()> showTopUp;                          // TopUpModule.showPanel
        std::function<void(bool)> buyEnergyConfirm;               // PurchaseModule.onBuyEnergyConfirm
        std::function<bool()> moneyShopOpen;                      // GuideModule.openMoneyShop
        std::function<std::string()> moneyShopId;                 // StoreContainer's storeIdMap.moneyShopId
        std::function<void(const std::string&)> showStore;        // StoreModule.showPanel
        std::function<bool(int32_t)> helpVisible;                 // GuideContainer.readHelpVisible
        std::function<std::string(int32_t)> helpRes;              // GuideContainer.readHelpRes
    };
    static Hooks& hooks();

    static std::shared_ptr<MainModule> instance() { return readModule<MainModule>(); }

    void initUICallback() override;

    // Money, cash and energy to the top bar and the home screen; nothing without a player record.
    void refreshTop();
    // The sum of the six strongest heroes' fighting numbers to the top bar and the home screen.
    void refreshFighting();
    // The six strongest heroes' sum: highest fighting number first, ties by design id in locale order; summed
    // in 64 bits and kept within the 32-bit range. 0 without a player record.
    static int32_t fightingOfSixStrongest();
    void showHelp(int32_t type, bool isSpecial = false);
    int32_t helpType() const { return _type; }
    bool shareOpen() const { return _shareOpen; }
    void setShareOpen(bool v);

    void onClickInpourCashBtn(const MessagePtr& msg);
    void onClickBuyEnergyBtn(const MessagePtr& msg);
    void onClickBuyMoneyBtn(const MessagePtr& msg);
    void onClickHelpBtn(const MessagePtr& msg);
    void onClickShareBtn(const MessagePtr& msg);
    void onClickCloseHelp();

private:
    int32_t _type = -1;
    bool _shareOpen = false;
};

}  // namespace vt
