#pragma once
// Moves an object in a straight line to a destination at a set speed (pixels per second), with a callback on
// every step that moved it and one on arrival. Raises no animation events.
#include "display/anim/ManualAnimation.h"

namespace vt {

using MotionCallback = Fn<void(const amf::Value&)>;

class FlyoutAnimation : public ManualAnimation {
public:
    FlyoutAnimation(AnimContent content, double destX, double destY);

    void speedInit(int32_t pixelsPerSecond);
    int32_t speedDirection() const { return _speedX >= 0 ? 1 : -1; }
    void resetDestination(double dX, double dY);
    void resetDestinationX(double dX);

    void start() override;
    void dispose() override;

    bool destroyOnFinish = false;
    // Called with the context when one was set, else with undefined.
    MotionCallback cbFinished;
    MotionCallback cbPosChanged;

protected:
    double _initX = 0, _initY = 0;
    double _destX = 0, _destY = 0;
    int32_t _speedInit = 0;
    double _speedX = 0, _speedY = 0;

private:
    void computeSpeed();
    void onStep();
    void takeStartPoint();
};

}  // namespace vt
