#pragma once
// Moved to screens/sell/PanelAutoSell.h; this path resolves only while code still names the old one.
#include "screens/sell/PanelAutoSell.h"
