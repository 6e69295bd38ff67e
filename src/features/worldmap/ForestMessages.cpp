#include "features/worldmap/ForestMessages.h"

#include "core/base/Module.h"

namespace vt {

void registerForestMessageClasses() {
    Module::registerMessageClass<DForestBossInfo>(DForestBossInfo::NUM);
    Module::registerMessageClass<DForestBossDamageInfo>(DForestBossDamageInfo::NUM);
    Module::registerMessageClass<SForestCodeResponse>(SForestCodeResponse::MSG_NUM);
    Module::registerMessageClass<CForestInstanceFightFinish>(CForestInstanceFightFinish::MSG_NUM);
    Module::registerMessageClass<SForestInstanceFightFinish>(SForestInstanceFightFinish::MSG_NUM);
    Module::registerMessageClass<CForestBossFightFinish>(CForestBossFightFinish::MSG_NUM);
    Module::registerMessageClass<SForestBossFightFinish>(SForestBossFightFinish::MSG_NUM);
}

}  // namespace vt
