#pragma once
// The top-up messages (group 1024): the bill of a product (1024001/1024002), the credit pushed once the payment
// service reported (1024006), the VIP gift bag bought with cash (1024003/1024004) and the refusal of any of them
// (1024099). The store-channel requests are only readable here; the sandbox store of a local build sends the
// result report 1024005 for a bill it paid. The player's top-up state (2024001, 2024002) lives with the player
// record (model/user/UserTopUpData.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/net/Msg.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/FieldList.h"
#include "platform/amf/Value.h"

namespace vt {

struct PlatformTopUpBillInfo;

class DTopUpBillInfo : public amf::Typed {
public:
    static constexpr int32_t MSG_NUM = 2024003;
    double price = 0;
    std::string billNo;
    std::string orderId;
    std::string billTitle;
    std::string userId;
    std::string platformType;
    std::string zoneId;
    std::string dataId;
    std::string signData;
    std::string notifyUri;
    std::string rechargeType;
    std::string payInfo;
    VT_FIELDS_OF(amf::Typed, price, billNo, orderId, billTitle, userId, platformType, zoneId, dataId, signData,
                 notifyUri, rechargeType, payInfo)
    // The platform layer's bill with the same twelve fields.
    std::shared_ptr<PlatformTopUpBillInfo> createPlatformTopUpBillInfo() const;
};

class CTopUpRequest : public Msg<1024001> {
public:
    std::string topUpId;
    std::string billNo;
    std::string rechargeType;
    VT_FIELDS(topUpId, billNo, rechargeType)
};

class STopUpResponse : public Msg<1024002> {
public:
    std::shared_ptr<DTopUpBillInfo> bill;
    double monthCardTime = 0;
    double firstTopUpTime = 0;
    int32_t totalTopUpCash = 0;
    int32_t giveCash = 0;
    std::vector<DRewardInfoPtr> rewardList;
    VT_FIELDS(bill, monthCardTime, firstTopUpTime, totalTopUpCash, giveCash, rewardList)
};

class CBuyGifgBagRequest : public Msg<1024003> {
public:
    int32_t level = 0;
    VT_FIELDS(level)
};

class SBuyGifgBagResponse : public Msg<1024004> {
public:
    std::vector<DRewardInfoPtr> rewardList;
    int32_t afterCash = 0;
    VT_FIELDS(rewardList, afterCash)
};

class CTopUpResultRequest : public Msg<1024005> {
public:
    std::string orderId;
    std::string billNo;
    std::string appId;
    std::string rechargeType;
    std::string dataId;
    std::string sign;
    amf::Value transObject{amf::Null{}};
    VT_FIELDS(orderId, billNo, appId, rechargeType, dataId, sign, transObject)
};

class STopUpResultResponse : public Msg<1024006> {
public:
    std::string topUpId;
    std::string orderId;
    double monthCardTime = 0;
    double foreverMonthCardTime = 0;
    double firstTopUpTime = 0;
    int32_t totalTopUpCash = 0;
    int32_t giveCash = 0;
    int32_t firstUpState = 0;
    int32_t accumulateTopUp = 0;
    bool cashSignGetRewards = false;
    std::vector<DRewardInfoPtr> rewardList;
    VT_FIELDS(topUpId, orderId, monthCardTime, foreverMonthCardTime, firstTopUpTime, totalTopUpCash, giveCash,
              firstUpState, accumulateTopUp, cashSignGetRewards, rewardList)
};

class CAlipaySignDataRequest : public Msg<1024007> {
public:
    std::string billNo;
    double price = 0;
    std::string description;
    VT_FIELDS(billNo, price, description)
};

class SAlipaySignDataResponse : public Msg<1024008> {
public:
    std::string billNo;
    std::string signData;
    VT_FIELDS(billNo, signData)
};

class CUnionpayOrderIdRequest : public Msg<1024009> {
public:
    std::string billNo;
    std::string orderDescription;
    double price = 0;
    VT_FIELDS(billNo, orderDescription, price)
};

class SUnionpayOrderIdResponse : public Msg<1024010> {
public:
    std::string billNo;
    std::string orderId;
    VT_FIELDS(billNo, orderId)
};

class CUnionpayResultRequest : public Msg<1024011> {
public:
    std::string result;
    VT_FIELDS(result)
};

class CAppstoreTransactionComplete : public Msg<1024012> {
public:
    std::string productId;
    std::string billNo;
    std::string receipt;
    VT_FIELDS(productId, billNo, receipt)
};

class CGoogleplayUncompletePurchase : public Msg<1024013> {
public:
    std::string purchaseInfo;
    VT_FIELDS(purchaseInfo)
};

class CGoogleplayPurchaseInfo : public Msg<1024014> {
public:
    std::string info;
    std::string signature;
    VT_FIELDS(info, signature)
};

class STopUpError : public Msg<1024099> {
public:
    static constexpr int32_t MONTHLY_CARD_CD = -1, LEVEL_NO_ENOUGH = -2, CASH_NO_ENOUGH = -3, NO_REPEAT_BUY = -4,
                             PLATFORM_FAIL = -5, VERIFY_FAIL = -6, DATA_ID_NOT_EXIST = -7, BILL_NOT_EXIST = -8,
                             JAILBREAK_BUG = -9, OTHER_USER_INPOUR = -10, MONTH_FOREVER_CARD_REPEAT = -11,
                             REPET_INPOUR = -12, INVALID_INPOUR_ID = -13, TOPUP_DISABLED = -14;
    std::string topUpId;
    std::string orderId;
    int32_t code = -1;
    VT_FIELDS(topUpId, orderId, code)
    // The text key shown for a code; null for a code that shows nothing.
    static const char* textKeyOf(int32_t code);
};

// Every class of the group, registered under its number, in the module's order.
void registerTopUpMessages();

}  // namespace vt
