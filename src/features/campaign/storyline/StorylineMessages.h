#pragma once
// The story line's requests and replies (group 9) and its two nested records. Story replies answer 1 for
// success, except the elite reset (1009010) and the star-reward claim (1009012), which answer 0.
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/OptionalField.h"
#include "core/net/Msg.h"
#include "model/user/UserStorylineData.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/Fields.h"
#include "platform/amf/Value.h"

namespace vt {

using RewardInfoList = std::optional<std::vector<DRewardInfoPtr>>;

// 1009001: start a fight on a story stage.
class CStorylineRewardRequest : public Msg<1009001> {
public:
    std::string chapterId;
    std::string instId;
    VT_FIELDS(chapterId, instId)
};

// 1009002: the fight may start. mapRewards: the monsters drawn for the random spawns, handed to the battle.
class SStorylineRewards : public Msg<1009002> {
public:
    static constexpr int32_t CODE_SUCCESS = 1;
    static constexpr int32_t ERROR_CODE_INSTANCE_DATA_NOT_EXIST = -1;
    static constexpr int32_t ERROR_CODE_USER_LEVEL_TOO_LOW = -2;
    static constexpr int32_t ERROR_CODE_USER_ENERGY_NOT_ENOUGH = -3;
    static constexpr int32_t ERROR_CODE_TIMES_NOT_ENOUGH = -4;
    static constexpr int32_t ERROR_CODE_PASS_SMALL_INSTANCE = -5;
    int32_t code = CODE_SUCCESS;
    std::string guid;
    std::map<std::string, amf::Value> mapRewards;
    VT_FIELDS(code, guid, mapRewards)
};

// 1009003: sweep a stage `times` times (1, 10, or an elite stage's challenges left).
class CStorylineMopup : public Msg<1009003> {
public:
    int32_t times = 1;
    std::string chapterId;
    std::string instId;
    VT_FIELDS(times, chapterId, instId)
};

// 2009002: the rewards of one sweep.
class DStorylineMopupReward : public amf::Typed {
public:
    static constexpr int32_t MSG_NUM = 2009002;
    RewardInfoList instRewards;
    RewardInfoList bonusRewards;
    VT_FIELDS_OF(amf::Typed, instRewards, bonusRewards)
    bool amfDynamic() const override { return true; }
};
using DStorylineMopupRewardPtr = std::shared_ptr<DStorylineMopupReward>;

// 1009004: the result of a sweep.
class SStorylineMopup : public Msg<1009004> {
public:
    static constexpr int32_t CODE_SUCCESS = 1;
    static constexpr int32_t ERROR_CODE_INSTANCE_DATA_NOT_FOUND = -1;
    static constexpr int32_t ERROR_CODE_ENERGY_NOT_ENOUGH = -2;
    static constexpr int32_t ERROR_CODE_CHANLLENGE_TIMES_NOT_ENOUGH = -3;
    static constexpr int32_t ERROR_CODE_STAR_NOT_ENOUGH = -4;
    static constexpr int32_t ERROR_CODE_QUICK_BATTLE_ITEM_NOT_ENOUGH = -5;
    static constexpr int32_t ERROR_CODE_USER_LEVEL_TOO_LOW = -6;
    static constexpr int32_t ERROR_CODE_TACTICAL_NOT_FOUND = -7;
    static constexpr int32_t ERROR_CODE_VIPLEVEL_NOT_ENOUGH = -8;
    static constexpr int32_t ERROR_CODE_NOT_CASH = -9;
    static constexpr int32_t ERROR_CODE_PASS_SMALL_INSTANCE = -10;
    int32_t code = CODE_SUCCESS;
    std::string chapterId;
    std::string instId;
    int32_t consumedEnergy = 0;
    int32_t dailyTimes = 0;
    int32_t consumedItemAmount = 0;
    std::string consumedItemId;
    int32_t consumeCash = 0;
    std::optional<std::vector<DStorylineMopupRewardPtr>> rewardList;
    int32_t mopUpTimes = 0;
    VT_FIELDS(code, chapterId, instId, consumedEnergy, dailyTimes, consumedItemAmount, consumedItemId, consumeCash,
              rewardList, mopUpTimes)
};

// 1009005: the fight is over (sent once the battle's own check has answered).
class CStorylineFightFinish : public Msg<1009005> {
public:
    std::string guid;
    VT_FIELDS(guid)
};

// 1009006: the server's settlement. reSent: settled before; the client applies neither energy nor rewards.
class SStorylineFightFinish : public Msg<1009006> {
public:
    static constexpr int32_t CODE_SUCCESS = 1;
    static constexpr int32_t ERROR_CODE_ENERGY_NOT_ENOUGH = -1;
    static constexpr int32_t ERROR_CODE_AUTH_TASK_NOT_FOUND = -2;
    int32_t code = CODE_SUCCESS;
    bool bWin = false;
    int32_t energy = 0;
    int32_t dailyTimes = 0;
    int32_t star = 0;
    int32_t minLostAllies = std::numeric_limits<int32_t>::max();
    double minFightTimeLen = std::numeric_limits<double>::max();
    bool bPass = false;
    RewardInfoList instRewards;
    bool reSent = false;
    VT_FIELDS(code, bWin, energy, dailyTimes, star, minLostAllies, minFightTimeLen, bPass, instRewards, reSent)
};

// 1009007: open a chapter.
class CStorylineChapterInfoRequest : public Msg<1009007> {
public:
    std::string chapterId;
    VT_FIELDS(chapterId)
};

// 1009008: today's state of a chapter. claimedStar null leaves the client's list as it is.
class SStorylineChapterInfoResp : public Msg<1009008> {
public:
    static constexpr int32_t CODE_SUCCESS = 1;
    static constexpr int32_t ERROR_CODE_CHAPTER_NOT_FOUND = -1;
    static constexpr int32_t ERROR_CODE_CHAPTER_LOCKED = -2;
    int32_t code = CODE_SUCCESS;
    std::string chapterId;
    std::optional<std::map<std::string, int32_t>> mapDailyTimes;
    std::optional<std::vector<int32_t>> claimedStar;
    VT_FIELDS(code, chapterId, mapDailyTimes, claimedStar)
};

// 1009009: buy a reset of an elite stage's daily challenges (this pair says instanceId).
class CStorylineHeroResetRequest : public Msg<1009009> {
public:
    std::string chapterId;
    std::string instanceId;
    VT_FIELDS(chapterId, instanceId)
};

// 1009010: the result of the reset.
class SStorylineHeroReset : public Msg<1009010> {
public:
    static constexpr int32_t SUCCESS = 0;
    static constexpr int32_t CHALLENGE_NO_ZERO = 1;
    static constexpr int32_t RESET_TIMES_MAX = 2;
    static constexpr int32_t NO_CASH = 3;
    int32_t code = SUCCESS;
    std::string chapterId;
    std::string instanceId;
    int32_t useCash = 0;
    VT_FIELDS(code, chapterId, instanceId, useCash)
};

// 1009011: claim a chapter star reward.
class CStorylineClaimStarRewards : public Msg<1009011> {
public:
    std::string chapterId;
    int32_t star = 0;
    VT_FIELDS(chapterId, star)
};

// 1009012: the result of the claim.
class SStorylineClaimStarRewards : public Msg<1009012> {
public:
    static constexpr int32_t CODE_SUCCESS = 0;
    static constexpr int32_t CODE_ERROR_STAR_NOT_ENOUGH = -1;
    static constexpr int32_t CODE_ERROR_ALREADY_CLAIMED = -2;
    static constexpr int32_t CODE_ERROR_CHAPTER_DATA_NOT_FOUND = -3;
    static constexpr int32_t CODE_ERROR_REWARDS_NOT_FOUND = -4;
    int32_t code = CODE_SUCCESS;
    std::string chapterId;
    int32_t star = 0;
    RewardInfoList rewardList;
    VT_FIELDS(code, chapterId, star, rewardList)
};

// Registers the fourteen numbers with their classes (client and zone server alike).
void registerStorylineMessageClasses();

}  // namespace vt
