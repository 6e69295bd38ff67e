/*
 * Falls back to the home panel, opened through the UI root.
 */
#include "frame/UserFeatureLink.h"

#include "app/ui/UIMain.h"

namespace vt {

void UserFeatureLink::showHome() { UIMain::instance()->showPanel("PanelHome"); }

}  // namespace vt
