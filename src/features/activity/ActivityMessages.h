#pragma once
// The activity dungeons' messages (group 13): the fight's start and settlement and the refresh of the player's
// group records (2013001).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "core/net/NetMessage.h"
#include "model/user/UserActivityGroupData.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/Value.h"

namespace vt {

class CActivityRewardRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1013001;
    CActivityRewardRequest() { msgNum = MSG_NUM; }
    std::string groupId;
    std::string instId;
    bool isDouble = false;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("groupId", groupId);
        f("instId", instId);
        f("isDouble", isDouble);
    }
};

class SActivityRewardResp : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1013002;
    static constexpr int32_t CODE_SUCCESS = 1;
    static constexpr int32_t ERROR_CODE_INSTANCE_DATA_NOT_EXIST = -1;
    static constexpr int32_t ERROR_CODE_USER_LEVEL_TOO_LOW = -2;
    static constexpr int32_t ERROR_CODE_DOUBLE_TIME_INVALID = -3;
    static constexpr int32_t ERROR_CODE_TIMES_NOT_ENOUGH = -4;
    static constexpr int32_t ERROR_CODE_COOLING_DOWN = -5;
    static constexpr int32_t ERROR_CODE_NOT_OPEN = -6;
    static constexpr int32_t ERROR_CODE_DOUBLE_ITEM_NOT_ENOUGH = -7;
    SActivityRewardResp() { msgNum = MSG_NUM; }
    int32_t code = CODE_SUCCESS;
    std::optional<std::string> guid;
    std::optional<std::map<std::string, amf::Value>> mapRewards;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("code", code);
        f("guid", guid);
        f("mapRewards", mapRewards);
    }
};

class CActivityFightFinish : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1013003;
    CActivityFightFinish() { msgNum = MSG_NUM; }
    std::string guid;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("guid", guid);
    }
};

class SActivityFightFinish : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1013004;
    static constexpr int32_t ERROR_CODE_DOUBLE_ITEM_NOT_ENOUGH = -1;
    static constexpr int32_t ERROR_CODE_AUTH_TASK_NOT_FOUND = -2;
    SActivityFightFinish() { msgNum = MSG_NUM; }
    int32_t code = 1;
    bool bWin = false;
    bool isDouble = false;
    int32_t dailyTimes = 0;
    double lastFightTime = 0;
    std::optional<std::vector<DRewardInfoPtr>> instRewards;
    bool reSent = false;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("code", code);
        f("bWin", bWin);
        f("isDouble", isDouble);
        f("dailyTimes", dailyTimes);
        f("lastFightTime", lastFightTime);
        f("instRewards", instRewards);
        f("reSent", reSent);
    }
};

class CActivityRefreshUserData : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1013005;
    CActivityRefreshUserData() { msgNum = MSG_NUM; }
};

class SActivityRefreshUserData : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1013006;
    SActivityRefreshUserData() { msgNum = MSG_NUM; }
    std::optional<std::vector<std::shared_ptr<DUserActivityGroupInfo>>> infoList;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("infoList", infoList);
    }
};

void registerActivityMessageClasses();

}  // namespace vt
