/*
 * Declares the tower's wire records as four pairs in which an odd number asks and the next even
 * one answers, such as 1026001 and 1026002. TowerModule sends the requests and handles the
 * replies. A field travels by being named in its record's VT_FIELDS, so a new member has to be
 * added there too.
 */
#pragma once
// The tower's requests and replies (group 26). Tower replies answer status 0 for success.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "core/net/Msg.h"
#include "model/tables/RewardData.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/Fields.h"
#include "platform/amf/Value.h"

namespace vt {

class CInitTowerInfoRequest : public Msg<1026001> {
public:
    bool isShowPanel = false;
    VT_FIELDS(isShowPanel)
};

class SInitTowerInfoResponse : public Msg<1026002> {
public:
    // Status codes belong to their own message: 1 is a level too low here but a missing floor in
    // STowerInstanceRewardResponse.
    static constexpr int32_t INIT_SUCCESS = 0;
    static constexpr int32_t USER_LEVEL_NOT_ENOUGH = 1;
    static constexpr int32_t DESIGN_DATA_IS_NULL = 2;
    std::string groupId;
    std::string instanceId;
    // Without a list the module hands the screen an empty one.
    std::optional<std::vector<std::shared_ptr<RewardData>>> dailyRewardList;
    bool isGetReward = false;
    // When false, the module goes back to the tower screen and redraws its column, with the climb
    // if the floor has changed.
    bool showPanel = false;
    bool isdailyReward = false;
    int32_t status = INIT_SUCCESS;
    VT_FIELDS(groupId, instanceId, dailyRewardList, isGetReward, showPanel, isdailyReward, status)
};

class CTowerInstanceRewardRequest : public Msg<1026003> {
public:
    std::string groupId;
    std::string instanceId;
    VT_FIELDS(groupId, instanceId)
};

class STowerInstanceRewardResponse : public Msg<1026004> {
public:
    static constexpr int32_t SUCCESS = 0;
    static constexpr int32_t INSTANCE_DATA_NOT_EXIST = 1;
    static constexpr int32_t USER_LEVEL_NOT_ENOUGH = 2;
    static constexpr int32_t TIMES_NOT_ENOUGH = 3;
    int32_t status = SUCCESS;
    // Names the fight: the module gives it to the battle, and CTowerFightFinish carries the one
    // the battle reports.
    std::string guid;
    std::map<std::string, amf::Value> rewardList;
    VT_FIELDS(status, guid, rewardList)
};

class CTowerFightFinish : public Msg<1026005> {
public:
    std::string guid;
    VT_FIELDS(guid)
};

class STowerFightFinish : public Msg<1026006> {
public:
    static constexpr int32_t SUCCESS = 0;
    static constexpr int32_t ENERGY_NOT_ENOUGH = -1;
    int32_t status = SUCCESS;
    // Counts only together with SUCCESS; the module takes any other status as a loss.
    bool bWin = false;
    int32_t dailyTimes = 0;
    std::optional<std::vector<DRewardInfoPtr>> instRewards;
    // Set on a repeated reply: its rewards are listed on the result but not added to the user
    // again.
    bool reSent = false;
    VT_FIELDS(status, bWin, dailyTimes, instRewards, reSent)
};

class CGetGroupRewardRequest : public Msg<1026007> {};

class SGetGroupRewardResponse : public Msg<1026008> {
public:
    static constexpr int32_t SUCCESS = 0;
    static constexpr int32_t DATA_IS_NULL = 1;
    static constexpr int32_t ERROR_TRINKET_MAX = 2;
    int32_t status = SUCCESS;
    // These two ids choose the floor whose daily rewards are shown, while rewardInfo is what the
    // user is credited with.
    std::string rGroupId;
    std::string rInstId;
    std::optional<std::vector<DRewardInfoPtr>> rewardInfo;
    VT_FIELDS(status, rGroupId, rInstId, rewardInfo)
};

// Registers the eight numbers with their classes (client and zone server alike).
void registerTowerMessageClasses();

}  // namespace vt
