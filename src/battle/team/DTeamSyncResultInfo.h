#pragma once
// DTeamSyncResultInfo: base of the records an owner sends to the other members of a co-op fight about one of
// its units. They travel in batches (1038004) and are applied by the relay on arrival; they never enter the
// fight sequence. Every record decodes with frame 0 and no unit.
#include <cstdint>
#include <optional>
#include <string>

#include "battle/flow/msg/ResultInfo.h"

namespace vt {

class DTeamSyncResultInfo : public ResultInfo {
public:
    DTeamSyncResultInfo() = default;
    DTeamSyncResultInfo(int32_t frame, std::optional<std::string> unit) : ResultInfo(frame, std::move(unit)) {}
};

}  // namespace vt
