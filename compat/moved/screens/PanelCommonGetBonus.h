#pragma once
// Moved to screens/getbonus/PanelCommonGetBonus.h; this path resolves only while code still names the old one.
#include "screens/getbonus/PanelCommonGetBonus.h"
