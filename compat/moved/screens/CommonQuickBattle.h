#pragma once
// Moved to screens/quickbattle/CommonQuickBattle.h; this path resolves only while code still names the old one.
#include "screens/quickbattle/CommonQuickBattle.h"
