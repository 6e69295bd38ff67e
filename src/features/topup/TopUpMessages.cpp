/*
 * Connects the top-up messages with the rest of the program in three independent ways: it turns a
 * bill from the server into the record the platform side takes, maps error codes to text keys, and
 * binds message numbers to their classes. No state is kept here, apart from what registration
 * hands to Module.
 */
#include "features/topup/TopUpMessages.h"

#include "app/main/PlatformTopUpBillInfo.h"
#include "app/main/ShellAgentEntry.h"
#include "core/base/Module.h"
#include "model/user/UserTopUpData.h"

namespace vt {

// Only ShellClassNotFound leads to the local record; any other exception passes on to the caller.
// The result can be null, so callers have to check it.
std::shared_ptr<PlatformTopUpBillInfo> DTopUpBillInfo::createPlatformTopUpBillInfo() const {
    std::shared_ptr<PlatformTopUpBillInfo> b;
    try {
        b = ShellAgentEntry::createPlatformTopUpBillInfoObject();
    } catch (const ShellClassNotFound&) {
        // A program started without the launcher has no class space: the record is the same struct.
        b = std::make_shared<PlatformTopUpBillInfo>();
    }
    // The launcher's side may hand back no object without throwing, and the copies below would
    // then dereference null.
    if (!b) return nullptr;
    // The fields are copied one by one, so a field added to both records reaches the platform only
    // when it is copied here as well.
    b->price = price;
    b->billNo = billNo;
    b->orderId = orderId;
    b->billTitle = billTitle;
    b->userId = userId;
    b->platformType = platformType;
    b->zoneId = zoneId;
    b->dataId = dataId;
    b->signData = signData;
    b->notifyUri = notifyUri;
    b->rechargeType = rechargeType;
    b->payInfo = payInfo;
    return b;
}

// Returns a key, not the text to show. The pointers are string literals, so they stay valid and
// nobody frees them.
const char* STopUpError::textKeyOf(int32_t code) {
    switch (code) {
        case MONTHLY_CARD_CD: return "TOPUP_FAIL_MONTHCARD_USING";
        case LEVEL_NO_ENOUGH: return "TOPUP_FAIL_NO_VIP_LEVEL";
        case CASH_NO_ENOUGH: return "TOPUP_FAIL_NO_CASH";
        case DATA_ID_NOT_EXIST: return "TOPUP_FAIL_DATA_ID_NOT_EXIST";
        case BILL_NOT_EXIST: return "TOPUP_FAIL_BILL_NOT_EXIST";
        case JAILBREAK_BUG: return "TOPUP_FAIL_APPSTORE_JAILBREAK_BUG";
        case OTHER_USER_INPOUR: return "TOPUP_FAIL_APPSTORE_OTHER_USER_TRANSACTION";
        // This key and the next lack the FAIL part of the others, so keys cannot be put together
        // from a common prefix.
        case MONTH_FOREVER_CARD_REPEAT: return "TOPUP_MONTH_FOREVER_CARD_REPEAT";
        case TOPUP_DISABLED: return "TOPUP_DISABLED";
        // A code without a key gives null; test for it before making a std::string of the result.
        default: return nullptr;
    }
}

void registerTopUpMessages() {
    Module::registerMessageClass<CTopUpRequest>(CTopUpRequest::MSG_NUM);
    Module::registerMessageClass<STopUpError>(STopUpError::MSG_NUM);
    Module::registerMessageClass<STopUpResponse>(STopUpResponse::MSG_NUM);
    // This line and the next spell their numbers out instead of using MSG_NUM, so a changed number
    // has to be edited here.
    Module::registerMessageClass<DFirstTopUp>(2024002);
    Module::registerMessageClass<DUserTopUpInfo>(2024001);
    Module::registerMessageClass<CBuyGifgBagRequest>(CBuyGifgBagRequest::MSG_NUM);
    Module::registerMessageClass<SBuyGifgBagResponse>(SBuyGifgBagResponse::MSG_NUM);
    Module::registerMessageClass<CTopUpResultRequest>(CTopUpResultRequest::MSG_NUM);
    Module::registerMessageClass<STopUpResultResponse>(STopUpResultResponse::MSG_NUM);
    Module::registerMessageClass<CAlipaySignDataRequest>(CAlipaySignDataRequest::MSG_NUM);
    Module::registerMessageClass<SAlipaySignDataResponse>(SAlipaySignDataResponse::MSG_NUM);
    Module::registerMessageClass<CUnionpayOrderIdRequest>(CUnionpayOrderIdRequest::MSG_NUM);
    Module::registerMessageClass<SUnionpayOrderIdResponse>(SUnionpayOrderIdResponse::MSG_NUM);
    Module::registerMessageClass<CUnionpayResultRequest>(CUnionpayResultRequest::MSG_NUM);
    Module::registerMessageClass<CAppstoreTransactionComplete>(CAppstoreTransactionComplete::MSG_NUM);
    Module::registerMessageClass<DTopUpBillInfo>(DTopUpBillInfo::MSG_NUM);
    Module::registerMessageClass<CGoogleplayUncompletePurchase>(CGoogleplayUncompletePurchase::MSG_NUM);
    Module::registerMessageClass<CGoogleplayPurchaseInfo>(CGoogleplayPurchaseInfo::MSG_NUM);
}

}  // namespace vt
