#include "launcher/ext/OskelExt.h"

#include <memory>

#include "platform/runtime/Console.h"

namespace vt {

namespace {
std::unique_ptr<OskelExt>& oskel() {
    static std::unique_ptr<OskelExt> o;
    return o;
}
std::unique_ptr<WqExt>& wq() {
    static std::unique_ptr<WqExt> w;
    return w;
}
void trace(const std::string& line) { runtime::Console::write(line); }
std::string num(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}
}  // namespace

OskelExt& OskelExt::instance() {
    if (!oskel()) oskel() = std::make_unique<OskelExt>();
    return *oskel();
}

void OskelExt::resetForTests() { oskel().reset(); }

const natives::ContextPtr& OskelExt::context() {
    if (!context_) {
        context_ = openExtension(EXTENSION_ID);
        context_->onStatus([this](const natives::StatusEvent& e) {
            // The level carries the login token: only the tag is traced.
            trace("OskelExt status: " + e.code);
            auto copy = listeners_;
            for (auto& l : copy) l(e);
        });
    }
    return context_;
}

// --- WqExt

WqExt& WqExt::instance() {
    if (!wq()) wq() = std::make_unique<WqExt>();
    return *wq();
}

void WqExt::resetForTests() { wq().reset(); }

amf::Value WqExt::call(const std::string& fn, std::vector<amf::Value> args) {
    return OskelExt::instance().context()->call(fn, args);
}

void WqExt::initSDK() {
    trace("WqExt.initSDK");
    if (inited_) {
        trace("WqExt.initSDK: started already");
        return;
    }
    call("wq_function_init");
    inited_ = true;
}
void WqExt::login() { trace("WqExt.login"); call("wq_function_login"); }
void WqExt::switchAccount() { trace("WqExt.switchAccount"); call("wq_function_switch_account"); }
bool WqExt::exitGame() {
    trace("WqExt.exitGame");
    const amf::Value answer = call("wq_function_exit_game");
    return !(answer.isBool() && !answer.asBool());
}
bool WqExt::hasAntiAddictionQuery() {
    trace("WqExt.hasAntiAddictionQuery");
    return answerText(call("wq_function_has_anti_addiction_query")) == "true";
}
void WqExt::antiAddictionQuery() { trace("WqExt.antiAddictionQuery"); call("wq_function_anti_addiction_query"); }
void WqExt::pay(double moneyAmount, const std::string& productName, const std::string& productId,
                const std::string& appName, const std::string& appUserName, const std::string& appUserId,
                const std::string& cpInfo, const std::string& appUserLevel, const std::string& serverId,
                const std::string& appExt1) {
    trace("WqExt.pay " + num(moneyAmount) + " " + productName + " " + productId + " " + appName + " " + appUserName +
          " " + appUserId + " " + cpInfo + " " + appUserLevel + " " + serverId + " " + appExt1);
    call("wq_function_pay", {amf::Value(moneyAmount), amf::Value(productName), amf::Value(productId),
                             amf::Value(appName), amf::Value(appUserName), amf::Value(appUserId), amf::Value(cpInfo),
                             amf::Value(appUserLevel), amf::Value(serverId), amf::Value(appExt1)});
}
void WqExt::enterUserCenter() { trace("WqExt.enterUserCenter"); call("wq_function_enter_user_center"); }
bool WqExt::isShowUserCenter() {
    trace("WqExt.isShowUserCenter");
    return answerText(call("wq_function_is_show_user_center")) == "true";
}
void WqExt::other() { trace("WqExt.other"); call("wq_function_other"); }
void WqExt::logout() { trace("WqExt.logout"); call("wq_function_logout"); }
std::string WqExt::getChannel() { trace("WqExt.getChannel"); return answerText(call("wq_function_getchannel")); }
void WqExt::oskelSubmitExtendData(const std::string& type, const std::string& jsonData) {
    trace("WqExt.oskelSubmitExtendData " + type + " " + jsonData);
    call("wq_function_oskel_submit_extend_data", {amf::Value(type), amf::Value(jsonData)});
}
void WqExt::initOSKELConfig() { trace("WqExt.initOSKELConfig"); call("wq_function_init_oskel_config"); }

// --- PruvExt

PruvExt& PruvExt::instance() {
    static PruvExt p;
    return p;
}

amf::Value PruvExt::call(const std::string& fn, std::vector<amf::Value> args) {
    return OskelExt::instance().context()->call(fn, args);
}

void PruvExt::oskelInit(const std::string& appId, const std::string& channel) {
    trace("PruvExt.oskelInit " + appId + " " + channel);
}
void PruvExt::oskelLogin(const std::string& oskelId, const std::string& loginType) {
    trace("PruvExt.oskelLogin " + oskelId + " " + loginType);
    call("pruv_function_oskel_login", {amf::Value(oskelId), amf::Value(loginType)});
}
void PruvExt::roleCreate(const std::string& accountId, const std::string& serverId) {
    trace("PruvExt.roleCreate " + accountId + " " + serverId);
    call("pruv_function_role_create", {amf::Value(accountId), amf::Value(serverId)});
}
void PruvExt::roleLogin(const std::string& accountId, const std::string& serverId, int32_t levelId) {
    trace("PruvExt.roleLogin " + accountId + " " + serverId + " " + std::to_string(levelId));
    call("pruv_function_role_login", {amf::Value(accountId), amf::Value(serverId), amf::Value(levelId)});
}
void PruvExt::roleLogout() { trace("PruvExt.roleLogout"); call("pruv_function_role_logout"); }
void PruvExt::registDeviceToken(const std::string& t) {
    trace("PruvExt.registDeviceToken");  // the device token stays out of the log
    call("pruv_function_regist_device_token", {amf::Value(t)});
}
void PruvExt::receivePushMessage(const std::string& m) {
    trace("PruvExt.receivePushMessage " + m);
    call("pruv_function_receive_push_message", {amf::Value(m)});
}
void PruvExt::openPushMessage(const std::string& m) {
    trace("PruvExt.openPushMessage " + m);
    call("pruv_function_open_push_message", {amf::Value(m)});
}
void PruvExt::onRecharge(const std::string& transactionId, const std::string& goodsId, const std::string& currencyAmount,
                         const std::string& currencyType, const std::string& payChannel, int32_t orderStatus) {
    trace("PruvExt.onRecharge " + transactionId + " " + goodsId + " " + currencyAmount + " " + currencyType + " " +
          payChannel + " " + std::to_string(orderStatus));
    call("pruv_function_on_recharge", {amf::Value(transactionId), amf::Value(goodsId), amf::Value(currencyAmount),
                                       amf::Value(currencyType), amf::Value(payChannel), amf::Value(orderStatus)});
}
void PruvExt::onTaskBegin(const std::string& taskId, const std::string& taskType) {
    trace("PruvExt.onTaskBegin " + taskId + " " + taskType);
    call("pruv_function_on_task_begin", {amf::Value(taskId), amf::Value(taskType)});
}
void PruvExt::onTaskComplete(const std::string& taskId, const std::string& desc, int32_t result) {
    trace("PruvExt.onTaskComplete " + taskId + " " + desc + " " + std::to_string(result));
    call("pruv_function_on_task_complete", {amf::Value(taskId), amf::Value(desc), amf::Value(result)});
}
void PruvExt::setEvent(const std::string& identifier) {
    trace("PruvExt.setEvent " + identifier);
    call("pruv_function_set_event", {amf::Value(identifier)});
}
void PruvExt::lost(const std::string& reason, const std::string& coinType, double lost, double left) {
    trace("PruvExt.lost " + reason + " " + coinType + " " + num(lost) + " " + num(left));
    call("pruv_function_lost", {amf::Value(reason), amf::Value(coinType), amf::Value(lost), amf::Value(left)});
}
void PruvExt::gain(const std::string& reason, const std::string& coinType, double gained, double left) {
    trace("PruvExt.gain " + reason + " " + coinType + " " + num(gained) + " " + num(left));
    call("pruv_function_gain", {amf::Value(reason), amf::Value(coinType), amf::Value(gained), amf::Value(left)});
}
void PruvExt::purchaseItem(const std::string& itemId, const std::string& itemType, int32_t count,
                           int32_t virtualCurrency, const std::string& currencyType, const std::string& consumePoint,
                           int32_t levelId) {
    trace("PruvExt.purchaseItem " + itemId + " " + itemType + " " + std::to_string(count) + " " +
          std::to_string(virtualCurrency) + " " + currencyType + " " + consumePoint + " " + std::to_string(levelId));
    call("pruv_function_purchase_item", {amf::Value(itemId), amf::Value(itemType), amf::Value(count),
                                         amf::Value(virtualCurrency), amf::Value(currencyType),
                                         amf::Value(consumePoint), amf::Value(levelId)});
}
void PruvExt::consumeItem(const std::string& itemId, const std::string& itemType, int32_t itemCount,
                          const std::string& reason, int32_t levelId) {
    trace("PruvExt.consumeItem " + itemId + " " + itemType + " " + std::to_string(itemCount) + " " + reason + " " +
          std::to_string(levelId));
    call("pruv_function_consume_item", {amf::Value(itemId), amf::Value(itemType), amf::Value(itemCount),
                                        amf::Value(reason), amf::Value(levelId)});
}
void PruvExt::getItem(const std::string& itemId, const std::string& itemType, int32_t itemCount,
                      const std::string& reason, int32_t levelId) {
    trace("PruvExt.getItem " + itemId + " " + itemType + " " + std::to_string(itemCount) + " " + reason + " " +
          std::to_string(levelId));
    call("pruv_function_get_item", {amf::Value(itemId), amf::Value(itemType), amf::Value(itemCount),
                                    amf::Value(reason), amf::Value(levelId)});
}
std::string PruvExt::getVersionName() { trace("PruvExt.getVersionName"); return answerText(call("pruv_function_get_version_name")); }
std::string PruvExt::getChannel() { trace("PruvExt.getChannel"); return answerText(call("pruv_function_get_channel")); }
std::string PruvExt::getAppId() { trace("PruvExt.getAppId"); return answerText(call("pruv_function_get_appid")); }
std::string PruvExt::getDeviceId() { trace("PruvExt.getDeviceId"); return answerText(call("pruv_function_get_device_id")); }

}  // namespace vt
