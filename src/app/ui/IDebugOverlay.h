#pragma once
// The development-mode overlay on the classic display (the system menu's debug panel installs it): its
// display object, and the error texts appended to its log view.
#include <memory>
#include <string>

#include "platform/overlay/DisplayObject.h"

namespace vt {

class IDebugOverlay {
public:
    virtual ~IDebugOverlay() = default;
    virtual std::shared_ptr<overlay::DisplayObject> display() = 0;
    virtual void addErrorText(const std::string& text) = 0;
};

}  // namespace vt
