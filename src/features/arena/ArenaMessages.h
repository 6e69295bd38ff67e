#pragma once
// The arena's part of the zone protocol (group 21): the state, refresh, fight grant and settlement, milestone
// claim and battle reports, with the code reply that refuses any arena request and the report record (2021003).
// The state records (2021001, 2021002) live with the player record (model/user/UserArena.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/net/Msg.h"
#include "model/user/UserArena.h"
#include "model/user/UserTacticalData.h"
#include "model/wire/DHeroInfo.h"
#include "model/wire/DRewardInfo.h"
#include "platform/amf/Fields.h"

namespace vt {

class SArenaCodeResponse : public Msg<1021001> {
public:
    static constexpr int32_t FAIL = -1;
    static constexpr int32_t FAIL_LEVEL_NOT_ENOUGH = -2;
    static constexpr int32_t FAIL_INDEX_NOT_ENOUGH = -3;
    static constexpr int32_t FAIL_CD_TIME_LIMIT = -4;
    static constexpr int32_t FAIL_FIGHTING_LIMIT = -5;
    static constexpr int32_t FAIL_FIGHTING_RIVAL = -6;
    static constexpr int32_t FAIL_FIGHTING_TIMEOUT = -7;
    static constexpr int32_t FAIL_CASH_NO_ENOUGH = -8;
    static constexpr int32_t FAIL_CHALLENGE_COUNT_LIMIT = -9;
    int32_t code = 0;
    VT_FIELDS(code)
};

class CArenaGetDataRequest : public Msg<1021002> {};

class SArenaGetDataResponse : public Msg<1021003> {
public:
    std::shared_ptr<DUserArenaInfo> info;
    VT_FIELDS(info)
};

class CArenaRefreshRequest : public Msg<1021004> {};

class SArenaRefreshResponse : public Msg<1021005> {
public:
    std::shared_ptr<DUserArenaInfo> info;
    VT_FIELDS(info)
};

class CArenaInstanceRewardRequest : public Msg<1021006> {
public:
    int32_t rivalIndex = 0;
    bool useCash = false;
    VT_FIELDS(rivalIndex, useCash)
};

class SArenaInstanceRewardResponse : public Msg<1021007> {
public:
    int32_t rivalIndex = 0;
    std::string instanceId;
    std::string rivalName;
    std::shared_ptr<DUserTacticalDetailInfo> rivalTactical;
    std::string guid;
    int32_t remainCash = 0;
    VT_FIELDS(rivalIndex, instanceId, rivalName, rivalTactical, guid, remainCash)
};

class CArenaInstanceFightFinish : public Msg<1021008> {
public:
    std::string guid;
    VT_FIELDS(guid)
};

class SArenaInstanceFightFinish : public Msg<1021009> {
public:
    static constexpr int32_t CODE_SUCCESS = 1;
    static constexpr int32_t ERROR_CODE_ENERGY_NOT_ENOUGH = -1;
    int32_t code = CODE_SUCCESS;
    bool bWin = false;
    std::string rivalId;
    int32_t lastIndex = 0;
    std::shared_ptr<DUserArenaInfo> arena;
    std::vector<DRewardInfoPtr> rewards;
    // Set by the server when it answers a finish it settled before (a re-send); not on the wire of the client.
    bool reSent = false;
    VT_FIELDS(code, bWin, rivalId, lastIndex, arena, rewards)
};

class CArenaIndexRewardRequest : public Msg<1021010> {
public:
    int32_t index = 0;
    VT_FIELDS(index)
};

class SArenaIndexRewardResponse : public Msg<1021011> {
public:
    int32_t index = 0;
    std::vector<DRewardInfoPtr> rewards;
    VT_FIELDS(index, rewards)
};

class CArenaShowReportsRequest : public Msg<1021012> {};

// One battle report: the opponent, when, the outcome and the ladder positions before and after.
class DUserArenaBattleReportInfo : public amf::Typed {
public:
    std::string userName;
    std::string userId;
    int32_t userLevel = 0;
    double time = 0;
    bool win = false;
    int32_t index = 0;
    int32_t oldIndex = 0;
    bool attacker = false;
    std::string societyName;
    int32_t rivalFightingNum = 0;
    std::vector<std::shared_ptr<DHeroSimplyInfo>> rivalHeroSlots;  // null entries for empty slots
    std::string userIcon;
    VT_FIELDS_OF(amf::Typed, userName, userId, userLevel, time, win, index, oldIndex, attacker, societyName,
                 rivalFightingNum, rivalHeroSlots, userIcon)
    bool amfDynamic() const override { return true; }
};
using DUserArenaBattleReportInfoPtr = std::shared_ptr<DUserArenaBattleReportInfo>;

class SArenaShowReportsResponse : public Msg<1021013> {
public:
    std::vector<DUserArenaBattleReportInfoPtr> reports;
    VT_FIELDS(reports)
};

class SArenaNewReportResponse : public Msg<1021014> {};

// Every message class under its number and the report record under 2021003.
void registerArenaMessageClasses();

}  // namespace vt
