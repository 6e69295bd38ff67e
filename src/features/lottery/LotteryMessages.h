#pragma once
// The draw messages (group 1004): the show exchange that opens the draw screen, and one draw of one or ten,
// answered by the drawn rewards (1004002) or a code (1004003). The player's draw state 2004004 lives with the
// player record (model/user/UserLottery.h).
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/net/Msg.h"
#include "model/wire/DRewardInfo.h"

namespace vt {

class CLotteryShowRequest : public Msg<1004005> {};

class SLotteryShowResponse : public Msg<2004006> {
public:
    std::optional<std::map<int32_t, double>> freeLotteryTimeTodayMap;
    int32_t payTimeToday = 0;
    VT_FIELDS(freeLotteryTimeTodayMap, payTimeToday)
};

class CLotteryRequest : public Msg<1004001> {
public:
    std::string lotteryID;
    int32_t lotteryType = 1;
    int32_t times = 0;
    VT_FIELDS(lotteryID, lotteryType, times)
};

class SLotteryResponse : public Msg<1004002> {
public:
    std::vector<DRewardInfoPtr> rewardList;
    std::vector<DRewardInfoPtr> giveRewards;
    int32_t lotteryType = 1;
    int32_t treasure = -1;  // money after a money draw, cash after a cash draw
    int32_t singleLotteryTimeRemain = -1;
    double lastFreeLotteryTime = 0;
    bool isFree = false;
    int32_t payTimeToday = 0;
    int32_t totalCashTimes = 0;
    VT_FIELDS(rewardList, giveRewards, lotteryType, treasure, singleLotteryTimeRemain, lastFreeLotteryTime, isFree,
              payTimeToday, totalCashTimes)
};

class SLotteryErrorCode : public Msg<1004003> {
public:
    static constexpr int32_t SUCCESS = 1, LOTTERY_TYPE_ERROR = -1, MONEY_NOT_ENOUGH = -2, CASH_NOT_ENOUGH = -3,
                             CONSUME_TIMES_NOT_ENOUGH = -4, CONSUME_MONEY_TENTIMES_NO_OPEN = -5;
    SLotteryErrorCode() = default;
    explicit SLotteryErrorCode(int32_t c) { code = c; }
    int32_t code = SUCCESS;
    VT_FIELDS(code)
};

}  // namespace vt
