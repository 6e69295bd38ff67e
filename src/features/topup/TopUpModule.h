#pragma once
// The top-up feature: the product list with the player's VIP progress, a purchase with real money (the bill
// asked of the server, handed to the platform layer's payment, the server's credit applied once the player
// confirms it), the VIP privilege pages and the VIP gift bags bought with cash. Only the credit push and the
// gift-bag reply change the player record; the module's own checks only spare a refused request.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/main/BaseModule.h"
#include "core/base/Installed.h"
#include "features/topup/TopUpMessages.h"
#include "features/topup/TopUpUiData.h"

namespace vt {

class IPanelInpour;
struct PlatformTopUpBillInfo;
class TopUpData;
class UserTopUpData;

// What the top-up flow needs of features it does not link, installed by the program; until then a guest is
// never asked to bind and no activity pane is refreshed.
class TopUpFeatureLink : public Installed<TopUpFeatureLink> {
public:
    virtual bool isBind() { return true; }
    // The settings screen's binding.
    virtual void bindAccount() {}
    // From the guest check on, the settings screen leads back to the top-up screen after a binding.
    virtual void returnToTopUpAfterBinding() {}
    // The activity screen below the top-up screen shows the new state.
    virtual void refreshFromTop(const std::string& panelId) { (void)panelId; }
};

class TopUpModule : public BaseModule, public std::enable_shared_from_this<TopUpModule> {
public:
    static constexpr const char* REASON = "TOPUP";
    static constexpr const char* GIFT_REASON = "TOPUP_BUYGIFG";
    static constexpr int64_t TAP_GUARD_MS = 2000;
    static constexpr int32_t PAY_SOURCE = 99;
    static std::shared_ptr<TopUpModule> instance() { return readModule<TopUpModule>(); }

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    void showPanel();
    // True when a VIP level from 1 to the player's own has its gift bag unbought.
    bool topUpIsVisible() const;

    void onClickInpourItem(const InpourUiDataPtr& row);
    void onClickVipRight();
    void onClickBuyGift(const VipRightUiDataPtr& page);
    void onNewTips();
    // The OK of the credit dialog.
    void applyCredit();

    // --- state (tests)
    const std::shared_ptr<STopUpResultResponse>& keptCredit() const { return credit_; }
    int32_t lastTipIndex() const { return lastTip_; }
    // The product rows in screen order, as the screen receives them.
    std::vector<InpourUiDataPtr> buildInpourList() const;
    // The privilege pages from level 0.
    std::vector<VipRightUiDataPtr> buildVipRightList() const;
    // The midnights passed since the month card's purchase (by the server's clock): 0 on the day of purchase;
    // -1 when none was bought. The card is in force from 0 to 29.
    static int32_t monthCardPassday(const UserTopUpData& t);
    // The sandbox store's result report of a bill it paid, sent to the zone server as a store reports it.
    static void reportSandboxPayment(const PlatformTopUpBillInfo& bill);
    // A tip index for the next pick: never the last one twice in a row.
    int32_t pickTip();

private:
    IPanelInpour* panel() const;
    void onError(const std::shared_ptr<STopUpError>& msg);
    void onBill(const std::shared_ptr<STopUpResponse>& msg);
    void onGiftBought(const std::shared_ptr<SBuyGifgBagResponse>& msg);
    void onCredit(const std::shared_ptr<STopUpResultResponse>& msg);
    void onPaymentEvent(const amf::Value& e, bool success);
    void setVipInfo(IPanelInpour& p, int32_t sum) const;
    InpourUiDataPtr rowOf(const TopUpData& product) const;

    int64_t lastTapMs_ = 0;
    bool tapped_ = false;
    InpourUiDataPtr tappedRow_;
    std::shared_ptr<STopUpResultResponse> credit_;
    VipRightUiDataPtr giftPage_;
    int32_t lastTip_ = -1;
};

}  // namespace vt
