#pragma once
// DTeamSyncChooseSkill (2038102): the owner asked the unit to cast its leader skill.
#include "battle/team/DTeamSyncResultInfo.h"

namespace vt {

class DTeamSyncChooseSkill : public DTeamSyncResultInfo {
public:
    using DTeamSyncResultInfo::DTeamSyncResultInfo;
};

}  // namespace vt
