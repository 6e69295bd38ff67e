/*
 * Ties the number of each tower message to its class, for requests as well as replies, because
 * both ends of the connection use this registration.
 */
#include "features/campaign/tower/TowerMessages.h"

#include "core/base/Module.h"

namespace vt {

// The number is read from the class itself, so a line here stays right if that class is
// renumbered.
void registerTowerMessageClasses() {
    Module::registerMessageClass<CInitTowerInfoRequest>(CInitTowerInfoRequest::MSG_NUM);
    Module::registerMessageClass<SInitTowerInfoResponse>(SInitTowerInfoResponse::MSG_NUM);
    Module::registerMessageClass<CTowerInstanceRewardRequest>(CTowerInstanceRewardRequest::MSG_NUM);
    Module::registerMessageClass<STowerInstanceRewardResponse>(STowerInstanceRewardResponse::MSG_NUM);
    Module::registerMessageClass<CTowerFightFinish>(CTowerFightFinish::MSG_NUM);
    Module::registerMessageClass<STowerFightFinish>(STowerFightFinish::MSG_NUM);
    Module::registerMessageClass<CGetGroupRewardRequest>(CGetGroupRewardRequest::MSG_NUM);
    Module::registerMessageClass<SGetGroupRewardResponse>(SGetGroupRewardResponse::MSG_NUM);
}

}  // namespace vt
