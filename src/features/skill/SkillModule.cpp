#include "features/skill/SkillModule.h"

#include "core/base/Utility.h"
#include "model/tables/SkillContainer.h"
#include "model/wire/DHeroInfo.h"

namespace vt {

void SkillModule::initDesignData() {
    Utility::registerClassAlias<SkillContainer>("vt.skill.SkillContainer");
    Utility::registerClassAlias<SkillData>("vt.skill.SkillData");
    Utility::registerClassAlias<SkillEffectData>("vt.skill.SkillEffectData");
    Utility::registerClassAlias<BuffEffectData>("vt.skill.BuffEffectData");
    Utility::registerClassAlias<SkillCastCondition>("vt.skill.SkillCastCondition");
}

void SkillModule::initNetwork() { registerMessageClass<DSkillInfo>(2011001); }

}  // namespace vt
