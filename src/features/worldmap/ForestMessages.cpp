/*
 * Binds the world map's message and record classes to their numbers by handing each one to Module.
 * Every class declared in ForestMessages.h is listed, along with two explore records that come
 * from elsewhere. A class added to the header needs its own line here too, because declaring it
 * registers nothing.
 */
#include "features/worldmap/ForestMessages.h"

#include "core/base/Module.h"

namespace vt {

void registerForestMessageClasses() {
    // The D classes are records nested inside messages. They derive from amf::Typed and not from
    // Msg, so they have no MSG_NUM and supply a NUM constant of their own.
    Module::registerMessageClass<DForestBossInfo>(DForestBossInfo::NUM);
    // These two numbers are written out here instead of being read from a class constant, so a
    // change of number has to be made by hand on this line and the next.
    Module::registerMessageClass<DUserEventInfo>(2016003);
    Module::registerMessageClass<DUserExploreInfo>(2016004);
    Module::registerMessageClass<DForestBossDamageInfo>(DForestBossDamageInfo::NUM);
    // From here on the number is the template argument of the class's Msg base, so changing it in
    // the header carries over without an edit here.
    Module::registerMessageClass<SForestCodeResponse>(SForestCodeResponse::MSG_NUM);
    Module::registerMessageClass<CForestEnterRequest>(CForestEnterRequest::MSG_NUM);
    Module::registerMessageClass<SForestEnterResponse>(SForestEnterResponse::MSG_NUM);
    Module::registerMessageClass<CForestExploreRequest>(CForestExploreRequest::MSG_NUM);
    Module::registerMessageClass<SForestExploreResponse>(SForestExploreResponse::MSG_NUM);
    Module::registerMessageClass<CForestInstanceRewardRequest>(CForestInstanceRewardRequest::MSG_NUM);
    Module::registerMessageClass<SForestInstanceRewardResponse>(SForestInstanceRewardResponse::MSG_NUM);
    Module::registerMessageClass<CForestInstanceFightFinish>(CForestInstanceFightFinish::MSG_NUM);
    Module::registerMessageClass<SForestInstanceFightFinish>(SForestInstanceFightFinish::MSG_NUM);
    Module::registerMessageClass<CForestBossRewardRequest>(CForestBossRewardRequest::MSG_NUM);
    Module::registerMessageClass<SForestBossRewardResponse>(SForestBossRewardResponse::MSG_NUM);
    Module::registerMessageClass<CForestBossFightFinish>(CForestBossFightFinish::MSG_NUM);
    Module::registerMessageClass<SForestBossFightFinish>(SForestBossFightFinish::MSG_NUM);
    Module::registerMessageClass<CForestGuildHelpBossRequest>(CForestGuildHelpBossRequest::MSG_NUM);
    Module::registerMessageClass<SForestGuildHelpBossResponse>(SForestGuildHelpBossResponse::MSG_NUM);
    Module::registerMessageClass<CForestReciveBossBonusRequest>(CForestReciveBossBonusRequest::MSG_NUM);
    Module::registerMessageClass<SForestReciveBossBonusResponse>(SForestReciveBossBonusResponse::MSG_NUM);
    Module::registerMessageClass<CForestRefreshBossRequest>(CForestRefreshBossRequest::MSG_NUM);
    Module::registerMessageClass<SForestRefreshBossResponse>(SForestRefreshBossResponse::MSG_NUM);
    Module::registerMessageClass<SForestRefreshBossMessage>(SForestRefreshBossMessage::MSG_NUM);
    Module::registerMessageClass<CForestResetRequest>(CForestResetRequest::MSG_NUM);
    Module::registerMessageClass<SForestResetResponse>(SForestResetResponse::MSG_NUM);
    // Registered like the others although it has no fields: its number is all that it conveys.
    Module::registerMessageClass<CForestActionPointBuyRequest>(CForestActionPointBuyRequest::MSG_NUM);
    Module::registerMessageClass<SForestActionPointBuyResponse>(SForestActionPointBuyResponse::MSG_NUM);
    Module::registerMessageClass<CForestShowAllEventRequest>(CForestShowAllEventRequest::MSG_NUM);
    Module::registerMessageClass<SForestShowAllEventResponse>(SForestShowAllEventResponse::MSG_NUM);
    Module::registerMessageClass<SForestNewBoss>(SForestNewBoss::MSG_NUM);
}

}  // namespace vt
