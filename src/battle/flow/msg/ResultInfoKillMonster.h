#pragma once
// ResultInfoKillMonster: the unit `unitId` is killed outright (by a trigger or the arena).
#include "battle/flow/msg/ResultInfo.h"

namespace vt {

class ResultInfoKillMonster : public ResultInfo {
public:
    using ResultInfo::ResultInfo;
    size_t amfSameFields() const override { return sizeof(*this); }
};

}  // namespace vt
