/*
 * Defines what the client and the server exchange about activities: a class takes its number from
 * the Msg argument and names its wire fields in VT_FIELDS. Claims name a day, a level, a grade or
 * a record id, and the replies bring the granted rewards, mostly with the same key, so the client
 * can mark the claim in the player's record. Refusals of any claim or purchase share one reply
 * that carries just a code.
 */
#pragma once
// The operating activities' messages (group 32): the hub's refresh and its claims and purchase, the seven-day
// login bonus, the first top-up gift and the one error reply of the group, whose codes name their texts.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/net/Msg.h"
#include "model/user/UserOperatingActivity.h"
#include "model/wire/DRewardInfo.h"

namespace vt {

using ActivityRewardInfos = std::vector<DRewardInfoPtr>;

// The request names no day; the reply tells which day was claimed.
class CActivitySevenDayGetRewardsRequest : public Msg<1032001> {};

class SActivitySevenDayGetRewardsResponse : public Msg<1032002> {
public:
    ActivityRewardInfos rewards;
    int32_t currentCount = 0;  // 0-based day claimed
    VT_FIELDS(rewards, currentCount)
};

// One request serves several screens, and its type tells which of them wants fresh state. The hub
// sends TYPE_HUB and waits for SActivityRefreshAllResponse.
class CActivityRefreshRequest : public Msg<1032003> {
public:
    static constexpr int32_t TYPE_HUB = 0, TYPE_SIGN = 1, TYPE_SEVEN_DAY = 2, TYPE_FIGHTING_RANK = 6;
    // Declared because the constructor below would otherwise suppress the default one; a message
    // made this way asks for the hub.
    CActivityRefreshRequest() = default;
    explicit CActivityRefreshRequest(int32_t t) : type(t) {}
    int32_t type = TYPE_HUB;
    VT_FIELDS(type)
};

class SActivitySevenDayRefreshResponse : public Msg<1032004> {
public:
    std::vector<int32_t> getRewardsStates;
    int32_t currentCount = 0;  // 0-based day of the player
    VT_FIELDS(getRewardsStates, currentCount)
};

class SActivitySignRefreshResponse : public Msg<1032005> {
public:
    std::optional<std::string> signLibraryID;
    std::vector<int32_t> getRewardsStates;
    int32_t currentCount = 0;  // 0-based current day
    VT_FIELDS(signLibraryID, getRewardsStates, currentCount)
};

class CActivitySignGetRewardsRequest : public Msg<1032006> {
public:
    bool isSingleSign = true;  // false: the accumulate reward
    int32_t currentCount = 0;  // 0-based day claimed
    VT_FIELDS(isSingleSign, currentCount)
};

class SActivitySignGetRewardsResponse : public Msg<1032007> {
public:
    bool isSingleSign = true;
    ActivityRewardInfos rewards;
    int32_t signCount = 0;
    int32_t accumulateGetRewardsCount = 0;
    int32_t currentCount = 0;
    VT_FIELDS(isSingleSign, rewards, signCount, accumulateGetRewardsCount, currentCount)
};

class CActivityFirstTopUpGetRewardsRequest : public Msg<1032011> {};

class SActivityFirstTopUpGetRewardsResponse : public Msg<1032012> {
public:
    ActivityRewardInfos rewards;
    VT_FIELDS(rewards)
};

class SActivityAccumulateRefreshResponse : public Msg<1032013> {
public:
    std::string activityId;
    int32_t type = 0;
    int32_t accumulateAmount = 0;
    VT_FIELDS(activityId, type, accumulateAmount)
};

// The hub fills this from the clicked row: the row's target becomes the grade, so a row with
// target 500 claims grade 500.
class CActivityAccumulateGetRewardsRequest : public Msg<1032014> {
public:
    static constexpr int32_t TYPE_TOP_UP = 3, TYPE_CONSUME = 4;
    std::string activityId;  // the configure id
    int32_t type = TYPE_TOP_UP;
    int32_t grade = 0;  // the grade's threshold
    VT_FIELDS(activityId, type, grade)
};

// The reply does not say which grade was claimed, so the hub remembers the clicked row to mark it.
// The claimed map replaces the player's map as a whole and is not merged, so it has to contain the
// earlier claims too.
class SActivityAccumulateGetRewardsResponse : public Msg<1032015> {
public:
    std::string activityId;
    int32_t type = 0;
    ActivityRewardInfos rewards;
    ClaimedGrades accumulateGetRewards;  // the whole claimed map of the type
    VT_FIELDS(activityId, type, rewards, accumulateGetRewards)
};

// The hub opens on the first id of the list when the tab shown before is no longer listed, so the
// order of the list matters.
class SActivityRefreshAllResponse : public Msg<1032016> {
public:
    std::vector<std::string> activityList;  // configure ids
    int32_t consumeCash = 0;
    int32_t topUpCash = 0;
    std::shared_ptr<DUserCashSignInfo> cashSignInfo;
    // When absent, the player's training progress stays as it was.
    std::optional<std::map<std::string, std::shared_ptr<DUserTrainingInfo>>> trainingInfo;
    VT_FIELDS(activityList, consumeCash, topUpCash, cashSignInfo, trainingInfo)
};

class CActivityLevelRewardsRequest : public Msg<1032017> {
public:
    int32_t level = 0;
    VT_FIELDS(level)
};

class SActivityLevelRewardsResponse : public Msg<1032018> {
public:
    int32_t level = 0;
    ActivityRewardInfos rewardDatas;
    VT_FIELDS(level, rewardDatas)
};

class CActivityFundRewardsRequest : public Msg<1032019> {
public:
    int32_t level = 0;
    VT_FIELDS(level)
};

// Takes level and rewardDatas from the level reply; only the number differs, and with it the
// handler that receives it.
class SActivityFundRewardsResponse : public Msg<1032020, SActivityLevelRewardsResponse> {};

class CActivityFundBuyRequest : public Msg<1032021> {};

class SActivityFundBuyResponse : public Msg<1032022> {
public:
    // Milliseconds on the server's clock. The hub treats a value above 0 as bought and counts the
    // fund days from it.
    double fundStarTime = 0;
    VT_FIELDS(fundStarTime)
};

class CActivityLoginGetRewardsRequest : public Msg<1032023> {
public:
    std::string activityId;
    int32_t days = 0;
    VT_FIELDS(activityId, days)
};

class SActivityLoginGetRewardsResponse : public Msg<1032024> {
public:
    std::string activityId;
    int32_t days = 0;
    ActivityRewardInfos rewardInfos;
    VT_FIELDS(activityId, days, rewardInfos)
};

class CActivityTrainingGetRewardsRequest : public Msg<1032025> {
public:
    std::string trainPlanId;
    std::string activityId;  // the configure id
    VT_FIELDS(trainPlanId, activityId)
};

class SActivityTrainingGetRewardsResponse : public Msg<1032026> {
public:
    std::string trainPlanId;
    std::string activityId;
    ActivityRewardInfos rewardInfos;
    VT_FIELDS(trainPlanId, activityId, rewardInfos)
};

// The level is the row's target level and not its key in the design map.
class CActivityUserLevelRewardsRequest : public Msg<1032027, CActivityFundRewardsRequest> {};
class SActivityUserLevelRewardsResponse : public Msg<1032028, SActivityLevelRewardsResponse> {};

class CActivityPassInstanceRewardsRequest : public Msg<1032029> {
public:
    // The key of the row in the design's passInstanceMap, which is also what the player's record
    // keeps as claimed.
    std::string bonusId;
    VT_FIELDS(bonusId)
};

class SActivityPassInstanceRewardsResponse : public Msg<1032030> {
public:
    std::string bonusId;
    ActivityRewardInfos rewardDatas;
    VT_FIELDS(bonusId, rewardDatas)
};

// The codes are a contract with the server: a changed number would show the wrong text. Two
// overdue codes, SEVENDAY_OVERDUE and OPERATING_GETFIGHTINGPOWER_OVERDUE, also change the player's
// record when they arrive.
class SActivityErrorResponse : public Msg<1032099> {
public:
    static constexpr int32_t ALREADY_GET_REWARDS = 1;
    static constexpr int32_t SEVENDAY_OVERDUE = 2;
    static constexpr int32_t SEVENDAY_ALREADY = 3;
    static constexpr int32_t FIRST_ALREADY = 4;
    static constexpr int32_t FIRST_CANNOT_GET = 5;
    static constexpr int32_t TOPUP_NO_SERVICE = 6;
    static constexpr int32_t FIGHTING_ALREADY = 7;
    static constexpr int32_t FIGHTING_STANDARD_NO = 8;
    static constexpr int32_t SIGN_REWARDS_NO_VIP = 9;
    static constexpr int32_t SIGN_REWARDS_NO_ACCUMULATE = 10;
    static constexpr int32_t SIGN_GETACCUMULATEREWARDS_ALREADY = 11;
    static constexpr int32_t SIGN_GETSIGNREWARDS_OVERDUE = 12;
    static constexpr int32_t FIGHTING_STANDARD_NO_ENOUGH = 13;
    static constexpr int32_t OPERATING_GETACCUMULATEREWARDS_OVERDUE = 14;
    static constexpr int32_t OPERATING_LEVEL_NOT_ENOUGH = 15;
    static constexpr int32_t OPERATING_FUNDDAY_NOT_ENOUGH = 16;
    static constexpr int32_t OPERATING_FUND_NOT_BUY = 17;
    static constexpr int32_t OPERATING_FUND_VIPLEVEL_NOT_ENOUGH = 18;
    static constexpr int32_t OPERATING_FUND_CASH_NOT_ENOUGH = 19;
    static constexpr int32_t OPERATING_FUND_BUY_ALREADY = 20;
    static constexpr int32_t OPERATING_GETFIGHTINGPOWER_OVERDUE = 21;
    static constexpr int32_t OPERATING_CONDITION_NOMATCH = 22;
    static constexpr int32_t OPERATING_ALREADY_RECEIVED = 23;
    static constexpr int32_t OPERATING_ALREADY_OVERDUE = 24;
    static constexpr int32_t DATA_NOT_EXIST = 25;

    SActivityErrorResponse() = default;
    explicit SActivityErrorResponse(int32_t c) : code(c) {}
    int32_t code = 0;
    VT_FIELDS(code)

};

void registerOperatingActivityMessageClasses();
// The sign-in calendar's messages (its module registers them).
void registerActivitySignMessageClasses();

}  // namespace vt
