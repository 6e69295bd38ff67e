#pragma once
// The task messages (group 14): the player's task record with the card states (1014006, 1014007), a claim of
// a task or of the open free-energy window (1014001 with one 2014005) and its grant (1014002) or refusal
// (1014003), and the push of today's cash and energy spent (1014008). The task record 2014004 is the player
// record's (model/user/UserBonusData.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/net/Msg.h"
#include "model/user/UserBonusData.h"
#include "model/wire/DRewardInfo.h"

namespace vt {

class DBonusRequestInfo : public amf::Typed {
public:
    std::string bonusId;
    int32_t type = -1;
    int32_t energyIndex = 0;
    VT_FIELDS_OF(amf::Typed, bonusId, type, energyIndex)
};
using DBonusRequestInfoPtr = std::shared_ptr<DBonusRequestInfo>;

class CBonusRequest : public Msg<1014001> {
public:
    std::vector<DBonusRequestInfoPtr> requestInfoList;
    VT_FIELDS(requestInfoList)
};

class SBonusResponse : public Msg<1014002> {
public:
    std::string bonusId;
    std::vector<DRewardInfoPtr> rewardList;
    int32_t type = 0;  // 90: a free-energy collection
    int32_t energyIndex = 0;
    double lastGetEnergyTime = 0;
    VT_FIELDS(bonusId, rewardList, type, energyIndex, lastGetEnergyTime)
};

class SBonusError : public Msg<1014003> {
public:
    static constexpr int32_t SUCCESS = 0, FAIL_TYPE_REPEAT = -1, FAIL_TYPE_UNCOMPLETE_CONDITION = -2,
                             FAIL_TYPE_NOBONUS_CONDITION = -3;
    SBonusError() = default;
    explicit SBonusError(int32_t c) { code = c; }
    int32_t code = SUCCESS;
    VT_FIELDS(code)
    // The text-table key of a refusal.
    static const char* textKey(int32_t code) {
        switch (code) {
            case FAIL_TYPE_NOBONUS_CONDITION: return "BONUS_FAIL_TYPE_NOBONUS_CONDITION";
            case FAIL_TYPE_UNCOMPLETE_CONDITION: return "BONUS_FAIL_TYPE_UNCOMPLETE_CONDITION";
            case FAIL_TYPE_REPEAT: return "BONUS_FAIL_TYPE_REPEAT";
            default: return "UNKNOWN_ERROR";
        }
    }
};

class CBonusDataRequest : public Msg<1014006> {};

class SBonusDataResponse : public Msg<1014007> {
public:
    std::shared_ptr<DUserBonusInfo> bonusInfo;
    int32_t energyIndex = 0;
    bool canGetEnergy = false;
    int32_t monthCardState = 0;
    int32_t forevermonthCardState = 0;
    VT_FIELDS(bonusInfo, energyIndex, canGetEnergy, monthCardState, forevermonthCardState)
};

class SBonuseConsumeRefreshResponse : public Msg<1014008> {
public:
    int32_t cashConsume = 0;
    int32_t energyConsume = 0;
    VT_FIELDS(cashConsume, energyConsume)
};

}  // namespace vt
