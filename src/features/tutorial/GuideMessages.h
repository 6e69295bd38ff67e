#pragma once
// The tutorial's one message: a reached step, written straight onto the link with no reply (group 1036).
#include <string>

#include "core/net/Msg.h"

namespace vt {

class CGuideStepRequest : public Msg<1036001> {
public:
    std::string guideId;
    bool bl = false;
    VT_FIELDS(guideId, bl)
};

}  // namespace vt
