#pragma once
// The gift-code messages (group 1035): the code as typed, and either what redeeming it granted or a refusal
// code. A code is redeemed by the zone server, which answers each account once per code.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "core/net/NetMessage.h"
#include "model/wire/DRewardInfo.h"

namespace vt {

class CUseGiftKeyRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1035001;
    CUseGiftKeyRequest() { msgNum = MSG_NUM; }
    std::string giftkey;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("giftkey", giftkey);
    }
};

class SUseGiftKeyResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1035002;
    SUseGiftKeyResponse() { msgNum = MSG_NUM; }
    std::string dataId;
    std::optional<std::vector<std::shared_ptr<DRewardInfo>>> rewardInfoList;
    int32_t userCash = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("dataId", dataId);
        f("rewardInfoList", rewardInfoList);
        f("userCash", userCash);
    }
};

class SGiftKeyUseCode : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1035003;
    static constexpr int32_t ERROR = -1;
    static constexpr int32_t ERROR_DATA_NOT_EXIST = -2;
    static constexpr int32_t ERROR_KEY_USED = -3;
    static constexpr int32_t ERROR_LIMIT_AMOUNT_USED = -4;
    static constexpr int32_t ERROR_WRONG_TIME_USED = -5;
    SGiftKeyUseCode() { msgNum = MSG_NUM; }
    int32_t code = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("code", code);
    }
};

}  // namespace vt
