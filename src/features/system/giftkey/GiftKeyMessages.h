#pragma once
// The gift-code messages (group 1035): the code as typed, and either what redeeming it granted or a refusal
// code. A code is redeemed by the zone server, which answers each account once per code.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "core/net/Msg.h"
#include "model/wire/DRewardInfo.h"

namespace vt {

class CUseGiftKeyRequest : public Msg<1035001> {
public:
    std::string giftkey;
    VT_FIELDS(giftkey)
};

class SUseGiftKeyResponse : public Msg<1035002> {
public:
    std::string dataId;
    std::optional<std::vector<std::shared_ptr<DRewardInfo>>> rewardInfoList;
    int32_t userCash = 0;
    VT_FIELDS(dataId, rewardInfoList, userCash)
};

class SGiftKeyUseCode : public Msg<1035003> {
public:
    static constexpr int32_t ERROR = -1;
    static constexpr int32_t ERROR_DATA_NOT_EXIST = -2;
    static constexpr int32_t ERROR_KEY_USED = -3;
    static constexpr int32_t ERROR_LIMIT_AMOUNT_USED = -4;
    static constexpr int32_t ERROR_WRONG_TIME_USED = -5;
    int32_t code = 0;
    VT_FIELDS(code)
};

}  // namespace vt
