#pragma once
// The payment bill handed to the platform layer: the zone server's bill record copied field by field. The
// launcher defines the class ("vt.updater.logic.platform.PlatformTopUpBillInfo") and the game makes it by that
// name (ShellAgentEntry), so both sides compile its fields from this header alone. Its two operations make
// objects by class name on the launcher's side and are defined there (launcher/platform/PlatformEvents.cpp).
#include <memory>
#include <string>

namespace vt {

struct PlatformTopUpBillInfo {
    static constexpr const char* CLASS_NAME = "vt.updater.logic.platform.PlatformTopUpBillInfo";
    double price = 0;  // the amount to pay
    std::string billNo;
    std::string orderId;
    std::string billTitle;  // the payment SDK's product name
    std::string userId;
    std::string platformType;
    std::string zoneId;
    std::string dataId;  // the payment SDK's product id
    std::string signData;
    std::string notifyUri;
    std::string rechargeType;
    std::string payInfo;  // extra data for the payment SDK

    static constexpr const char* TOP_UP_RESULT_REQUEST = "vt.topup.msg.CTopUpResultRequest";
    // A new object of the named class, null (and a trace line) when the program has none.
    static std::shared_ptr<void> getObject(const std::string& clazzName);
    // The top-up result request made by name, with this bill's orderId, billNo, rechargeType and dataId; null
    // when the program has no such class.
    std::shared_ptr<void> createCTopUpResultRequest() const;
};

}  // namespace vt
