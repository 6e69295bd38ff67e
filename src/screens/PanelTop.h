#pragma once
// The shared top bar that screens show above themselves. A screen's content hands it the function its back
// button calls.
#include <cstdint>

#include "display/GpuDisplayBase.h"
#include "display/ITopBar.h"

namespace vt {

class PanelTop : public GpuDisplayBase, public ITopBar {
public:
    // Null clears it.
    void registerClickBackCallback(const Fn<void()>& fn) override { back_ = fn; }
    // The back button was released.
    void onBackReleased();

    double money = 0;
    double cash = 0;
    int32_t type = 0;

private:
    Fn<void()> back_;
};

}  // namespace vt
