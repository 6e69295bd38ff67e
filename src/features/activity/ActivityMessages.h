/*
 * Defines three request and reply pairs, where each request has an odd number and its reply the
 * next even one. The guid ties a fight together: the start reply hands it out and the settlement
 * request sends it back.
 */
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
#include "core/net/Msg.h"
#include "model/user/UserActivityGroupData.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/Value.h"

namespace vt {

class CActivityRewardRequest : public Msg<1013001> {
public:
    std::string groupId;
    std::string instId;
    bool isDouble = false;
    VT_FIELDS(groupId, instId, isDouble)
};

// Success is 1 and refusals are negative. ActivityModule::handleError turns these codes into
// texts.
class SActivityRewardResp : public Msg<1013002> {
public:
    static constexpr int32_t CODE_SUCCESS = 1;
    static constexpr int32_t ERROR_CODE_INSTANCE_DATA_NOT_EXIST = -1;
    static constexpr int32_t ERROR_CODE_USER_LEVEL_TOO_LOW = -2;
    static constexpr int32_t ERROR_CODE_DOUBLE_TIME_INVALID = -3;
    static constexpr int32_t ERROR_CODE_TIMES_NOT_ENOUGH = -4;
    static constexpr int32_t ERROR_CODE_COOLING_DOWN = -5;
    static constexpr int32_t ERROR_CODE_NOT_OPEN = -6;
    static constexpr int32_t ERROR_CODE_DOUBLE_ITEM_NOT_ENOUGH = -7;
    int32_t code = CODE_SUCCESS;
    std::optional<std::string> guid;
    std::optional<std::map<std::string, amf::Value>> mapRewards;
    VT_FIELDS(code, guid, mapRewards)
};

class CActivityFightFinish : public Msg<1013003> {
public:
    std::string guid;
    VT_FIELDS(guid)
};

// The codes are numbered apart from SActivityRewardResp's: -1 is a lacking double item here but
// missing instance data there, so handleError must not be given them.
class SActivityFightFinish : public Msg<1013004> {
public:
    static constexpr int32_t ERROR_CODE_DOUBLE_ITEM_NOT_ENOUGH = -1;
    static constexpr int32_t ERROR_CODE_AUTH_TASK_NOT_FOUND = -2;
    int32_t code = 1;
    bool bWin = false;
    bool isDouble = false;
    // The day's total, which replaces the record's count rather than being added to it.
    int32_t dailyTimes = 0;
    double lastFightTime = 0;
    std::optional<std::vector<DRewardInfoPtr>> instRewards;
    // When true, the client shows the rewards but does not add them to the player again.
    bool reSent = false;
    VT_FIELDS(code, bWin, isDouble, dailyTimes, lastFightTime, instRewards, reSent)
};

class CActivityRefreshUserData : public Msg<1013005> {};

class SActivityRefreshUserData : public Msg<1013006> {
public:
    // When absent, the player's records stay untouched and the group list is still shown.
    std::optional<std::vector<std::shared_ptr<DUserActivityGroupInfo>>> infoList;
    VT_FIELDS(infoList)
};

void registerActivityMessageClasses();

}  // namespace vt
