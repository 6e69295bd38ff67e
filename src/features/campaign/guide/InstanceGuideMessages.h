#pragma once
// The guided twins of four story messages (group 31): the same fields and codes under their own numbers.
#include "core/net/Msg.h"
#include "features/campaign/storyline/StorylineMessages.h"

namespace vt {

class CGuideInstanceRewardRequest : public Msg<1031001, CStorylineRewardRequest> {};

class SGuideInstanceRewardResponse : public Msg<1031002, SStorylineRewards> {};

class CGuideFightFinishRequest : public Msg<1031003, CStorylineFightFinish> {};

class SGuideFightFinishResponse : public Msg<1031004, SStorylineFightFinish> {};

void registerInstanceGuideMessageClasses();

}  // namespace vt
