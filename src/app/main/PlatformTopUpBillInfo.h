#pragma once
// The payment bill handed to the platform layer: the zone server's bill record copied field by field. The
// launcher defines the class ("vt.updater.logic.platform.PlatformTopUpBillInfo") and the game makes it by that
// name (ShellAgentEntry), so both sides compile it from this header alone.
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
};

}  // namespace vt
