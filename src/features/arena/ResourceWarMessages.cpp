/*
 * Ties message numbers to the resource-war message classes, so the network layer can create the
 * right object for a number it receives.
 */
#include "features/arena/ResourceWarMessages.h"

#include "core/base/Module.h"

namespace vt {

namespace {
// The comma fold calls registerMessageClass once per type, left to right, with the number taken
// from the class itself. A new message only has to join the list below.
template <class... M>
void registerAll() {
    (Module::registerMessageClass<M>(M::MSG_NUM), ...);
}
}  // namespace

void registerResourceWarMessageClasses() {
    registerAll<CResourcePointUpgradeRequest, SResourcePointUpgradeResponse, CResourcePointGetRewardsRequest,
                SResourcePointGetRewardsResponse, CResourceWarSearchTargetRequest, SResourceWarSearchTargetResponse,
                CResourceWarInstanceRewardRequest, SResourceWarInstanceRewardResponse, CResourceWarInstanceFightFinish,
                SResourceWarInstanceFightFinish, CResourceWarShowRequest, SResourceWarShowResponse,
                CResourceWarReportRequest, SResourceWarReportResponse, CResourceWarBuyBreadRequest,
                SResourceWarBuyBreadResponse, CResourceWarGetRobRewardRequest, SResourceWarGetRobRewardResponse,
                CResourceWarEndRequest, SResourceWarEndResponse, CResourceWarRefreshRewardsRequest,
                SResourceWarRefreshRewardsResponse, SResourceWarErrorResponse>();
    // These records travel inside other messages, and their numbers are written out here.
    Module::registerMessageClass<DUserResourceLineupInfo>(2043001);
    Module::registerMessageClass<DUserResourceWarInfo>(2043002);
    Module::registerMessageClass<DUserResourceWarReport>(2043003);
}

}  // namespace vt
