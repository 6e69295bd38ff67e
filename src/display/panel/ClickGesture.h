#pragma once
// The click rule of the touch adapter, apart from any display object: a click is a release at most
// clickInterval ms after the press of a touch that never moved more than clickCancelDistance stage pixels
// from its press point (both limits included). Also tracks leaving and re-entering the target's bounds.
#include <cstdint>

namespace vt {

class ClickGesture {
public:
    int32_t clickInterval = 200;
    int32_t clickCancelDistance = 5;

    // A press at stage point (x, y) at the process time nowMs.
    void began(double x, double y, int64_t nowMs);
    // A move to (x, y); inside tells whether the point lies in the target's stage bounds.
    // Answers the bounds crossing it caused.
    enum class Crossing { None, Left, Entered };
    Crossing moved(double x, double y, bool inside);
    // A release at nowMs. hadPress is false for a release that no press preceded (no click then).
    struct Release {
        bool hadPress = false;
        bool click = false;
    };
    Release ended(int64_t nowMs);

    bool isOut() const { return out_; }
    int64_t pressTime() const { return pressTime_; }

private:
    int64_t pressTime_ = -1;
    double pressX_ = 0, pressY_ = 0;
    bool clickAllowed_ = true;
    bool out_ = false;
};

}  // namespace vt
