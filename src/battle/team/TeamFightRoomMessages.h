#pragma once
// The co-op fight's matching, room and result messages (1038001-1038014 but the batch and the chat, 1038108-
// 1038110) and the member snapshot record 2038001. Room requests are service messages carrying the room's
// service id.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/msg/CFightResult.h"
#include "battle/flow/msg/CFightStart.h"
#include "battle/flow/msg/SFightServerAuth.h"
#include "core/base/OptionalField.h"
#include "core/net/NetMessage.h"
#include "core/net/NetServiceMessage.h"
#include "model/user/UserTacticalData.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/Value.h"

namespace vt {

// 2038001: one member of a room, with the formation it fights with.
class DUserTeamFightSnapshot : public DUserTacticalDetailInfo {
public:
    std::string userId;
    std::string userName;
    int32_t seat = 0;
    bool isRobot = false;
    void fields(amf::Fields& f) override {
        DUserTacticalDetailInfo::fields(f);
        f("userId", userId);
        f("userName", userName);
        f("seat", seat);
        f("isRobot", isRobot);
    }
};
using DUserTeamFightSnapshotPtr = std::shared_ptr<DUserTeamFightSnapshot>;

class CTeamFightRandomMatch : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1038001;
    CTeamFightRandomMatch() { msgNum = MSG_NUM; }
    std::string instId;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("instId", instId);
    }
};

class STeamFightMatchingSuccess : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1038002;
    static constexpr int32_t CODE_SUCCESS = 0;
    static constexpr int32_t CODE_ERROR_DURING_PUNISHMENT = -1;
    static constexpr int32_t CODE_ERROR_INSTANCE_NOT_FOUND = -2;
    static constexpr int32_t CODE_ERROR_USER_LEVEL_NOT_PERMITTED = -3;
    static constexpr int32_t CODE_ERROR_ALREADY_IN_ROOM = -4;
    static constexpr int32_t CODE_ERROR_HERO_LESS_THAN_TWO = -5;
    static constexpr int32_t CODE_ERROR_NO_PET = -6;
    STeamFightMatchingSuccess() { msgNum = MSG_NUM; }
    int32_t code = CODE_SUCCESS;
    int32_t quitPunishmentLeft = 0;  // minutes
    int32_t syncCenterSeat = 0;
    std::string guid;
    std::string instId;
    std::optional<std::map<std::string, amf::Value>> mapRewards;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("code", code);
        f("quitPunishmentLeft", quitPunishmentLeft);
        f("syncCenterSeat", syncCenterSeat);
        f("guid", guid);
        f("instId", instId);
        f("mapRewards", mapRewards);
    }
};

class STeamFightMatchingTimeout : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1038003;
    STeamFightMatchingTimeout() { msgNum = MSG_NUM; }
};

// A room request: the room's id besides the service id.
class TeamFightRoomRequest : public NetServiceMessage {
public:
    int32_t roomId = -1;
    void fields(amf::Fields& f) override {
        NetServiceMessage::fields(f);
        f("roomId", roomId);
    }
};

class CTeamFightStageReady : public TeamFightRoomRequest {
public:
    static constexpr int32_t MSG_NUM = 1038005;
    CTeamFightStageReady() { msgNum = MSG_NUM; }
};

class STeamFightStageReady : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1038006;
    STeamFightStageReady() { msgNum = MSG_NUM; }
};

class CTeamFightInitUnits : public TeamFightRoomRequest {
public:
    static constexpr int32_t MSG_NUM = 1038007;
    CTeamFightInitUnits() { msgNum = MSG_NUM; }
    std::shared_ptr<CFightStart> fightMsg;
    void fields(amf::Fields& f) override {
        TeamFightRoomRequest::fields(f);
        f("fightMsg", fightMsg);
    }
};

class STeamFightMatchingUserChange : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1038011;
    STeamFightMatchingUserChange() { msgNum = MSG_NUM; }
    std::optional<std::string> serviceId;
    int32_t roomId = -1;
    bool join = true;
    std::optional<std::vector<DUserTeamFightSnapshotPtr>> userSnapshots;
    std::optional<std::vector<int32_t>> leaveUserIdxs;  // seats
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("serviceId", serviceId);
        f("roomId", roomId);
        f("join", join);
        f("userSnapshots", userSnapshots);
        f("leaveUserIdxs", leaveUserIdxs);
    }
};

class CTeamFightMatchingCancel : public TeamFightRoomRequest {
public:
    static constexpr int32_t MSG_NUM = 1038012;
    CTeamFightMatchingCancel() { msgNum = MSG_NUM; }
};

class STeamFightChangeSyncCenter : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1038014;
    STeamFightChangeSyncCenter() { msgNum = MSG_NUM; }
};

class CTeamFightFinished : public TeamFightRoomRequest {
public:
    static constexpr int32_t MSG_NUM = 1038108;
    CTeamFightFinished() { msgNum = MSG_NUM; }
    std::shared_ptr<CFightResult> fightMsg;
    void fields(amf::Fields& f) override {
        TeamFightRoomRequest::fields(f);
        f("fightMsg", fightMsg);
    }
};

class STeamFightFinished : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1038109;
    static constexpr int32_t CODE_SUCCESS = 0;
    static constexpr int32_t CODE_ERROR_ROOM_NOT_FOUND = -1;
    static constexpr int32_t CODE_ERROR_FIGHT_GUID_NOT_MATCH = -2;
    static constexpr int32_t CODE_ERROR_USER_SNAPSHOT_NOT_FOUND = -3;
    static constexpr int32_t CODE_ERROR_USER_NOT_FOUND = -4;
    STeamFightFinished() { msgNum = MSG_NUM; }
    int32_t code = CODE_SUCCESS;
    bool reSent = false;
    bool bWin = false;
    std::shared_ptr<SFightServerAuth> fightMsg;
    std::optional<std::vector<std::shared_ptr<DRewardInfo>>> instRewards;
    int32_t teamFightSuccessTimes = 0;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("code", code);
        f("reSent", reSent);
        f("bWin", bWin);
        f("fightMsg", fightMsg);
        f("instRewards", instRewards);
        f("teamFightSuccessTimes", teamFightSuccessTimes);
    }
};

class STeamFightForceQuit : public NetMessage {
public:
    static constexpr int32_t MSG_NUM = 1038110;
    STeamFightForceQuit() { msgNum = MSG_NUM; }
    std::string userId;
    bool isSelf = false;
    std::optional<std::vector<std::string>> unitIds;
    void fields(amf::Fields& f) override {
        NetMessage::fields(f);
        f("userId", userId);
        f("isSelf", isSelf);
        f("unitIds", unitIds);
    }
};

}  // namespace vt
