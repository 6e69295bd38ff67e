/*
 * Registers the activity dungeon messages under their numbers; ActivityModule::initNetwork calls
 * it before adding its callbacks.
 */
#include "features/activity/ActivityMessages.h"

#include "core/base/Module.h"

namespace vt {

void registerActivityMessageClasses() {
    Module::registerMessageClass<CActivityRewardRequest>(CActivityRewardRequest::MSG_NUM);
    Module::registerMessageClass<SActivityRewardResp>(SActivityRewardResp::MSG_NUM);
    Module::registerMessageClass<CActivityFightFinish>(CActivityFightFinish::MSG_NUM);
    Module::registerMessageClass<SActivityFightFinish>(SActivityFightFinish::MSG_NUM);
    Module::registerMessageClass<CActivityRefreshUserData>(CActivityRefreshUserData::MSG_NUM);
    Module::registerMessageClass<SActivityRefreshUserData>(SActivityRefreshUserData::MSG_NUM);
    // A record nested in SActivityRefreshUserData's infoList, not a message with its own callback,
    // so its number is given here directly.
    Module::registerMessageClass<DUserActivityGroupInfo>(2013001);
}

}  // namespace vt
