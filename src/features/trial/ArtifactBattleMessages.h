#pragma once
// The artifact trial's fight finish and revive with their replies, and the code reply that refuses any trial
// request (group 27).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/net/Msg.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/Fields.h"
#include "platform/amf/Value.h"

namespace vt {

class SArtifactBattleCodeResponse : public Msg<1027001> {
public:
    int32_t code = 0;
    VT_FIELDS(code)
};

class CArtifactBattleFinishRequest : public Msg<1027004> {
public:
    std::string guid;
    int32_t difficulty = 0;
    VT_FIELDS(guid, difficulty)
};

// The trial state (battleInfo) is not read yet: it stays a generic value.
class SArtifactBattleFinishResponse : public Msg<1027005> {
public:
    std::string entranceId;
    int32_t difficulty = 0;
    int32_t star = 0;
    amf::Value battleInfo;
    bool bWin = false;
    std::vector<DRewardInfoPtr> rewards;
    double money = 0;
    bool reSent = false;
    VT_FIELDS(entranceId, difficulty, star, battleInfo, bWin, rewards, money, reSent)
};

class CArtifactBattleReviveRequest : public Msg<1027006> {
public:
    std::string lastGuid;
    int32_t difficulty = 0;
    VT_FIELDS(lastGuid, difficulty)
};

class SArtifactBattleReviveResponse : public Msg<1027007> {
public:
    static constexpr int32_t STATUS_SUCCESS = 1;
    static constexpr int32_t STATUS_FAIL_FIGHT_NOT_EXIST = -1;
    static constexpr int32_t STATUS_FAIL_FIGHT_CAN_NOT_REVIVE = -2;
    std::string guid;
    int32_t difficulty = 0;
    DRewardInfoPtr consume;
    int32_t status = 0;
    bool reSent = false;
    VT_FIELDS(guid, difficulty, consume, status, reSent)
};

void registerArtifactBattleMessageClasses();

}  // namespace vt
