#pragma once
// The quick-hint box as the UI root drives it.
#include <string>

#include "platform/amf/Value.h"
#include "platform/runtime/Fn.h"

namespace vt {

class IQuickGuidePanel {
public:
    virtual ~IQuickGuidePanel() = default;
    virtual void setQuickData(const std::string& guideId, const amf::Value& entries) = 0;
    virtual void setCbClickJump(const Fn<void(const amf::Value&)>& fn) = 0;
    // A tap on the box's icon end, as the player's; false while the shown entry takes none.
    virtual bool guideTap() { return false; }
};

}  // namespace vt
