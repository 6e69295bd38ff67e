/*
 * Places a spawn by scaling one random draw per axis to the portal's area.
 */
#include "battle/flow/stage/Portal.h"

#include "platform/runtime/Random.h"

namespace vt {

MPoint Portal::randomRefreshPt(double offsetX) const {
    const MRect r = location ? *location : MRect();
    const double y = r.top() + runtime::Random::next() * (r.bottom() - r.top());
    const double shift = locationRef == LOCATION_REF_SCREEN ? offsetX : 0;
    // With left 100, right 300, a shift of 500 and a draw of 0.5, x is 700.
    const double x = r.left() + shift + runtime::Random::next() * (r.right() - r.left());
    return MPoint(x, y);
}

}  // namespace vt
