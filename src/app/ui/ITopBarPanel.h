#pragma once
// What the UI root sets on the shared top bar when it attaches or detaches it (the bar itself is a shared
// screen, higher up). The bar's hide plays its exit motion and then calls the hide-finished callback.
#include <string>

#include "platform/amf/Value.h"
#include "platform/runtime/Fn.h"

namespace vt {

class ITopBarPanel {
public:
    virtual ~ITopBarPanel() = default;
    virtual void setHelpVisible(bool v) = 0;
    virtual void setBackHomeVisible(bool v) = 0;
    virtual void setShareVisible(bool v) = 0;
    virtual void setShareType(const std::string& type, const amf::Value& param) = 0;
    // The entry motion.
    virtual void showAni() = 0;
    virtual void registerHideFinishedCallback(const Fn<void()>& fn) = 0;
};

}  // namespace vt
