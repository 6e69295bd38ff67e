#pragma once
// The full-screen progress screen as the UI root drives it.
#include "platform/runtime/Fn.h"

namespace vt {

class IProgressLoadingPanel {
public:
    virtual ~IProgressLoadingPanel() = default;
    virtual void setShowBg(bool v) = 0;
    virtual void registerFadeInFinishedCallback(const Fn<void()>& fn) = 0;
    virtual void registerBlackCallback(const Fn<void()>& fn) = 0;
    virtual void registerFadeOutFinishedCallback(const Fn<void()>& fn) = 0;
};

}  // namespace vt
