#pragma once
// Moved to screens/quickbattle/CommonQuickBattleItem.h; this path resolves only while code still names the old one.
#include "screens/quickbattle/CommonQuickBattleItem.h"
