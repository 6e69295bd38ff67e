#pragma once
// The rankings' part of the zone protocol (group 30): one list by its type string, with the player's own row,
// and the ranked player's record (2030001), which the fighting-power activity's replies carry too.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/net/Msg.h"
#include "model/user/UserFightData.h"

namespace vt {

class DRankListInfo : public DUserFightInfo {
public:
    int32_t rankRise = 0;
    int32_t ranking = 0;  // from 0; negative: not ranked
    int32_t recordDifficulty = 0;
    int32_t costTime = 0;  // ms
    int32_t integration = 0;
    VT_FIELDS_OF(DUserFightInfo, rankRise, ranking, recordDifficulty, costTime, integration)
};
using DRankListInfoPtr = std::shared_ptr<DRankListInfo>;

class CRankInitRequest : public Msg<1030001> {
public:
    std::string typeId;
    VT_FIELDS(typeId)
};

class SRankInitResponse : public Msg<1030002> {
public:
    std::string type;
    std::optional<std::vector<DRankListInfoPtr>> rankList;
    DRankListInfoPtr ownRankInfo;
    VT_FIELDS(type, rankList, ownRankInfo)
};

void registerRankMessageClasses();

}  // namespace vt
