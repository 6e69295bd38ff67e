#pragma once
// DTeamSyncLockTarget (2038100): the unit's locked target (none clears it) and the AI state in which its owner
// chose it (-1: none).
#include <cstdint>
#include <optional>
#include <string>

#include "battle/team/DTeamSyncResultInfo.h"

namespace vt {

class DTeamSyncLockTarget : public DTeamSyncResultInfo {
public:
    using DTeamSyncResultInfo::DTeamSyncResultInfo;

    std::optional<std::string> targetId;
    int32_t srcStateId = -1;

    void fields(amf::Fields& f) override {
        DTeamSyncResultInfo::fields(f);
        f("targetId", targetId);
        f("srcStateId", srcStateId);
    }
};

}  // namespace vt
