#pragma once
// GuideBattleSkillData: the tutorial's hint inside a battle (trigger action 19). The tutorial owns its meaning and
// registers it; the battle carries it to the tutorial's hook untouched.
#include <memory>
#include <string>

#include "core/data/Data.h"
#include "platform/amf/Fields.h"

namespace vt {

class GuideBattleSkillData : public DesignData {
public:
    static inline const std::string ALIAS = "vt.guide.GuideBattleSkillData";
    bool amfDynamic() const override { return true; }
};
using GuideBattleSkillDataPtr = std::shared_ptr<GuideBattleSkillData>;

}  // namespace vt
