#pragma once
// Moved to screens/help/PanelHelp.h; this path resolves only while code still names the old one.
#include "screens/help/PanelHelp.h"
