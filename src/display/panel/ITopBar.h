#pragma once
// What a panel content needs of the shared top bar (which lives higher up, with the shared screens): the
// function its back button calls.
#include "platform/runtime/Fn.h"

namespace vt {

class ITopBar {
public:
    virtual ~ITopBar() = default;
    // Null clears it.
    virtual void registerClickBackCallback(const Fn<void()>& fn) = 0;
};

}  // namespace vt
