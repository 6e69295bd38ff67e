#pragma once
// The function-opened notice as the UI root drives it.
#include <cstdint>
#include <string>

#include "platform/amf/Value.h"
#include "platform/runtime/Fn.h"

namespace vt {

class IGuideFunctionPanel {
public:
    virtual ~IGuideFunctionPanel() = default;
    virtual void setOpenInfo(const std::string& text, int32_t type, bool background, const amf::Value& param) = 0;
    virtual void registerHideFinishedCallback(const Fn<void()>& fn) = 0;
};

}  // namespace vt
