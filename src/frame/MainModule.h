#pragma once
// The module of the shared top bar ("PanelTop"): it copies the player's money, cash and energy to the bar and
// to the home screen after a feature changed them, shows the fighting power as the sum of the six strongest
// heroes, sets the bar's help buttons for the screen being shown, records whether the platform can share, and
// answers the bar's five buttons (top-up, energy purchase, money shop, help, share).
//
// The top-up, purchase, shop and tutorial features live above this library: the program installs what the
// module calls of them as a TopBarFeatureLink; until then those buttons do nothing and no help page shows. The
// home screen takes the values through IHomeTopValues.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/main/BaseModule.h"
#include "core/base/Installed.h"

namespace vt {

class TopBarFeatureLink : public Installed<TopBarFeatureLink> {
public:
    virtual void showTopUp() {}                              // TopUpModule.showPanel
    virtual void buyEnergyConfirm(bool mark) { (void)mark; }  // PurchaseModule.onBuyEnergyConfirm
    virtual bool moneyShopOpen() { return false; }           // GuideModule.openMoneyShop
    virtual std::string moneyShopId() { return ""; }         // StoreContainer's storeIdMap.moneyShopId
    virtual void showStore(const std::string& storeId) { (void)storeId; }  // StoreModule.showPanel
    virtual bool helpVisible(int32_t type) { (void)type; return false; }   // GuideContainer.readHelpVisible
    virtual std::string helpRes(int32_t type) { (void)type; return ""; }    // GuideContainer.readHelpRes
};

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
