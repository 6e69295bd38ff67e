#pragma once
// The guided twins of four story messages (group 31): the same fields and codes under their own numbers.
#include "features/campaign/storyline/StorylineMessages.h"

namespace vt {

class CGuideInstanceRewardRequest : public CStorylineRewardRequest {
public:
    static constexpr int32_t MSG_NUM = 1031001;
    CGuideInstanceRewardRequest() { msgNum = MSG_NUM; }
};

class SGuideInstanceRewardResponse : public SStorylineRewards {
public:
    static constexpr int32_t MSG_NUM = 1031002;
    SGuideInstanceRewardResponse() { msgNum = MSG_NUM; }
};

class CGuideFightFinishRequest : public CStorylineFightFinish {
public:
    static constexpr int32_t MSG_NUM = 1031003;
    CGuideFightFinishRequest() { msgNum = MSG_NUM; }
};

class SGuideFightFinishResponse : public SStorylineFightFinish {
public:
    static constexpr int32_t MSG_NUM = 1031004;
    SGuideFightFinishResponse() { msgNum = MSG_NUM; }
};

void registerInstanceGuideMessageClasses();

}  // namespace vt
