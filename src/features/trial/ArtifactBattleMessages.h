#pragma once
// The artifact trial's fight finish and revive with their replies, and the code reply that refuses any trial
// request (group 27).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/net/NetMessage.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/Fields.h"
#include "platform/amf/Value.h"

namespace vt {

class SArtifactBattleCodeResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1027001;
    SArtifactBattleCodeResponse() { msgNum = MSG_NUM; }
    int32_t code = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("code", code);
    }
};

class CArtifactBattleFinishRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1027004;
    CArtifactBattleFinishRequest() { msgNum = MSG_NUM; }
    std::string guid;
    int32_t difficulty = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("guid", guid);
        f("difficulty", difficulty);
    }
};

// The trial state (battleInfo) is not read yet: it stays a generic value.
class SArtifactBattleFinishResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1027005;
    SArtifactBattleFinishResponse() { msgNum = MSG_NUM; }
    std::string entranceId;
    int32_t difficulty = 0;
    int32_t star = 0;
    amf::Value battleInfo;
    bool bWin = false;
    std::vector<DRewardInfoPtr> rewards;
    double money = 0;
    bool reSent = false;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("entranceId", entranceId);
        f("difficulty", difficulty);
        f("star", star);
        f("battleInfo", battleInfo);
        f("bWin", bWin);
        f("rewards", rewards);
        f("money", money);
        f("reSent", reSent);
    }
};

class CArtifactBattleReviveRequest : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1027006;
    CArtifactBattleReviveRequest() { msgNum = MSG_NUM; }
    std::string lastGuid;
    int32_t difficulty = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("lastGuid", lastGuid);
        f("difficulty", difficulty);
    }
};

class SArtifactBattleReviveResponse : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1027007;
    static constexpr int32_t STATUS_SUCCESS = 1;
    static constexpr int32_t STATUS_FAIL_FIGHT_NOT_EXIST = -1;
    static constexpr int32_t STATUS_FAIL_FIGHT_CAN_NOT_REVIVE = -2;
    SArtifactBattleReviveResponse() { msgNum = MSG_NUM; }
    std::string guid;
    int32_t difficulty = 0;
    DRewardInfoPtr consume;
    int32_t status = 0;
    bool reSent = false;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("guid", guid);
        f("difficulty", difficulty);
        f("consume", consume);
        f("status", status);
        f("reSent", reSent);
    }
};

void registerArtifactBattleMessageClasses();

}  // namespace vt
