/*
 * Binds the arena's message classes to their protocol numbers, client requests and server replies
 * alike, together with the one record type that travels inside the report list.
 */
#include "features/arena/ArenaMessages.h"

#include "core/base/Module.h"

namespace vt {

// ArenaModule::initNetwork calls this before it adds its reply handlers. A message class added to
// the header needs its own line here.
void registerArenaMessageClasses() {
    Module::registerMessageClass<SArenaCodeResponse>(SArenaCodeResponse::MSG_NUM);
    Module::registerMessageClass<CArenaGetDataRequest>(CArenaGetDataRequest::MSG_NUM);
    Module::registerMessageClass<SArenaGetDataResponse>(SArenaGetDataResponse::MSG_NUM);
    Module::registerMessageClass<CArenaRefreshRequest>(CArenaRefreshRequest::MSG_NUM);
    Module::registerMessageClass<SArenaRefreshResponse>(SArenaRefreshResponse::MSG_NUM);
    Module::registerMessageClass<CArenaInstanceRewardRequest>(CArenaInstanceRewardRequest::MSG_NUM);
    Module::registerMessageClass<SArenaInstanceRewardResponse>(SArenaInstanceRewardResponse::MSG_NUM);
    Module::registerMessageClass<CArenaInstanceFightFinish>(CArenaInstanceFightFinish::MSG_NUM);
    Module::registerMessageClass<SArenaInstanceFightFinish>(SArenaInstanceFightFinish::MSG_NUM);
    Module::registerMessageClass<CArenaIndexRewardRequest>(CArenaIndexRewardRequest::MSG_NUM);
    Module::registerMessageClass<SArenaIndexRewardResponse>(SArenaIndexRewardResponse::MSG_NUM);
    Module::registerMessageClass<CArenaShowReportsRequest>(CArenaShowReportsRequest::MSG_NUM);
    Module::registerMessageClass<SArenaShowReportsResponse>(SArenaShowReportsResponse::MSG_NUM);
    Module::registerMessageClass<SArenaNewReportResponse>(SArenaNewReportResponse::MSG_NUM);
    // The report is a plain typed record and not a Msg, so it has no MSG_NUM and its number is
    // written out.
    Module::registerMessageClass<DUserArenaBattleReportInfo>(2021003);
}

}  // namespace vt
