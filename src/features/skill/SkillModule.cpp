#include "features/skill/SkillModule.h"

#include "model/wire/DHeroInfo.h"
#include "model/wire/ModelTypes.h"

namespace vt {

// The skill table's classes are the data model's (the zone server reads the same table).
void SkillModule::initDesignData() { ModelTypes::registerAll(); }

void SkillModule::initNetwork() { registerMessageClass<DSkillInfo>(2011001); }

}  // namespace vt
