#pragma once
// ResultInfoReviveAllies: every fallen ally stands up again (an artifact-trial battle resumed after a bought
// revive). It names no unit.
#include "battle/flow/msg/ResultInfo.h"

namespace vt {

class ResultInfoReviveAllies : public ResultInfo {
public:
    ResultInfoReviveAllies() = default;
    explicit ResultInfoReviveAllies(int32_t frame) : ResultInfo(frame, std::nullopt) {}
    size_t amfSameFields() const override { return sizeof(*this); }
};

}  // namespace vt
