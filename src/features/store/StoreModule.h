#pragma once
// The shop module: the controller behind every shop of the shop table and the common shop screen. It opens a
// shop by id, builds the tab and goods records, tests purchases and refreshes before asking the server (the
// server decides every price and every outcome), applies the replies to the player record and runs the
// countdown to the shop's next free refresh.
//
// State: the shop shown, the goods record of the last purchase sent, and the owned 1000 ms countdown entry of
// the shown shop (replaced by the next showing, removed when it finds no time left, gone with the module at
// logout). One instance through readModule, replaced at logout.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/main/BaseModule.h"
#include "core/base/Installed.h"
#include "core/events/GlobalTimer.h"
#include "features/store/CommonShopUiData.h"
#include "features/store/StoreMessages.h"

namespace vt {

class IPanelCommonShop;
class RefreshPolicy;
class ShopData;

// What the shop logic needs of other features, installed by the program. Until then no open-shop activity is
// open and the tower has no shop.
class StoreFeatureLink : public Installed<StoreFeatureLink> {
public:
    // Whether an open open-shop activity lists this shop.
    virtual bool activityStoreOpen(const std::string& shopId) { (void)shopId; return false; }
    virtual std::string towerStoreId() { return ""; }
    virtual void refreshTowerTop() {}
};

class StoreModule : public BaseModule, public std::enable_shared_from_this<StoreModule> {
public:
    static constexpr int32_t CD_INTERVAL = 1000;
    static constexpr const char* REASON = "STORE";
    static constexpr const char* REASON_RESET = "STORE_RESET";
    static constexpr const char* UNKNOWN_CURRENCY = "你这是要用什么币刷新啊,臣妾没有";

    static std::shared_ptr<StoreModule> instance() { return readModule<StoreModule>(); }

    void initDesignData() override;
    void initNetwork() override;
    void initUICallback() override;

    void showPanel(const std::string& shopId);
    // Milliseconds from the device clock to the shop's next free refresh moment; none without refresh times.
    static std::optional<int64_t> getRemainCD(const std::string& shopId);
    static std::optional<int64_t> remainCD(const RefreshPolicy& policy, int64_t nowMs);
    // "1时2分3秒", "2分3秒", "3秒", or empty under a second.
    static std::string getCDTime(int64_t ms);
    void updateUIcdTime(const amf::Value& context);

    bool checkActivityStoreOpen(const std::string& shopId) const;
    void onClickChangeShop(const MessagePtr& msg);
    void onClickShopBuy(const MessagePtr& msg);
    void onClickRefreshGoods(const MessagePtr& msg);
    void onClickRefreshCashGoods(const MessagePtr& msg);

    void onShopError(const std::shared_ptr<SShopError>& msg);
    void onResetResponse(const std::shared_ptr<SShopResetResponse>& msg);
    void onBuyResponse(const std::shared_ptr<SShopBuyResponse>& msg);

    // --- state, for tests
    const std::string& showShopId() const { return _showShopId; }
    bool countdownRunning() const { return static_cast<bool>(cd_); }

private:
    IPanelCommonShop* panel() const;
    void showConfirmPanel(const std::string& text) const;
    void showText(const char* key) const;
    void updateShopContentView(const std::string& shopId, int32_t newSlots = 0);
    void updateUIGoodsList(const UserShopData& state, const ShopData& shop, int32_t newSlots);
    void setTimesAndCD(const std::string& shopId);
    bool consumeIsEnough(int32_t type, int64_t price) const;
    void sendReset(bool isFree);
    // The policy's refresh item is held in the amount one refresh uses.
    static bool ownsRefreshItems(const RefreshPolicy& policy);

    std::string _showShopId;
    CommonShopGoodsUiDataPtr _tempUiBuyData;
    TimerHandle cd_;
};

}  // namespace vt
