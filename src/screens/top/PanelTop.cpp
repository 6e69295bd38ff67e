/*
 * Creates the bar's TopContent and passes size changes to it.
 */
#include "screens/top/PanelTop.h"

namespace vt {

PanelTop::PanelTop() : top_(std::make_shared<TopContent>()) { setContent(top_); }

void PanelTop::setSize(double w, double h) { top_->setSize(w, h); }

}  // namespace vt
