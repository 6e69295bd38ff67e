#pragma once
// Moved to screens/quickbattle/QuickBattleUiData.h; this path resolves only while code still names the old one.
#include "screens/quickbattle/QuickBattleUiData.h"
