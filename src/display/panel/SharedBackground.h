#pragma once
// What a panel content needs of the shared full-screen background (built by the home screen at start-up):
// the two switches it flips when a screen is shown, and showing it again. The background installs itself when it is created.
#include "platform/runtime/Fn.h"

namespace vt {

class SharedBackground {
public:
    virtual ~SharedBackground() = default;
    virtual void fadeOut(const Fn<void()>& fn = nullptr) = 0;
    virtual void fadeIn(const Fn<void()>& fn = nullptr) = 0;
    // Puts it behind the screens again (after a battle took it away).
    virtual void show() {}

    // The background, or null before it exists.
    static SharedBackground* current();
    static void setCurrent(SharedBackground* bg);
};

}  // namespace vt
