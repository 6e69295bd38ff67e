#pragma once
// The busy spinner as the UI root drives it: a delay before it shows, and one callback run exactly once (at
// the end of its fade-in, when it is hidden before, or when a later callback replaces it).
#include <cstdint>

#include "platform/runtime/Fn.h"

namespace vt {

class ILoadingPanel {
public:
    virtual ~ILoadingPanel() = default;
    // Milliseconds of real time before the spinner fades in.
    virtual void setTimer(int32_t ms) = 0;
    // A callback still pending runs at once before fn takes its place; null clears without running.
    virtual void registerFadeInFinishedCallback(const Fn<void()>& fn) = 0;
};

}  // namespace vt
