#pragma once
// Throws an object: a horizontal and vertical speed, gravity, and a horizon line on which the flight ends.
// Raises no animation events.
#include "core/events/GlobalTimer.h"
#include "display/anim/ManualAnimation.h"

namespace vt {

class ParabolaAnimation : public ManualAnimation {
public:
    using Callback = Fn<void(const amf::Value&)>;

    explicit ParabolaAnimation(AnimContent content);
    ~ParabolaAnimation() override;

    void horizonY(double y) { _horizonY = y; }
    void initSpeed(double spX, double spY);
    void modifySpeed(double spX, double spY);
    void pauseForSometime(int32_t frame);

    // Puts the object on the horizon and disposes it: owners give an object that exists only for the throw.
    void dispose() override;

    // Called with the context when one was set, else with undefined.
    Callback cbFinished;

protected:
    double _speedX = 0, _speedY = 0;
    double _horizonY = 0;
    double _g = 100;

private:
    void onStep();
    void resumeLater() { resume(); }
    TimerHandle resume_;  // the end of a pause for some frames
};

}  // namespace vt
