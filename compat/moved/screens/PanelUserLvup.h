#pragma once
// Moved to screens/userlvup/PanelUserLvup.h; this path resolves only while code still names the old one.
#include "screens/userlvup/PanelUserLvup.h"
