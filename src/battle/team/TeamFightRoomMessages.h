/*
 * Declares plain data classes for the co-op fight's traffic, with no logic beyond default values.
 * The number given to Msg is the message's type, and the optional second argument is the base it
 * extends: the stage-ready, init-units, cancel and finish requests pass TeamFightRoomRequest there
 * and so carry a room id. The random match request names an instance instead. Classes with data
 * list their own members in VT_FIELDS in declaration order, so a new member needs an entry there
 * too.
 */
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
#include "core/net/Msg.h"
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
    // Names the base besides the own members, where VT_FIELDS takes own members alone.
    VT_FIELDS_OF(DUserTacticalDetailInfo, userId, userName, seat, isRobot)
};
using DUserTeamFightSnapshotPtr = std::shared_ptr<DUserTeamFightSnapshot>;

class CTeamFightRandomMatch : public Msg<1038001> {
public:
    std::string instId;
    VT_FIELDS(instId)
};

class STeamFightMatchingSuccess : public Msg<1038002> {
public:
    static constexpr int32_t CODE_SUCCESS = 0;
    static constexpr int32_t CODE_ERROR_DURING_PUNISHMENT = -1;
    static constexpr int32_t CODE_ERROR_INSTANCE_NOT_FOUND = -2;
    static constexpr int32_t CODE_ERROR_USER_LEVEL_NOT_PERMITTED = -3;
    static constexpr int32_t CODE_ERROR_ALREADY_IN_ROOM = -4;
    static constexpr int32_t CODE_ERROR_HERO_LESS_THAN_TWO = -5;
    static constexpr int32_t CODE_ERROR_NO_PET = -6;
    // Starts as success, so a refusal has to set its code explicitly.
    int32_t code = CODE_SUCCESS;
    int32_t quitPunishmentLeft = 0;  // minutes
    int32_t syncCenterSeat = 0;
    std::string guid;
    std::string instId;
    // Empty optional and empty map are different states; test for presence before reading.
    std::optional<std::map<std::string, amf::Value>> mapRewards;
    VT_FIELDS(code, quitPunishmentLeft, syncCenterSeat, guid, instId, mapRewards)
};

class STeamFightMatchingTimeout : public Msg<1038003> {};

// A room request: the room's id besides the service id.
class TeamFightRoomRequest : public NetServiceMessage {
public:
    // Holds -1 until a room is filled in, so an unset id differs from room 0.
    int32_t roomId = -1;
    VT_FIELDS_OF(NetServiceMessage, roomId)
};

class CTeamFightStageReady : public Msg<1038005, TeamFightRoomRequest> {};

class STeamFightStageReady : public Msg<1038006> {};

class CTeamFightInitUnits : public Msg<1038007, TeamFightRoomRequest> {
public:
    // Null until set. Copies of the request share the same CFightStart.
    std::shared_ptr<CFightStart> fightMsg;
    VT_FIELDS(fightMsg)
};

class STeamFightMatchingUserChange : public Msg<1038011> {
public:
    std::optional<std::string> serviceId;
    int32_t roomId = -1;
    // A message about leaving has to set this to false.
    bool join = true;
    std::optional<std::vector<DUserTeamFightSnapshotPtr>> userSnapshots;
    // Names the leavers by seat, whereas userSnapshots holds whole members. Either list may be
    // absent, whatever join says.
    std::optional<std::vector<int32_t>> leaveUserIdxs;  // seats
    VT_FIELDS(serviceId, roomId, join, userSnapshots, leaveUserIdxs)
};

class CTeamFightMatchingCancel : public Msg<1038012, TeamFightRoomRequest> {};

class STeamFightChangeSyncCenter : public Msg<1038014> {};

class CTeamFightFinished : public Msg<1038108, TeamFightRoomRequest> {
public:
    std::shared_ptr<CFightResult> fightMsg;
    VT_FIELDS(fightMsg)
};

class STeamFightFinished : public Msg<1038109> {
public:
    // These numbers are local to this message: -1 is a missing room here, but a running punishment
    // in STeamFightMatchingSuccess. Compare a code with the constants of its own class.
    static constexpr int32_t CODE_SUCCESS = 0;
    static constexpr int32_t CODE_ERROR_ROOM_NOT_FOUND = -1;
    static constexpr int32_t CODE_ERROR_FIGHT_GUID_NOT_MATCH = -2;
    static constexpr int32_t CODE_ERROR_USER_SNAPSHOT_NOT_FOUND = -3;
    static constexpr int32_t CODE_ERROR_USER_NOT_FOUND = -4;
    int32_t code = CODE_SUCCESS;
    bool reSent = false;
    bool bWin = false;
    // Null by default, so check it before reading the fight's outcome.
    std::shared_ptr<SFightServerAuth> fightMsg;
    std::optional<std::vector<std::shared_ptr<DRewardInfo>>> instRewards;
    int32_t teamFightSuccessTimes = 0;
    VT_FIELDS(code, reSent, bWin, fightMsg, instRewards, teamFightSuccessTimes)
};

class STeamFightForceQuit : public Msg<1038110> {
public:
    std::string userId;
    bool isSelf = false;
    std::optional<std::vector<std::string>> unitIds;
    VT_FIELDS(userId, isSelf, unitIds)
};

}  // namespace vt
