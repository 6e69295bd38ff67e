/*
 * Creates the bars' content and hands it to the base.
 */
#include "screens/black/PanelBlack.h"

namespace vt {

PanelBlack::PanelBlack() : content_(std::make_shared<BlackContent>()) { setContent(content_); }

}  // namespace vt
