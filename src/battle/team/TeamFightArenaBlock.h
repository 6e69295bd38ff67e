#pragma once
// TeamFightArenaBlock: a block of a co-op stage, read as the shared block kind.
#include <string>

#include "battle/flow/stage/BaseArenaBlock.h"

namespace vt {

class TeamFightArenaBlock : public BaseArenaBlock {
public:
    static inline const std::string ALIAS = "vt.teamfight.TeamFightArenaBlock";
};

}  // namespace vt
