#pragma once
// Moved to screens/top/PanelTop.h; this path resolves only while code still names the old one.
#include "screens/top/PanelTop.h"
