#pragma once
// The item messages: opening treasure boxes (1025001/1025002) and resolving a hero's fragments
// (1025003/1025004).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "core/net/NetMessage.h"
#include "model/wire/DRewardInfo.h"

namespace vt {

class COpenTreasureBoxRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1025001;
    COpenTreasureBoxRequest() { msgNum = MSG_NUM; }
    std::string boxID;
    int32_t number = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("boxID", boxID);
        f("number", number);
    }
};

class SOpenTreasureBoxResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1025002;
    static constexpr int32_t STATUS_SUCCESS = 1;
    static constexpr int32_t STATUS_FAIL_DATA_NOT_EXIST = -1;
    static constexpr int32_t STATUS_FAIL_AMOUNT_NOT_ENOUGH = -2;
    SOpenTreasureBoxResponse() { msgNum = MSG_NUM; }
    std::optional<std::vector<DRewardInfoPtr>> rewards;  // none: nothing came out
    std::string boxID;
    int32_t number = 0;
    int32_t status = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("rewards", rewards);
        f("boxID", boxID);
        f("number", number);
        f("status", status);
    }
};

class CResolveFragmentRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1025003;
    CResolveFragmentRequest() { msgNum = MSG_NUM; }
    std::string heroDataId;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("heroDataId", heroDataId);
    }
};

class SResolveFragmentResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1025004;
    static constexpr int32_t SUCCESS = 1;
    static constexpr int32_t FAIL_AMOUNT_NOT_ENOUGH = -1;
    SResolveFragmentResponse() { msgNum = MSG_NUM; }
    int32_t code = 0;
    std::string heroDataId;
    std::vector<DRewardInfoPtr> addRewards;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("code", code);
        f("heroDataId", heroDataId);
        f("addRewards", addRewards);
    }
};

}  // namespace vt
