#pragma once
// The tower's requests and replies (group 26). Tower replies answer status 0 for success.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "core/net/NetMessage.h"
#include "model/tables/RewardData.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/Fields.h"
#include "platform/amf/Value.h"

namespace vt {

class CInitTowerInfoRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1026001;
    CInitTowerInfoRequest() { msgNum = MSG_NUM; }
    bool isShowPanel = false;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("isShowPanel", isShowPanel);
    }
};

class SInitTowerInfoResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1026002;
    static constexpr int32_t INIT_SUCCESS = 0;
    static constexpr int32_t USER_LEVEL_NOT_ENOUGH = 1;
    static constexpr int32_t DESIGN_DATA_IS_NULL = 2;
    SInitTowerInfoResponse() { msgNum = MSG_NUM; }
    std::string groupId;
    std::string instanceId;
    std::optional<std::vector<std::shared_ptr<RewardData>>> dailyRewardList;
    bool isGetReward = false;
    bool showPanel = false;
    bool isdailyReward = false;
    int32_t status = INIT_SUCCESS;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("groupId", groupId);
        f("instanceId", instanceId);
        f("dailyRewardList", dailyRewardList);
        f("isGetReward", isGetReward);
        f("showPanel", showPanel);
        f("isdailyReward", isdailyReward);
        f("status", status);
    }
};

class CTowerInstanceRewardRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1026003;
    CTowerInstanceRewardRequest() { msgNum = MSG_NUM; }
    std::string groupId;
    std::string instanceId;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("groupId", groupId);
        f("instanceId", instanceId);
    }
};

class STowerInstanceRewardResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1026004;
    static constexpr int32_t SUCCESS = 0;
    static constexpr int32_t INSTANCE_DATA_NOT_EXIST = 1;
    static constexpr int32_t USER_LEVEL_NOT_ENOUGH = 2;
    static constexpr int32_t TIMES_NOT_ENOUGH = 3;
    STowerInstanceRewardResponse() { msgNum = MSG_NUM; }
    int32_t status = SUCCESS;
    std::string guid;
    std::map<std::string, amf::Value> rewardList;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("status", status);
        f("guid", guid);
        f("rewardList", rewardList);
    }
};

class CTowerFightFinish : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1026005;
    CTowerFightFinish() { msgNum = MSG_NUM; }
    std::string guid;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("guid", guid);
    }
};

class STowerFightFinish : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1026006;
    static constexpr int32_t SUCCESS = 0;
    static constexpr int32_t ENERGY_NOT_ENOUGH = -1;
    STowerFightFinish() { msgNum = MSG_NUM; }
    int32_t status = SUCCESS;
    bool bWin = false;
    int32_t dailyTimes = 0;
    std::optional<std::vector<DRewardInfoPtr>> instRewards;
    bool reSent = false;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("status", status);
        f("bWin", bWin);
        f("dailyTimes", dailyTimes);
        f("instRewards", instRewards);
        f("reSent", reSent);
    }
};

class CGetGroupRewardRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1026007;
    CGetGroupRewardRequest() { msgNum = MSG_NUM; }
};

class SGetGroupRewardResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1026008;
    static constexpr int32_t SUCCESS = 0;
    static constexpr int32_t DATA_IS_NULL = 1;
    static constexpr int32_t ERROR_TRINKET_MAX = 2;
    SGetGroupRewardResponse() { msgNum = MSG_NUM; }
    int32_t status = SUCCESS;
    std::string rGroupId;
    std::string rInstId;
    std::optional<std::vector<DRewardInfoPtr>> rewardInfo;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("status", status);
        f("rGroupId", rGroupId);
        f("rInstId", rInstId);
        f("rewardInfo", rewardInfo);
    }
};

// Registers the eight numbers with their classes (client and zone server alike).
void registerTowerMessageClasses();

}  // namespace vt
