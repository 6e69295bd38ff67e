/*
 * Ties the message classes of group 32 to their numbers in two separate sets, one for the hub with
 * the seven-day bonus and the first top-up gift, and one for the sign-in calendar. The hub's
 * module runs the first set in its initNetwork, before it adds its callbacks. Requests are
 * registered the same way as replies, and nothing here handles a message.
 */
#include "features/activity/OperatingActivityMessages.h"

#include "core/base/Module.h"

namespace vt {

// The refresh request is registered here although its type can also ask for the calendar, so the
// calendar's own set below does not repeat it.
void registerOperatingActivityMessageClasses() {
    Module::registerMessageClass<CActivitySevenDayGetRewardsRequest>(CActivitySevenDayGetRewardsRequest::MSG_NUM);
    // Class and number are passed separately, so the compiler accepts a line that pairs one class
    // with the number of another. Change both names when a line is copied.
    Module::registerMessageClass<SActivitySevenDayGetRewardsResponse>(SActivitySevenDayGetRewardsResponse::MSG_NUM);
    Module::registerMessageClass<CActivityRefreshRequest>(CActivityRefreshRequest::MSG_NUM);
    Module::registerMessageClass<SActivitySevenDayRefreshResponse>(SActivitySevenDayRefreshResponse::MSG_NUM);
    Module::registerMessageClass<CActivityFirstTopUpGetRewardsRequest>(CActivityFirstTopUpGetRewardsRequest::MSG_NUM);
    Module::registerMessageClass<SActivityFirstTopUpGetRewardsResponse>(SActivityFirstTopUpGetRewardsResponse::MSG_NUM);
    Module::registerMessageClass<SActivityAccumulateRefreshResponse>(SActivityAccumulateRefreshResponse::MSG_NUM);
    Module::registerMessageClass<CActivityAccumulateGetRewardsRequest>(CActivityAccumulateGetRewardsRequest::MSG_NUM);
    Module::registerMessageClass<SActivityAccumulateGetRewardsResponse>(SActivityAccumulateGetRewardsResponse::MSG_NUM);
    Module::registerMessageClass<SActivityRefreshAllResponse>(SActivityRefreshAllResponse::MSG_NUM);
    Module::registerMessageClass<CActivityLevelRewardsRequest>(CActivityLevelRewardsRequest::MSG_NUM);
    Module::registerMessageClass<SActivityLevelRewardsResponse>(SActivityLevelRewardsResponse::MSG_NUM);
    Module::registerMessageClass<CActivityFundRewardsRequest>(CActivityFundRewardsRequest::MSG_NUM);
    // A reply that borrows its fields from another message still needs its own line, because it
    // travels under its own number.
    Module::registerMessageClass<SActivityFundRewardsResponse>(SActivityFundRewardsResponse::MSG_NUM);
    Module::registerMessageClass<CActivityFundBuyRequest>(CActivityFundBuyRequest::MSG_NUM);
    Module::registerMessageClass<SActivityFundBuyResponse>(SActivityFundBuyResponse::MSG_NUM);
    Module::registerMessageClass<CActivityLoginGetRewardsRequest>(CActivityLoginGetRewardsRequest::MSG_NUM);
    Module::registerMessageClass<SActivityLoginGetRewardsResponse>(SActivityLoginGetRewardsResponse::MSG_NUM);
    Module::registerMessageClass<CActivityTrainingGetRewardsRequest>(CActivityTrainingGetRewardsRequest::MSG_NUM);
    Module::registerMessageClass<SActivityTrainingGetRewardsResponse>(SActivityTrainingGetRewardsResponse::MSG_NUM);
    Module::registerMessageClass<CActivityUserLevelRewardsRequest>(CActivityUserLevelRewardsRequest::MSG_NUM);
    Module::registerMessageClass<SActivityUserLevelRewardsResponse>(SActivityUserLevelRewardsResponse::MSG_NUM);
    Module::registerMessageClass<CActivityPassInstanceRewardsRequest>(CActivityPassInstanceRewardsRequest::MSG_NUM);
    Module::registerMessageClass<SActivityPassInstanceRewardsResponse>(SActivityPassInstanceRewardsResponse::MSG_NUM);
    Module::registerMessageClass<SActivityErrorResponse>(SActivityErrorResponse::MSG_NUM);
}

// Holds the calendar's refresh reply and its claim pair; the request that asks for the refresh is
// in the set above.
void registerActivitySignMessageClasses() {
    Module::registerMessageClass<SActivitySignRefreshResponse>(SActivitySignRefreshResponse::MSG_NUM);
    Module::registerMessageClass<CActivitySignGetRewardsRequest>(CActivitySignGetRewardsRequest::MSG_NUM);
    Module::registerMessageClass<SActivitySignGetRewardsResponse>(SActivitySignGetRewardsResponse::MSG_NUM);
}

}  // namespace vt
