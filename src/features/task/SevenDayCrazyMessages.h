#pragma once
// The carnival messages (group 40): the player's carnival record (1040001, 1040002), a task's claim or the
// overflow item's purchase (1040003) with its grant (1040004) or refusal (1040099). The record 2040005 is the
// player record's (model/user/UserSevenDayCrazyInfo.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/net/Msg.h"
#include "model/user/UserSevenDayCrazyInfo.h"
#include "model/wire/DRewardInfo.h"

namespace vt {

class CSevenDayCrazyRefreshRequest : public Msg<1040001> {
public:
    bool show = false;  // true: the player opens the carnival
    VT_FIELDS(show)
};

class SSevenDayCrazyRefreshResponse : public Msg<1040002> {
public:
    std::shared_ptr<DUserSevenDayCrazyInfo> crazyInfo;
    int32_t currentDay = 0;
    bool show = false;
    VT_FIELDS(crazyInfo, currentDay, show)
};

class CSevenDayCrazyGetRewardsRequest : public Msg<1040003> {
public:
    std::string activityId;
    VT_FIELDS(activityId)
};

class SSevenDayCrazyGetRewardsResponse : public Msg<1040004> {
public:
    std::string activityId;
    std::vector<DRewardInfoPtr> rewardInfos;
    VT_FIELDS(activityId, rewardInfos)
};

class SSevenDayCrazyErrorResponse : public Msg<1040099> {
public:
    static constexpr int32_t VIEWCLOSED = 1, ALREADY_FINISH = 2, CONDITION_NOMATCH = 3, CASH_NOENOUGH = 4,
                             CURRENTDAY_NOMATCH = 5;
    SSevenDayCrazyErrorResponse() = default;
    explicit SSevenDayCrazyErrorResponse(int32_t c) { code = c; }
    int32_t code = 0;
    VT_FIELDS(code)
    // The text-table key of a code; null for a code outside the table.
    static const char* textKey(int32_t code) {
        switch (code) {
            case VIEWCLOSED: return "SEVENDAY_VIEWCLOSED";
            case ALREADY_FINISH: return "SEVENDAY_ALREADY_FINISH";
            case CONDITION_NOMATCH: return "SEVENDAY_CONDITION_NOMATCH";
            case CASH_NOENOUGH: return "SEVENDAY_CASH_NOENOUGH";
            case CURRENTDAY_NOMATCH: return "SEVENDAY_CURRENTDAY_NOMATCH";
            default: return nullptr;
        }
    }
};

}  // namespace vt
