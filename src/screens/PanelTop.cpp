#include "screens/PanelTop.h"

namespace vt {

void PanelTop::onBackReleased() {
    auto keep = back_;  // the callback may register another
    if (keep) keep();
}

}  // namespace vt
