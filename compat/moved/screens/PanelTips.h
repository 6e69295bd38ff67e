#pragma once
// Moved to screens/tips/PanelTips.h; this path resolves only while code still names the old one.
#include "screens/tips/PanelTips.h"
