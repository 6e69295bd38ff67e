/*
 * Makes the level-up content and hands it to the panel base.
 */
#include "screens/userlvup/PanelUserLvup.h"

namespace vt {

PanelUserLvup::PanelUserLvup() : content_(std::make_shared<UserLvupContent>()) { setContent(content_); }

}  // namespace vt
