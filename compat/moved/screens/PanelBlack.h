#pragma once
// Moved to screens/black/PanelBlack.h; this path resolves only while code still names the old one.
#include "screens/black/PanelBlack.h"
