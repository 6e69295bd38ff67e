#pragma once
// The publisher's extension ("kestova.ext.oskel"): one context shared by the login and payment SDK (WqExt) and
// the data-analytics SDK (PruvExt), made on first use. Each status event is traced by its type and tag (never
// its level, which carries the login token) and raised again, unchanged, to the wrapper's listeners.
#include <functional>
#include <string>
#include <vector>

#include "launcher/ext/ExtSupport.h"

namespace vt {

class OskelExt {
public:
    static constexpr const char* EXTENSION_ID = "kestova.ext.oskel";
    static OskelExt& instance();

    // Raises NativeExtensionMissing when the device has no such extension (the next use tries again).
    const natives::ContextPtr& context();
    using StatusListener = std::function<void(const natives::StatusEvent&)>;
    void addStatusListener(StatusListener fn) { listeners_.push_back(std::move(fn)); }

    static void resetForTests();

private:
    natives::ContextPtr context_;
    std::vector<StatusListener> listeners_;
};

// The login and payment SDK. Every operation traces its name (pay and the role report with their arguments).
class WqExt {
public:
    static WqExt& instance();
    bool inited() const { return inited_; }

    void initSDK();
    void login();
    void switchAccount();
    // Whether the SDK runs an exit flow of its own: a publisher's SDK opens its exit dialog and answers nothing;
    // one that has no dialog a player could see answers false, and the game asks by itself.
    bool exitGame();
    bool hasAntiAddictionQuery();
    void antiAddictionQuery();
    void pay(double moneyAmount, const std::string& productName, const std::string& productId,
             const std::string& appName, const std::string& appUserName, const std::string& appUserId,
             const std::string& cpInfo, const std::string& appUserLevel, const std::string& serverId,
             const std::string& appExt1);
    void enterUserCenter();
    bool isShowUserCenter();
    void other();
    void logout();
    std::string getChannel();
    // The role data as one JSON text.
    void oskelSubmitExtendData(const std::string& type, const std::string& jsonData);
    void initOSKELConfig();

    static void resetForTests();

private:
    amf::Value call(const std::string& fn, std::vector<amf::Value> args = {});
    bool inited_ = false;
};

// The publisher's data-analytics SDK. Every operation traces its name and arguments.
class PruvExt {
public:
    static constexpr const char* PRUVTASKTYPE_GUIDELINE = "GuideLine";
    static constexpr const char* PRUVTASKTYPE_MAINLINE = "MainLine";
    static constexpr const char* PRUVTASKTYPE_BRANCHLINE = "BranchLine";
    static constexpr const char* PRUVTASKTYPE_DAILY = "Daily";
    static constexpr const char* PRUVTASKTYPE_ACTIVITY = "Activity";
    static constexpr const char* PRUVTASKTYPE_OTHER = "Other";
    static constexpr int32_t ORDER_STATUS_SUCCESS = 0;
    static constexpr int32_t ORDER_STATUS_FAIL = 1;

    static PruvExt& instance();

    // Only traced: the SDK starts by itself.
    void oskelInit(const std::string& appId, const std::string& channel);
    void oskelLogin(const std::string& oskelId, const std::string& loginType);
    void roleCreate(const std::string& accountId, const std::string& serverId);
    void roleLogin(const std::string& accountId, const std::string& serverId, int32_t levelId);
    void roleLogout();
    void registDeviceToken(const std::string& deviceToken);
    void receivePushMessage(const std::string& msgLog);
    void openPushMessage(const std::string& msgLog);
    void onRecharge(const std::string& transactionId, const std::string& goodsId, const std::string& currencyAmount,
                    const std::string& currencyType, const std::string& payChannel, int32_t orderStatus);
    void onTaskBegin(const std::string& taskId, const std::string& taskType);
    void onTaskComplete(const std::string& taskId, const std::string& desc, int32_t result);
    void setEvent(const std::string& identifier);
    void lost(const std::string& reason, const std::string& coinType, double lost, double left);
    void gain(const std::string& reason, const std::string& coinType, double gained, double left);
    void purchaseItem(const std::string& itemId, const std::string& itemType, int32_t count, int32_t virtualCurrency,
                      const std::string& currencyType, const std::string& consumePoint, int32_t levelId);
    void consumeItem(const std::string& itemId, const std::string& itemType, int32_t itemCount,
                     const std::string& reason, int32_t levelId);
    void getItem(const std::string& itemId, const std::string& itemType, int32_t itemCount, const std::string& reason,
                 int32_t levelId);
    std::string getVersionName();
    std::string getChannel();
    std::string getAppId();
    // Up to three device ids joined by ",".
    std::string getDeviceId();

private:
    amf::Value call(const std::string& fn, std::vector<amf::Value> args = {});
};

}  // namespace vt
