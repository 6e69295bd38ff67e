#pragma once
// The energy purchase: how many purchases are left today and what the next costs (the table's count plus the
// VIP level's extra, the price by purchases already made), the confirmation, one request and the server's
// answer applied to the player record. No screen of its own: the top bar's energy button and the story line
// call it. The server decides; the client's count and price only word the dialog and spare a refused request.
#include <cstdint>
#include <memory>
#include <string>

#include "app/main/BaseModule.h"
#include "core/base/Installed.h"
#include "core/net/Msg.h"

namespace vt {

class PurchaseData;

class CPurchaseEnergyRequest : public Msg<1029001> {};

class SPurchaseEnergyResponse : public Msg<1029002> {
public:
    static constexpr int32_t SUCCESS = 0, DATA_IS_NULL = 1, TIME_NOT_ENOUGH = 2, CASH_NOT_ENOUGH = 3;
    int32_t usedBuyEnergyTime = 0;
    double buyTime = 0;
    int32_t uCash = 0;
    int32_t uEnergy = 0;
    int32_t status = SUCCESS;
    VT_FIELDS(usedBuyEnergyTime, buyTime, uCash, uEnergy, status)
};

// The stage list's energy redraw after a purchase, installed by the program; until then nothing.
class PurchaseFeatureLink : public Installed<PurchaseFeatureLink> {
public:
    virtual void energyBought() {}
};

class PurchaseModule : public BaseModule, public std::enable_shared_from_this<PurchaseModule> {
public:
    static constexpr const char* REASON = "ENERGY_BUY";
    static std::shared_ptr<PurchaseModule> instance() { return readModule<PurchaseModule>(); }

    void initDesignData() override;
    void initNetwork() override;

    // With mark, purchases left and cash are checked before the confirmation is offered.
    void onBuyEnergyConfirm(bool mark);
    static int32_t readAddEnergyTime();
    static int32_t readConsume(const PurchaseData& data, int32_t usedTime);
    void onClickBuyEnergy();
    void buyEnergyResponse(const std::shared_ptr<SPurchaseEnergyResponse>& msg);

    int32_t timesLeft() const { return left_; }
    int32_t price() const { return price_; }

private:
    int32_t left_ = 0, price_ = 0;
};

}  // namespace vt
