/*
 * Ties the four guided message numbers to their classes in Module's registry;
 * InstanceGuideModule::initNetwork runs this before it adds handlers for the two replies.
 */
#include "features/campaign/guide/InstanceGuideMessages.h"

#include "core/base/Module.h"

namespace vt {

void registerInstanceGuideMessageClasses() {
    Module::registerMessageClass<CGuideInstanceRewardRequest>(CGuideInstanceRewardRequest::MSG_NUM);
    Module::registerMessageClass<SGuideInstanceRewardResponse>(SGuideInstanceRewardResponse::MSG_NUM);
    Module::registerMessageClass<CGuideFightFinishRequest>(CGuideFightFinishRequest::MSG_NUM);
    Module::registerMessageClass<SGuideFightFinishResponse>(SGuideFightFinishResponse::MSG_NUM);
}

}  // namespace vt
