#include "display/panel/ClickGesture.h"

namespace vt {

void ClickGesture::began(double x, double y, int64_t nowMs) {
    pressTime_ = nowMs;
    pressX_ = x;
    pressY_ = y;
    // A new touch starts inside its target: otherwise a touch that ended outside would hide the next one's
    // leaving, and that one would click on a release outside.
    out_ = false;
}

ClickGesture::Crossing ClickGesture::moved(double x, double y, bool inside) {
    Crossing c = Crossing::None;
    if (!inside && !out_) {
        out_ = true;
        c = Crossing::Left;
    } else if (inside && out_) {
        out_ = false;
        c = Crossing::Entered;
    }
    const double dx = x - pressX_, dy = y - pressY_;
    const double limit = static_cast<double>(clickCancelDistance) * clickCancelDistance;
    if (dx * dx + dy * dy > limit) clickAllowed_ = false;
    return c;
}

ClickGesture::Release ClickGesture::ended(int64_t nowMs) {
    Release r;
    r.hadPress = pressTime_ >= 0;
    r.click = r.hadPress && nowMs - pressTime_ <= clickInterval && clickAllowed_;
    clickAllowed_ = true;
    return r;
}

}  // namespace vt
