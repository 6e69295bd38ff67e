/*
 * Ties the story line's message numbers to their classes; the module runs it at network start-up,
 * before it adds its reply callbacks.
 */
#include "features/campaign/storyline/StorylineMessages.h"

#include "core/base/Module.h"

namespace vt {

// A new message class needs its line here as well as its declaration. Requests are listed along
// with replies because the server side shares this registration.
void registerStorylineMessageClasses() {
    Module::registerMessageClass<CStorylineRewardRequest>(CStorylineRewardRequest::MSG_NUM);
    Module::registerMessageClass<SStorylineRewards>(SStorylineRewards::MSG_NUM);
    Module::registerMessageClass<CStorylineMopup>(CStorylineMopup::MSG_NUM);
    Module::registerMessageClass<SStorylineMopup>(SStorylineMopup::MSG_NUM);
    Module::registerMessageClass<CStorylineFightFinish>(CStorylineFightFinish::MSG_NUM);
    Module::registerMessageClass<SStorylineFightFinish>(SStorylineFightFinish::MSG_NUM);
    Module::registerMessageClass<CStorylineChapterInfoRequest>(CStorylineChapterInfoRequest::MSG_NUM);
    Module::registerMessageClass<SStorylineChapterInfoResp>(SStorylineChapterInfoResp::MSG_NUM);
    Module::registerMessageClass<CStorylineHeroResetRequest>(CStorylineHeroResetRequest::MSG_NUM);
    Module::registerMessageClass<SStorylineHeroReset>(SStorylineHeroReset::MSG_NUM);
    Module::registerMessageClass<CStorylineClaimStarRewards>(CStorylineClaimStarRewards::MSG_NUM);
    Module::registerMessageClass<SStorylineClaimStarRewards>(SStorylineClaimStarRewards::MSG_NUM);
    // The number is written out here, while the other classes supply theirs through MSG_NUM; keep
    // it distinct from all of those.
    Module::registerMessageClass<DUserStorylineInfo>(2009001);
    Module::registerMessageClass<DStorylineMopupReward>(DStorylineMopupReward::MSG_NUM);
}

}  // namespace vt
