#pragma once
// A ranked player's record (2030001): the rankings' lists carry it, and so do the fighting-power activity's replies.
#include <cstdint>
#include <memory>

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

}  // namespace vt
